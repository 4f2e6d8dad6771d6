// Message ids of trade requests. Replies are not matched by them (the trade
// socket keeps one pending reply), so an ordinary generator suffices.
#pragma once

#include <QtGlobal>

// A fresh value, 0 <= value < 10000000.
qint64 nextSocketMsgId();
