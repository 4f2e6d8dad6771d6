/*
 * Joins ids as decimal text: 7 and 12 give "7,12", an empty list "".
 */
#include "services/bean/message_records.h"

#include <QStringList>

QString ReqUpdateMessage::joinIds(const QList<qint64>& ids) {
  QStringList texts;
  texts.reserve(ids.size());
  for (qint64 id : ids) texts << QString::number(id);
  return texts.join(QLatin1Char(','));
}
