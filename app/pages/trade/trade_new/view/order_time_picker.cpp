/*
 * Asks for an hour and minute in a dialog and passes the result to a callback. The constructor
 * stacks title bar, time field and button row in the frame's column; open() builds the picker and
 * puts it on the dialog layer. Only the confirm button reaches the callback, after the dialog has
 * been told to close.
 */
#include "pages/trade/trade_new/view/order_time_picker.h"

#include <QTimeEdit>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"

namespace {
constexpr int kGap = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 16;
constexpr int kTextSize = 14;
}  // namespace

OrderTimePicker::OrderTimePicker(const QTime& initial, std::function<void(const QTime&)> onPicked, QWidget* parent)
    : DialogFrame(QStringLiteral("orderTimePicker"), parent), onPicked_(std::move(onPicked)) {
  setFixedWidth(kWidth);
  const TradeColorTool colors;
  head_ = new BaseDialogTitleBar(translate(QStringLiteral("请选择时间")), [this] { closeDialog(); }, this);
  edit_ = new QTimeEdit(initial, this);
  edit_->setObjectName(QStringLiteral("orderTimeEdit"));
  edit_->setDisplayFormat(QStringLiteral("HH:mm"));
  edit_->setFont(TdFonts::font(kTextSize));
  edit_->setFixedWidth(120);
  edit_->setStyleSheet(QStringLiteral("QTimeEdit { color: %1; background: transparent; border: 1px solid %2; }"
                                      "QTimeEdit:focus { border-color: %3; }")
                           .arg(TdFixedColors::css(colors.fieldColor()), TdFixedColors::css(colors.borderColor()),
                                TdFixedColors::css(TdFixedColors::kAccent)));
  column()->addWidget(head_);
  column()->addSpacing(kGap);
  column()->addWidget(edit_, 0, Qt::AlignHCenter);
  column()->addSpacing(kGap);
  column()->addLayout(cancelConfirmRow({kButtonWidth, kButtonHeight}, kButtonGap, [this] {
    // Callback and time are copied to locals first, because closing may destroy the picker and,
    // with it, this lambda and the field. Running the callback last also lets it open another
    // dialog without this one in the way.
    const auto picked = onPicked_;
    const QTime time = edit_->time();
    closeDialog();
    if (picked) picked(time);
  }));
  column()->addSpacing(kGap);
}

OrderTimePicker* OrderTimePicker::open(const QTime& initial, std::function<void(const QTime&)> onPicked) {
  auto* picker = new OrderTimePicker(initial, std::move(onPicked));
  // Null when the layer did not open the picker, so a caller that uses the result must check it.
  return TdDialogLayer::open(picker, /*barrierDismissible=*/true) ? picker : nullptr;
}

void OrderTimePicker::retranslate() { head_->setTitle(translate(QStringLiteral("请选择时间"))); }
