/*
 * Builds a confirmation question on DialogFrame: head bar, wrapped message and a centred button
 * pair are stacked in the frame's column. The head's close icon and the cancel button go straight
 * to closeDialog, while the confirm button goes through confirm(), which closes first and then
 * reports.
 */
#include "widgets/common_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kMessageGap = 40;
constexpr int kMessageSize = 16;
constexpr int kMessageSide = 20;
constexpr int kButtonGap = 16;
constexpr int kBottomGap = 20;
}  // namespace

CommonDialog::CommonDialog(const QString& title, const QString& message, std::function<void()> onConfirm,
                           QWidget* parent)
    : DialogFrame(QStringLiteral("commonDialog"), parent), onConfirm_(std::move(onConfirm)) {
  const TdColorConfig colors;
  // Fixing only the width lets DialogFrame::sizeHint work out the height from the wrapped message
  // at 360 px.
  setFixedWidth(kWidth);

  head_ = new MyAlertHeadPage(title, [this] { closeDialog(); }, this);
  message_ = DialogParts::message(message, kMessageSize, colors.COLOR_FFFFFF_2222222, Qt::AlignCenter, this);
  const DialogParts::ButtonShape shape = DialogParts::confirmationShape();
  // The text passed here is a translation key; button() registers it, so the title follows a
  // language switch.
  cancel_ = button("dialogCancel", "取消", DialogParts::quietButton(shape, [this] { closeDialog(); }));
  confirm_ = button("dialogConfirm", "确定", DialogParts::accentButton(shape, [this] { confirm(); }));

  column()->addWidget(head_);
  column()->addSpacing(kMessageGap);
  column()->addLayout(DialogParts::messageBox(message_, QMargins(kMessageSide, 0, kMessageSide, 0)));
  column()->addSpacing(kMessageGap);
  column()->addLayout(DialogParts::centredRow(cancel_, confirm_, kButtonGap));
  column()->addSpacing(kBottomGap);
}

CommonDialog* CommonDialog::open(const QString& title, const QString& message, std::function<void()> onConfirm) {
  auto* dialog = new CommonDialog(title, message, std::move(onConfirm));
  // With the barrier not dismissible, the question has to be answered or closed by its own
  // buttons.
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false) ? dialog : nullptr;
}

void CommonDialog::confirm() {
  // The callback may open the next dialog or leave the screen: the question
  // is gone before it runs.
  const std::function<void()> onConfirm = onConfirm_;
  // The callback was copied to a local first, so calling it below does not depend on this dialog
  // still existing. An empty callback is skipped, since calling an empty std::function throws.
  closeDialog();
  if (onConfirm) onConfirm();
}
