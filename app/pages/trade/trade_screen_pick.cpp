/*
 * Keeps one process-wide slot with an owner and its two callbacks: registering overwrites it, and
 * picks and queries go through it only while the owner lives.
 */
#include "pages/trade/trade_screen_pick.h"

#include <QPointer>
#include <QString>

namespace TradeScreenPick {
namespace {

// The QPointer turns null when the owner is destroyed, so its callbacks are not called after that,
// even without stopAnswering().
struct Answerer {
  QPointer<QObject> owner;
  std::function<void(const QString&)> answer;
  std::function<QString()> shown;
};

Answerer& answerer() {
  static Answerer instance;
  return instance;
}

}  // namespace

void answerBy(QObject* owner, std::function<void(const QString& innerCode)> answer,
              std::function<QString()> shown) {
  answerer() = Answerer{owner, std::move(answer), std::move(shown)};
}

void stopAnswering(const QObject* owner) {
  // Keeps an older answerer that closes late from clearing a newer one.
  if (answerer().owner == owner) answerer() = Answerer{};
}

bool pick(const QString& innerCode) {
  if (!answerer().owner || !answerer().answer) return false;
  // A copy: the answer may hand the pick on to someone who answers anew.
  const std::function<void(const QString&)> answer = answerer().answer;
  answer(innerCode);
  return true;
}

QString shown() {
  if (!answerer().owner || !answerer().shown) return QString();
  return answerer().shown();
}

}  // namespace TradeScreenPick
