#include "widgets/tip_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"
#include "widgets/you_button_page.h"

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

TipDialog::TipDialog(const QString& title, const QString& message, QWidget* parent) : QWidget(parent) {
  const TdColorConfig colors;
  setObjectName(QStringLiteral("tipDialog"));
  setFixedWidth(kWidth);

  titleBar_ = new BaseDialogTitleBar(
      title, [this] { TdDialogLayer::close(this); }, this);

  message_ = DialogParts::message(message, kMessageSize, TdFixedColors::textOnDark(), Qt::AlignLeft | Qt::AlignVCenter, this);

  confirm_ = new YouButtonPage({.onPressed = [this] { TdDialogLayer::close(this); },
                                .background = colors.HASH_COLOR_F4B019_F2BE49,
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
  column->addWidget(titleBar_);
  column->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column->addWidget(confirm_, 0, Qt::AlignHCenter);
  column->addSpacing(kBottomGap);
}

TipDialog* TipDialog::open(const QString& title, const QString& message) {
  auto* dialog = new TipDialog(title, message);
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false) ? dialog : nullptr;
}

QSize TipDialog::sizeHint() const {
  // The wrapped message decides the height at the fixed width.
  return {kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height()};
}

void TipDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void TipDialog::retranslate() { confirm_->setTitle(translate(QStringLiteral("确定"))); }

void TipDialog::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF); }
