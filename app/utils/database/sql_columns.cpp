/*
 * Converts between records and SQL rows: Collector gathers a record's columns for a statement, and
 * rowJson turns a fetched row into JSON. Each visited field appends one name and one value, so the
 * same index in both lists means the same column.
 */
#include "utils/database/sql_columns.h"

#include <QSqlField>

namespace SqlColumns {

namespace {
QString columnName(const Json::Key& key) {
  return QString::fromUtf8(key.write.data(), static_cast<qsizetype>(key.write.size()));
}
}  // namespace

void Collector::text(Json::Key key, const std::optional<QString>& field) {
  names << columnName(key);
  // An absent field still appends a null of the column's type; skipping it would shift later
  // values against their names.
  values << (field ? QVariant(*field) : QVariant(QMetaType::fromType<QString>()));
}

void Collector::integer(Json::Key key, const std::optional<qint64>& field) {
  names << columnName(key);
  values << (field ? QVariant(qlonglong(*field)) : QVariant(QMetaType::fromType<qlonglong>()));
}

Json::ordered_json rowJson(const QSqlRecord& row) {
  Json::ordered_json object = Json::ordered_json::object();
  for (int i = 0; i < row.count(); ++i) {
    const std::string name = row.fieldName(i).toStdString();
    const QVariant value = row.value(i);
    // Tested before the type switch, since a null value can still carry a type and would convert
    // to 0 or empty text.
    if (value.isNull()) {
      object[name] = nullptr;
      continue;
    }
    switch (value.metaType().id()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
      case QMetaType::UInt:
      case QMetaType::ULongLong:
        object[name] = static_cast<std::int64_t>(value.toLongLong());
        break;
      case QMetaType::Double:
        object[name] = value.toDouble();
        break;
      default:
        // Text, and anything stored as bytes, reads as text.
        object[name] = value.toString().toStdString();
        break;
    }
  }
  return object;
}

}  // namespace SqlColumns
