/*
 * Paints an outlined text button and gates its click by a flag that the owner sets through
 * setState. The flag is read when the click arrives, so a new value takes effect without
 * reconnecting the handler.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_send_code_page.h"

#include <QPainter>

#include "common/color/account_colors.h"
#include "platform/press_guard.h"
#include "widgets/td_fonts.h"

namespace {

constexpr QRgb kBlue = TdAccountColors::kLinkBlue;

}  // namespace

MyEmailSendCodePage::MyEmailSendCodePage(bool isCanSend, const QString& sendString, std::function<void()> onSend,
                                         QWidget* parent)
    : QAbstractButton(parent), isCanSend_(isCanSend), onSend_(std::move(onSend)) {
  setObjectName(QStringLiteral("sendCodeButton"));
  // A double press is one press: one code is mailed.
  platform::DoublePressFilter::install(this);
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setFont(TdFonts::font(12));
  setText(sendString);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (isCanSend_ && onSend_) onSend_();
  });
}

void MyEmailSendCodePage::setState(bool isCanSend, const QString& sendString) {
  isCanSend_ = isCanSend;
  setText(sendString);
  update();
}

void MyEmailSendCodePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor blue = TdFixedColors::of(kBlue);
  painter.setPen(QPen(blue, 1));
  painter.setBrush(Qt::NoBrush);
  // Moving in by half a pixel keeps the 1-wide pen inside the widget: at 80 x 25 the outline runs
  // from 0.5 to 79.5 across and from 0.5 to 24.5 down.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  painter.setFont(font());
  // Two pixels stay free on each side, so the label has 80 - 4 = 76; a longer one ends in an
  // ellipsis.
  painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width() - 4));
}
