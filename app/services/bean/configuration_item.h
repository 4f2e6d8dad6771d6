// One entry of the financing configuration lists of
// "FinanceAppAPI/userApplyRecord/recordPullList" (effectMonthList,
// levelRateList, warnLineList, closeLineList). Both keys are required texts.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct ConfigurationItem {
  // Sent back as `leverRate` or `effectMonth` with an application; in the
  // warning- and closing-line lists, the `Content` of the ratio it belongs to.
  QString ID;
  // The display value; a ratio's is sent back as `rate` by a ratio change.
  QString Content;

  template <class V>
  void fields(V& v) {
    v.text("ID", ID);
    v.text("Content", Content);
  }
  JSON_RECORD(ConfigurationItem)

  // The list under `key` of a configuration map; empty when the key is
  // missing, is no list, or holds an entry that does not read: one bad list
  // must not take the others with it.
  static QList<ConfigurationItem> listOf(const Json::ordered_json& data, const char* key) {
    if (!data.is_object() || !data.contains(key)) return {};
    auto items = Json::readList<ConfigurationItem>(data.at(key));
    return items ? *items : QList<ConfigurationItem>{};
  }

  // The line (warning or closing) that `lines` gives the ratio shown as
  // `ratioContent`: the last entry whose ID is that text, "" when none is.
  // A line never outlives the ratio it was found for.
  static QString lineOf(const QList<ConfigurationItem>& lines, const QString& ratioContent) {
    QString found;
    for (const ConfigurationItem& item : lines)
      if (item.ID == ratioContent) found = item.Content;
    return found;
  }
};
