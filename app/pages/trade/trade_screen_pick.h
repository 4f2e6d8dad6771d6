// The trade screen's stock pick, for the lists, forms and option tabs the
// screen hosts. They reach the screen's controller through here rather than
// through its header, because that controller includes them in turn to hand
// a pick on to the form or enquiry shown.
//
// The screen's controller answers from its start until it closes; while it
// doesn't, nobody answers and a pick does nothing.
#pragma once

#include <functional>

class QObject;
class QString;

namespace TradeScreenPick {

// `owner` answers every pick until it stops, is destroyed, or another
// answers in its place.
void answerBy(QObject* owner, std::function<void(const QString& innerCode)> answer);
// Stops `owner` answering; nothing when another answers now.
void stopAnswering(const QObject* owner);

// Hands `innerCode` to the trade screen; false when no screen answers.
bool pick(const QString& innerCode);

}  // namespace TradeScreenPick
