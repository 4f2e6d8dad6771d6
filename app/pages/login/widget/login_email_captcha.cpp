/*
 * Runs the cycle of a mailed-code control and draws its link look. A tap is checked against
 * canSend_ and the address pattern, then starts the timer and calls the callback; each timeout
 * counts down until sending is allowed again. The label is derived from the phase and the seconds,
 * so setLabel has to run after either changes. Painting is left to the subclasses, which draw
 * label() themselves.
 */
#include "pages/login/widget/login_email_captcha.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

#include "common/color/fixed_colors.h"
#include "platform/press_guard.h"
#include "platform/translations.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"

namespace {

// The general address pattern the code request uses (see LoginLogic).
bool looksLikeAddress(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral(
      R"(^(([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
  return pattern.match(text).hasMatch();
}

}  // namespace

EmailCaptchaControl::EmailCaptchaControl(std::function<QString()> email, std::function<void()> callback,
                                         QWidget* parent)
    : QAbstractButton(parent), email_(std::move(email)), callback_(std::move(callback)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setLabel();
  // A double press is one press: one code is mailed.
  platform::DoublePressFilter::install(this);
  connect(this, &QAbstractButton::clicked, this, &EmailCaptchaControl::onTap);
}

void EmailCaptchaControl::onTap() {
  if (!canSend_) return;
  if (!looksLikeAddress(email_ ? email_() : QString())) {
    TdDialogLayer::toast(translate(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  // The countdown starts before the callback, so canSend_ is already false should another tap
  // arrive while the callback runs.
  _startTimer();
  if (callback_) callback_();
}

void EmailCaptchaControl::_startTimer() {
  seconds_ = kSeconds;
  canSend_ = false;
  phase_ = Phase::Counting;
  setLabel();
  // The timer is created and connected on the first send only; connecting it again each time would
  // make one timeout count several times.
  if (!timer_) {
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &EmailCaptchaControl::tick);
  }
  timer_->start();
}

void EmailCaptchaControl::_cancelTimer() {
  if (timer_) timer_->stop();
}

void EmailCaptchaControl::tick() {
  if (seconds_ == 0) {
    _cancelTimer();
    return;
  }
  // From 60, the first timeout shows "59s" and the 59th "1s"; the 60th reaches 0 and allows
  // sending again.
  --seconds_;
  if (seconds_ == 0) {
    // The last second is not shown: the label turns at once.
    canSend_ = true;
    phase_ = Phase::Again;
    _cancelTimer();
  }
  setLabel();
}

void EmailCaptchaControl::setLabel() {
  switch (phase_) {
    case Phase::Idle: label_ = translate(QStringLiteral("获取验证码")); break;
    case Phase::Counting: label_ = QString::number(seconds_) + QLatin1Char('s'); break;
    case Phase::Again: label_ = translate(QStringLiteral("重新获取")); break;
  }
  setText(label_);
  // The size hint of the link look depends on the label's width, so the layout has to ask again.
  updateGeometry();
  update();
}

void EmailCaptchaControl::changeEvent(QEvent* event) {
  // Only the text is made anew; a running countdown keeps its seconds.
  if (event->type() == QEvent::LanguageChange) setLabel();
  QAbstractButton::changeEvent(event);
}

namespace login_link {

// If the controller is destroyed first, the address reads as empty and a tap shows the format
// message instead of using a dangling pointer.
LoginEmailCaptcha::LoginEmailCaptcha(TextController* emailController, std::function<void()> callback,
                                     QWidget* parent)
    : EmailCaptchaControl([controller = QPointer<TextController>(emailController)] {
        return controller ? controller->text() : QString();
      },
                          std::move(callback), parent) {
  setObjectName(QStringLiteral("emailCaptchaLink"));
  setFont(TdFonts::font(14));
}

QSize LoginEmailCaptcha::sizeHint() const {
  return {QFontMetrics(font()).horizontalAdvance(label()) + 2, 24};
}

void LoginEmailCaptcha::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(TdLoginColors::of(TdLoginColors::kLink));
  painter.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, label());
}

}  // namespace login_link
