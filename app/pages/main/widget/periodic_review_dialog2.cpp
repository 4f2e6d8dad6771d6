#include "pages/main/widget/periodic_review_dialog2.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/you_button_page.h"

namespace {
constexpr int kMessageSize = 14;
constexpr int kMessageSide = 20;
constexpr int kMessageTop = 20;
constexpr int kMessageBottom = 20;
constexpr int kButtonHeight = 36;
constexpr int kButtonRadius = 4;
constexpr int kButtonSize = 14;
constexpr int kButtonMinWidth = 100;
constexpr int kButtonGap = 16;
constexpr int kBottomGap = 20;
}  // namespace

PeriodicReviewDialog2::PeriodicReviewDialog2(const QString& reason, QWidget* parent)
    : QWidget(parent), reason_(reason) {
  const TdColorConfig colors;
  setObjectName(QStringLiteral("periodicReviewDialog2"));
  setFixedWidth(kWidth);

  titleBar_ = new BaseDialogTitleBar(
      translate(QStringLiteral("提示")), [this] { TdDialogLayer::close(this); }, this);
  message_ =
      DialogParts::message(messageText(reason_), kMessageSize, Qt::white, Qt::AlignLeft | Qt::AlignVCenter, this);

  later_ = new YouButtonPage({.onPressed = [this] { TdDialogLayer::close(this); },
                              .background = colors.HASH_COLOR_34393F_AAADB3,
                              .height = kButtonHeight,
                              .radius = kButtonRadius,
                              .title = translate(QStringLiteral("稍后处理")),
                              .fontSize = kButtonSize,
                              .textColor = Qt::white},
                             this);
  later_->setObjectName(QStringLiteral("reviewLater"));
  later_->setMinimumWidth(kButtonMinWidth);
  renew_ = new YouButtonPage({.onPressed = [this] { renew(); },
                              .background = TdFixedColors::accent(),
                              .height = kButtonHeight,
                              .radius = kButtonRadius,
                              .title = translate(QStringLiteral("重新更新")),
                              .fontSize = kButtonSize,
                              .textColor = TdFixedColors::textOnAccent()},
                             this);
  renew_->setObjectName(QStringLiteral("reviewRenew"));
  renew_->setMinimumWidth(kButtonMinWidth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(titleBar_);
  column->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column->addLayout(DialogParts::centredRow(later_, renew_, kButtonGap));
  column->addSpacing(kBottomGap);
}

QString PeriodicReviewDialog2::messageText(const QString& reason) {
  return translate(QStringLiteral("您更新的资料未通过审核，原因：")) + reason;
}

void PeriodicReviewDialog2::renew() {
  TdDialogLayer::close(this);
  MainLogic::openAnnualReviewPage();
}

QString PeriodicReviewDialog2::message() const { return message_->text(); }
QAbstractButton* PeriodicReviewDialog2::closeButton() const { return titleBar_->closeButton(); }
QAbstractButton* PeriodicReviewDialog2::laterButton() const { return later_; }
QAbstractButton* PeriodicReviewDialog2::renewButton() const { return renew_; }

QSize PeriodicReviewDialog2::sizeHint() const {
  return {kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height()};
}

void PeriodicReviewDialog2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void PeriodicReviewDialog2::retranslate() {
  titleBar_->setTitle(translate(QStringLiteral("提示")));
  message_->setText(messageText(reason_));
  later_->setTitle(translate(QStringLiteral("稍后处理")));
  renew_->setTitle(translate(QStringLiteral("重新更新")));
}

void PeriodicReviewDialog2::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF);
}
