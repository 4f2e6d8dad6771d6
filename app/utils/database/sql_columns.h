// Between the database records and SQL: a record's declared fields are its
// columns, in declaration order, so one declaration serves reading, writing
// and the statements' column lists. Values always travel as bound
// parameters; only these fixed column names ever go into statement text.
#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "utils/json/json_record.h"

namespace SqlColumns {

// The visitor that lists a record's columns and their values (an absent field
// as SQL NULL).
class Collector {
 public:
  void text(Json::Key key, const std::optional<QString>& field);
  void integer(Json::Key key, const std::optional<qint64>& field);

  QStringList names;
  QVariantList values;
};

template <Json::Record T>
Collector of(const T& record) {
  Collector collector;
  const_cast<T&>(record).fields(collector);  // fields() only reads here
  return collector;
}

// "a,b,c" of the record's columns.
template <Json::Record T>
QString nameList() {
  return of(T{}).names.join(QLatin1Char(','));
}

// The row as a JSON object keyed by column name (NULL as null), ready for
// the record's strict reader.
Json::ordered_json rowJson(const QSqlRecord& row);

}  // namespace SqlColumns
