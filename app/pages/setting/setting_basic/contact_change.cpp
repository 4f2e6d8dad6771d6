/*
 * Holds what the contact-change dialogs share: masking of addresses and numbers, the captcha
 * button with its countdown, and the dialog frame around a page. The button is idle while seconds_
 * equals kSeconds and no timer exists; startCountdown() leaves that state and the last tick()
 * restores it.
 */
#include "pages/setting/setting_basic/contact_change.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "platform/press_guard.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"

namespace ContactMasks {

QString email(const QString& address) {
  const int at = static_cast<int>(address.indexOf(QLatin1Char('@')));
  if (address.isEmpty() || at < 1) return address;
  return address.left(1) + QStringLiteral("****") + address.mid(at - 1);
}

// From 11 characters on, three and four stay: "12345678901" gives "123****8901". Shorter ones keep
// only the ends: "12345" gives "1****5".
QString phone(const QString& number) {
  if (number.isEmpty()) return number;
  if (number.size() >= 11) return number.left(3) + QStringLiteral("****") + number.right(4);
  return number.left(1) + QStringLiteral("****") + number.right(1);
}

}  // namespace ContactMasks

ModifyCaptchaButton::ModifyCaptchaButton(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("modifyCaptchaButton"));
  setFont(TdFonts::font(14));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setIdleLabel();
  platform::DoublePressFilter::install(this);
}

void ModifyCaptchaButton::setSending(bool sending) {
  sending_ = sending;
  showEnabled();
}

void ModifyCaptchaButton::showEnabled() {
  setEnabled(maySend());
  update();
}

void ModifyCaptchaButton::startCountdown() {
  // The timer check matters in the first second, when seconds_ still equals kSeconds: without it a
  // second call would start another timer.
  if (seconds_ != kSeconds || timer_) return;
  timer_ = new QTimer(this);
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, &ModifyCaptchaButton::tick);
  timer_->start();
  // Off from the first moment: a code was just mailed.
  showEnabled();
}

void ModifyCaptchaButton::tick() {
  // Counting from 3, the ticks would show "2S" and "1S", and the third would bring back the idle
  // label.
  if (seconds_ > 1) {
    --seconds_;
    setText(QString::number(seconds_) + QLatin1Char('S'));
  } else {
    // This runs inside the timer's own signal, so the timer is deleted later and not on the spot.
    timer_->deleteLater();
    timer_ = nullptr;
    seconds_ = kSeconds;
    setIdleLabel();
  }
  showEnabled();
}

void ModifyCaptchaButton::setIdleLabel() { setText(translate(QStringLiteral("获取验证码"))); }

void ModifyCaptchaButton::changeEvent(QEvent* event) {
  // During the count the text is a number, which a new language must not overwrite.
  if (event->type() == QEvent::LanguageChange && seconds_ == kSeconds) setIdleLabel();
  QAbstractButton::changeEvent(event);
}

void ModifyCaptchaButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor colour = TdFixedColors::accent();
  if (!isEnabled()) colour.setAlpha(128);
  painter.setPen(QPen(colour, 1));
  // Moved in by half a pixel so that the one-pixel line falls on whole pixels and is not cut at
  // the edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

ContactChangeDialog::ContactChangeDialog(const QString& objectName, const QString& title, QWidget* page,
                                         std::function<void()> onCloseIcon)
    : DialogFrame(objectName), page_(page) {
  setFixedSize(kWidth, kHeight);
  // The callback runs before closeDialog(), while the dialog is still open; it may be empty.
  titleBar_ = new BaseDialogTitleBar(title, [this, onCloseIcon = std::move(onCloseIcon)] {
    if (onCloseIcon) onCloseIcon();
    closeDialog();
  }, this);
  page_->setParent(this);
  column()->addWidget(titleBar_);
  column()->addWidget(page_, 1);
}

QAbstractButton* ContactChangeDialog::closeButton() const { return titleBar_->closeButton(); }

void ContactChangeDialog::open(ContactChangeDialog* dialog) { TdDialogLayer::open(dialog, /*barrierDismissible=*/false); }
