/*
 * Stacks a title bar, a message with the limit filled in and one button in the frame's column. The
 * title bar's and the button's callbacks do nothing but close the panel, so no answer goes back to
 * the caller. The limit is kept as a number, from which the message is worded at construction and
 * again on a language change.
 */
#include "pages/trade/algo/view/order_num_warn.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kTextSize = 14;
constexpr int kMessageSide = 20;
constexpr int kMessageTop = 25;
constexpr int kMessageBottom = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonRadius = 3;
// Below the button when a long message makes the panel grow.
constexpr int kBottomGap = 8;

// The limit goes in as plain digits without grouping: 1000000 reads "1000000".
QString warning(qint64 limit) { return translate(QStringLiteral("算法单x上限"), {QString::number(limit)}); }
}  // namespace

TradeNumWarn::TradeNumWarn(qint64 subOrderLimit, QWidget* parent)
    : DialogFrame(QStringLiteral("tradeNumWarn"), parent), subOrderLimit_(subOrderLimit) {
  setFixedWidth(kWidth);
  setMinimumHeight(kHeight);
  head_ = new MyAlertHeadPage(translate(QStringLiteral("提示")), [this] { closeDialog(); }, this);
  message_ = DialogParts::message(warning(subOrderLimit_), kTextSize, TradeColorTool().titleColor(),
                                  Qt::AlignLeft | Qt::AlignVCenter, this);
  YouButtonPage* confirm = button("dialogConfirm", "确定",
                                  {.onPressed = [this] { closeDialog(); },
                                   .background = TdFixedColors::of(TdFixedColors::kPriceGold),
                                   .width = kButtonWidth,
                                   .height = kButtonHeight,
                                   .radius = kButtonRadius,
                                   .fontSize = kTextSize,
                                   .textColor = TdFixedColors::of(TdFixedColors::kTextOnPriceGold)});

  column()->addWidget(head_);
  column()->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column()->addWidget(confirm, 0, Qt::AlignHCenter);
  column()->addSpacing(kBottomGap);
  // Takes up the spare height of a panel taller than its contents, so the button stays close under
  // the message.
  column()->addStretch(1);
}

TradeNumWarn* TradeNumWarn::open(qint64 subOrderLimit) {
  auto* dialog = new TradeNumWarn(subOrderLimit);
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false, TdDialogLayer::Entrance::Slide) ? dialog : nullptr;
}

// The larger of the two sizes in each direction: a layout hint of 300 x 150 becomes 350 x 180, one
// of 350 x 210 stays as it is.
QSize TradeNumWarn::sizeHint() const { return DialogFrame::sizeHint().expandedTo({kWidth, kHeight}); }

// Both texts were handed over already translated, so they have to be looked up again here.
void TradeNumWarn::retranslate() {
  head_->setTitle(translate(QStringLiteral("提示")));
  message_->setText(warning(subOrderLimit_));
}
