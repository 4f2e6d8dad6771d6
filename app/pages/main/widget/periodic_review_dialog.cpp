#include "pages/main/widget/periodic_review_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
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
constexpr int kButtonGap = 8;
// Three buttons share the panel's width: in English their titles are long,
// so they get less room beside their titles than the shared text buttons.
constexpr int kButtonPadding = 12;
constexpr int kButtonMinWidth = 64;
constexpr int kBottomGap = 20;

const QString kMessageKey = QStringLiteral("根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!");

void fitToTitle(QWidget* button, const QString& title) {
  button->setFixedWidth(qMax(kButtonMinWidth, button->fontMetrics().horizontalAdvance(title) + 2 * kButtonPadding));
}
}  // namespace

PeriodicReviewDialog::PeriodicReviewDialog(std::function<void()> onOneClickUpdate, QWidget* parent)
    : QWidget(parent), onOneClickUpdate_(std::move(onOneClickUpdate)) {
  const TdColorConfig colors;
  setObjectName(QStringLiteral("periodicReviewDialog"));
  setFixedWidth(kWidth);

  titleBar_ = new BaseDialogTitleBar(
      translate(QStringLiteral("提示")), [this] { TdDialogLayer::close(this); }, this);
  message_ =
      DialogParts::message(translate(kMessageKey), kMessageSize, Qt::white, Qt::AlignLeft | Qt::AlignVCenter, this);

  const auto button = [this](const char* key, const char* name, std::function<void()> onPressed, QColor background,
                             QColor text) {
    auto* b = new YouButtonPage({.onPressed = std::move(onPressed),
                                 .background = background,
                                 .height = kButtonHeight,
                                 .radius = kButtonRadius,
                                 .title = translate(QString::fromUtf8(key)),
                                 .fontSize = kButtonSize,
                                 .textColor = text},
                                this);
    b->setObjectName(QString::fromLatin1(name));
    fitToTitle(b, b->title());
    return b;
  };
  later_ = button(
      "稍后处理", "reviewLater", [this] { TdDialogLayer::close(this); }, colors.HASH_COLOR_34393F_AAADB3, Qt::white);
  view_ = button(
      "查看更新", "reviewView", [this] { viewUpdates(); }, colors.HASH_COLOR_34393F_AAADB3, Qt::white);
  update_ = button(
      "一键更新", "reviewUpdate",
      [this] {
        if (onOneClickUpdate_) onOneClickUpdate_();
      },
      TdFixedColors::accent(), TdFixedColors::textOnAccent());

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kButtonGap);
  row->addStretch(1);
  row->addWidget(later_);
  row->addWidget(view_);
  row->addWidget(update_);
  row->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(titleBar_);
  column->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column->addLayout(row);
  column->addSpacing(kBottomGap);
}

void PeriodicReviewDialog::viewUpdates() {
  TdDialogLayer::close(this);
  MainLogic::openAnnualReviewPage();
}

QString PeriodicReviewDialog::message() const { return message_->text(); }
QAbstractButton* PeriodicReviewDialog::closeButton() const { return titleBar_->closeButton(); }
QAbstractButton* PeriodicReviewDialog::laterButton() const { return later_; }
QAbstractButton* PeriodicReviewDialog::viewButton() const { return view_; }
QAbstractButton* PeriodicReviewDialog::updateButton() const { return update_; }

QSize PeriodicReviewDialog::sizeHint() const {
  return {kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height()};
}

void PeriodicReviewDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void PeriodicReviewDialog::retranslate() {
  titleBar_->setTitle(translate(QStringLiteral("提示")));
  message_->setText(translate(kMessageKey));
  later_->setTitle(translate(QStringLiteral("稍后处理")));
  view_->setTitle(translate(QStringLiteral("查看更新")));
  update_->setTitle(translate(QStringLiteral("一键更新")));
  for (YouButtonPage* button : {later_, view_, update_}) fitToTitle(button, button->title());
}

void PeriodicReviewDialog::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF);
}
