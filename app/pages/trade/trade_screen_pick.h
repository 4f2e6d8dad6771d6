// The trade screen's stock pick, for the lists, forms and option tabs the
// screen hosts. They reach the screen's controller through here rather than
// through its header, because that controller includes them in turn to hand
// a pick on to the form or enquiry shown.
//
// The screen's controller answers from its start until it closes; while it
// doesn't, nobody answers and a pick does nothing.
//
// The stock the screen shows is the one stock of every form it hosts: a form
// built after the screen chose one (the sell form, built when first shown)
// asks for it here.
#pragma once

#include <functional>

class QObject;
class QString;

namespace TradeScreenPick {

// `owner` answers every pick until it stops, is destroyed, or another
// answers in its place; `shown` says which stock it shows ("" for none).
void answerBy(QObject* owner, std::function<void(const QString& innerCode)> answer,
              std::function<QString()> shown);
// Stops `owner` answering; nothing when another answers now.
void stopAnswering(const QObject* owner);

// Hands `innerCode` to the trade screen; false when no screen answers.
bool pick(const QString& innerCode);
// The inner code of the stock the trade screen shows; "" when it shows none
// or no screen answers.
QString shown();

}  // namespace TradeScreenPick
