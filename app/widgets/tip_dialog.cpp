/*
 * Builds a message panel in a DialogFrame column: title bar, message, one button and a gap at the
 * bottom. The title bar's callback and the button both end in closeDialog(). open() hands a new
 * panel to TdDialogLayer, whose answer decides whether the caller gets the panel or nullptr.
 */
#include "widgets/tip_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kMessageSize = 14;
constexpr int kMessageSide = 20;
constexpr int kMessageTop = 20;
constexpr int kMessageBottom = 10;
constexpr int kButtonHeight = 36;
constexpr int kButtonRadius = 4;
constexpr int kButtonSize = 14;
constexpr int kBottomGap = 20;
}  // namespace

TipDialog::TipDialog(const QString& title, const QString& message, QWidget* parent)
    : DialogFrame(QStringLiteral("tipDialog"), parent) {
  // Fixes the width alone, which leaves the layout free to make the panel taller for a longer
  // message.
  setFixedWidth(kWidth);

  titleBar_ = new BaseDialogTitleBar(title, [this] { closeDialog(); }, this);
  message_ = DialogParts::message(message, kMessageSize, TdFixedColors::textOnDark(), Qt::AlignLeft | Qt::AlignVCenter,
                                  this);
  confirm_ = button("dialogConfirm", "确定",
                    {.onPressed = [this] { closeDialog(); },
                     .background = TdColorConfig().HASH_COLOR_F4B019_F2BE49,
                     .height = kButtonHeight,
                     .radius = kButtonRadius,
                     .fontSize = kButtonSize,
                     .textColor = TdFixedColors::textOnAccent()});

  column()->addWidget(titleBar_);
  column()->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column()->addWidget(confirm_, 0, Qt::AlignHCenter);
  column()->addSpacing(kBottomGap);
}

TipDialog* TipDialog::open(const QString& title, const QString& message) {
  auto* dialog = new TipDialog(title, message);
  // The pointer is returned only when the layer reports success, so a caller has to test it before
  // using it.
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false) ? dialog : nullptr;
}
