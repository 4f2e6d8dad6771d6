/*
 * Draws each id from Qt's global generator, so ids can repeat.
 */
#include "services/bean/socket_msg_id.h"

#include <QRandomGenerator>

qint64 nextSocketMsgId() {
  return QRandomGenerator::global()->bounded(qint64(10000000));
}
