#include "widgets/common_dialog.h"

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
constexpr int kMessageGap = 40;
constexpr int kMessageSize = 16;
constexpr int kMessageSide = 20;
constexpr int kButtonHeight = 36;
constexpr int kButtonRadius = 4;
constexpr int kButtonSize = 14;
constexpr int kButtonGap = 16;
constexpr int kBottomGap = 20;
}  // namespace

CommonDialog::CommonDialog(const QString& title, const QString& message, std::function<void()> onConfirm,
                           QWidget* parent)
    : QWidget(parent), onConfirm_(std::move(onConfirm)) {
  const TdColorConfig colors;
  setObjectName(QStringLiteral("commonDialog"));
  setFixedWidth(kWidth);

  head_ = new MyAlertHeadPage(
      title, [this] { TdDialogLayer::close(this); }, this);

  message_ = DialogParts::message(message, kMessageSize, colors.COLOR_FFFFFF_2222222, Qt::AlignCenter, this);

  cancel_ = new YouButtonPage({.onPressed = [this] { TdDialogLayer::close(this); },
                               .background = colors.HASH_COLOR_34393F_AAADB3,
                               .height = kButtonHeight,
                               .radius = kButtonRadius,
                               .title = translate(QStringLiteral("取消")),
                               .fontSize = kButtonSize,
                               .textColor = TdFixedColors::textOnDark()},
                              this);
  cancel_->setObjectName(QStringLiteral("dialogCancel"));
  confirm_ = new YouButtonPage({.onPressed = [this] { confirm(); },
                                .background = TdFixedColors::accent(),
                                .height = kButtonHeight,
                                .radius = kButtonRadius,
                                .title = translate(QStringLiteral("确定")),
                                .fontSize = kButtonSize,
                                .textColor = TdFixedColors::textOnAccent()},
                               this);
  confirm_->setObjectName(QStringLiteral("dialogConfirm"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(head_);
  column->addSpacing(kMessageGap);
  column->addLayout(DialogParts::messageBox(message_, QMargins(kMessageSide, 0, kMessageSide, 0)));
  column->addSpacing(kMessageGap);
  column->addLayout(DialogParts::centredRow(cancel_, confirm_, kButtonGap));
  column->addSpacing(kBottomGap);
}

CommonDialog* CommonDialog::open(const QString& title, const QString& message, std::function<void()> onConfirm) {
  auto* dialog = new CommonDialog(title, message, std::move(onConfirm));
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false) ? dialog : nullptr;
}

void CommonDialog::confirm() {
  // The callback may open the next dialog or leave the screen: the question
  // is gone before it runs.
  const std::function<void()> onConfirm = onConfirm_;
  TdDialogLayer::close(this);
  if (onConfirm) onConfirm();
}

QSize CommonDialog::sizeHint() const {
  return {kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height()};
}

void CommonDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void CommonDialog::retranslate() {
  cancel_->setTitle(translate(QStringLiteral("取消")));
  confirm_->setTitle(translate(QStringLiteral("确定")));
}

void CommonDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF); }
