#include "pages/main/widget/review_dialog_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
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
constexpr int kBottomGap = 20;
}  // namespace

ReviewDialogFrame::ReviewDialogFrame(const QString& objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("提示")), [this] { closeDialog(); }, this);
  message_ = DialogParts::message(QString(), kMessageSize, TdFixedColors::textOnDark(),
                                  Qt::AlignLeft | Qt::AlignVCenter, this);
}

QList<YouButtonPage*> ReviewDialogFrame::build(const QList<Button>& buttons, Row row) {
  row_ = row;
  message_->setText(messageText());
  const TdColorConfig colors;
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(row.gap);
  line->addStretch(1);
  QList<YouButtonPage*> made;
  for (const Button& spec : buttons) {
    auto* button = new YouButtonPage(
        {.onPressed = spec.onPressed,
         .background = spec.accent ? TdFixedColors::accent() : colors.HASH_COLOR_34393F_AAADB3,
         .height = kButtonHeight,
         .radius = kButtonRadius,
         .title = translate(QString::fromUtf8(spec.titleKey)),
         .fontSize = kButtonSize,
         .textColor = spec.accent ? TdFixedColors::textOnAccent() : TdFixedColors::textOnDark()},
        this);
    button->setObjectName(QString::fromLatin1(spec.objectName));
    button->setMinimumWidth(row.minButtonWidth);
    fit(button);
    line->addWidget(button);
    buttons_.append({button, spec.titleKey});
    made.append(button);
  }
  line->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(titleBar_);
  column->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column->addLayout(line);
  column->addSpacing(kBottomGap);
  return made;
}

void ReviewDialogFrame::fit(YouButtonPage* button) const {
  if (!row_.titlePadding) return;
  const int titleWidth = button->fontMetrics().horizontalAdvance(button->title());
  button->setFixedWidth(qMax(row_.minButtonWidth, titleWidth + 2 * *row_.titlePadding));
}

void ReviewDialogFrame::closeDialog() { TdDialogLayer::close(this); }

QString ReviewDialogFrame::message() const { return message_->text(); }
QAbstractButton* ReviewDialogFrame::closeButton() const { return titleBar_->closeButton(); }

QSize ReviewDialogFrame::sizeHint() const {
  if (!layout()) return QWidget::sizeHint();
  return {kWidth, layout()->hasHeightForWidth() ? layout()->heightForWidth(kWidth) : layout()->sizeHint().height()};
}

void ReviewDialogFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void ReviewDialogFrame::retranslate() {
  titleBar_->setTitle(translate(QStringLiteral("提示")));
  message_->setText(messageText());
  for (const auto& [button, key] : buttons_) {
    button->setTitle(translate(QString::fromUtf8(key)));
    fit(button);
  }
}

void ReviewDialogFrame::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF);
}
