/*
 * Drives the send-code button: a successful request starts a timer, and each tick lowers the count
 * and tells the owner through changed_. A non-null timer_ is what marks a running countdown.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_countdown.h"

#include <QTimer>

#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "utils/http/loading.h"

namespace {
// The code kind of the card flows.
constexpr const char* kCardCode = "2";
}  // namespace

EmailCodeCountdown::EmailCodeCountdown(std::function<void()> changed, QObject* parent, int secondMs)
    : QObject(parent), changed_(std::move(changed)), secondMs_(secondMs) {}

QString EmailCodeCountdown::sendString() const {
  if (countdownTime_ == kSeconds) return translate(QStringLiteral("获取验证码"));
  return QString::number(countdownTime_) + QStringLiteral("S");
}

void EmailCodeCountdown::start() {
  if (timer_) return;
  timer_ = new QTimer(this);
  timer_->setInterval(secondMs_);
  connect(timer_, &QTimer::timeout, this, [this] { tick(); });
  timer_->start();
  // The label reads "获取验证码" until the first tick, but a code was just
  // mailed: no press sends another.
  isCanSend_ = false;
}

// The first tick shows 59S and the 60th 0S; the 61st resets to ready, so with one-second ticks the
// button is blocked for 61 seconds.
void EmailCodeCountdown::tick() {
  if (countdownTime_ >= 1) {
    --countdownTime_;
    isCanSend_ = false;
  } else {
    timer_->stop();
    // This runs inside the timer's own timeout signal, so the timer must not be deleted directly.
    timer_->deleteLater();
    timer_ = nullptr;
    countdownTime_ = kSeconds;
    isCanSend_ = true;
  }
  if (changed_) changed_();
}

void EmailCodeCountdown::requestCode(const QString& email) {
  if (!maySend()) return;
  ReqSendVefCode request;
  request.email = email;
  request.type = QString::fromLatin1(kCardCode);
  // Set before the call so a second press returns early. Both replies clear it; after a failure no
  // timer runs, so another try is possible at once.
  setSending(true);
  Loading::show();
  BankCardApi::sendEmailCode(
      this, request,
      [this](const QString&) {
        Loading::dismiss();
        setSending(false);
        start();
      },
      [this](const QString& msg) {
        Loading::dismiss();
        setSending(false);
        platform::Toaster::toast(msg);
      });
}
