/*
 * Builds a fixed-size question on DialogFrame, stacking head bar, message area and button pair in
 * the frame's column. The two callbacks are handed to the buttons as they are, without a
 * closeDialog around them, so a caller's callback must close the dialog itself. Only the head's
 * close icon is wired to closeDialog here.
 */
#include "widgets/custom_you_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kMessageHeight = 100;
constexpr int kMessageSide = 10;
constexpr int kMessageSize = 14;
constexpr int kButtonsGap = 20;
constexpr int kButtonWidth = 80;
constexpr int kButtonSize = 15;
constexpr int kButtonGap = 16;
}  // namespace

CustomYouDialog::CustomYouDialog(std::function<void()> onCancel, std::function<void()> onConfirm, const QString& title,
                                 const QString& message, QWidget* parent)
    : DialogFrame(QStringLiteral("customYouDialog"), parent) {
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);

  head_ = new MyAlertHeadPage(title, [this] { closeDialog(); }, this);
  message_ = DialogParts::message(message, kMessageSize, colors.COLOR_FFFFFF_2222222, Qt::AlignCenter, this);
  // The fixed height keeps the buttons in place whatever the length of the message.
  message_->setFixedHeight(kMessageHeight);
  // Height and radius are not named, so they keep ButtonShape's defaults of 26 and 3.
  const DialogParts::ButtonShape shape{.width = kButtonWidth, .fontSize = kButtonSize};
  cancel_ = button("dialogCancel", "取消", DialogParts::quietButton(shape, std::move(onCancel)));
  confirm_ = button("dialogConfirm", "确定", DialogParts::goldButton(shape, std::move(onConfirm)));

  column()->addWidget(head_);
  column()->addLayout(DialogParts::messageBox(message_, QMargins(kMessageSide, 0, kMessageSide, 0)));
  column()->addSpacing(kButtonsGap);
  column()->addLayout(DialogParts::centredRow(cancel_, confirm_, kButtonGap));
  // The stretch absorbs the rest of the fixed height: 38 for the head, 100 for the message, 20 for
  // the gap and 26 for the buttons leave 16 of the 200 px below the row.
  column()->addStretch(1);
}

CustomYouDialog* CustomYouDialog::open(const QString& message, std::function<void()> onCancel,
                                       std::function<void()> onConfirm) {
  auto* dialog =
      new CustomYouDialog(std::move(onCancel), std::move(onConfirm), translate(QStringLiteral("提示")), message);
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/true) ? dialog : nullptr;
}
