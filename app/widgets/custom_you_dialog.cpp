#include "widgets/custom_you_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"
#include "widgets/you_button_page.h"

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
    : QWidget(parent) {
  const TdColorConfig colors;
  setObjectName(QStringLiteral("customYouDialog"));
  setFixedSize(kWidth, kHeight);

  head_ = new MyAlertHeadPage(
      title, [this] { TdDialogLayer::close(this); }, this);

  message_ = DialogParts::message(message, kMessageSize, colors.COLOR_FFFFFF_2222222, Qt::AlignCenter, this);
  message_->setFixedHeight(kMessageHeight);

  cancel_ = new YouButtonPage({.onPressed = std::move(onCancel),
                               .background = colors.HASH_COLOR_34393F_AAADB3,
                               .width = kButtonWidth,
                               .title = translate(QStringLiteral("取消")),
                               .fontSize = kButtonSize,
                               .textColor = TdFixedColors::textOnDark()},
                              this);
  cancel_->setObjectName(QStringLiteral("dialogCancel"));
  confirm_ = new YouButtonPage({.onPressed = std::move(onConfirm),
                                .background = TdFixedColors::buttonGold(),
                                .width = kButtonWidth,
                                .title = translate(QStringLiteral("确定")),
                                .fontSize = kButtonSize,
                                .textColor = TdFixedColors::textOnButtonGold()},
                               this);
  confirm_->setObjectName(QStringLiteral("dialogConfirm"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(head_);
  column->addLayout(DialogParts::messageBox(message_, QMargins(kMessageSide, 0, kMessageSide, 0)));
  column->addSpacing(kButtonsGap);
  column->addLayout(DialogParts::centredRow(cancel_, confirm_, kButtonGap));
  column->addStretch(1);
}

CustomYouDialog* CustomYouDialog::open(const QString& message, std::function<void()> onCancel,
                                       std::function<void()> onConfirm) {
  auto* dialog =
      new CustomYouDialog(std::move(onCancel), std::move(onConfirm), translate(QStringLiteral("提示")), message);
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/true) ? dialog : nullptr;
}

void CustomYouDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void CustomYouDialog::retranslate() {
  cancel_->setTitle(translate(QStringLiteral("取消")));
  confirm_->setTitle(translate(QStringLiteral("确定")));
}

void CustomYouDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF); }
