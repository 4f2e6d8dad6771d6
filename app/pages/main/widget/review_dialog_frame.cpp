/*
 * Sets up a review dialog in two steps. The constructor makes the title bar and an empty message
 * label; build(), called by the derived dialog, fills in the message, makes the buttons and puts
 * everything in the column. The row settings and the buttons are kept, so that retranslate() can
 * set the texts again and refit the widths.
 */
#include "pages/main/widget/review_dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"

namespace {
constexpr int kMessageSize = 14;
constexpr int kMessageSide = 20;
constexpr int kMessageTop = 20;
constexpr int kMessageBottom = 20;
constexpr int kBottomGap = 20;
}  // namespace

// The message starts empty because messageText() is pure virtual and cannot be called from the
// base constructor; build() fills it in.
ReviewDialogFrame::ReviewDialogFrame(const QString& objectName, QWidget* parent) : DialogFrame(objectName, parent) {
  setFixedWidth(kWidth);
  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("提示")), [this] { closeDialog(); }, this);
  message_ = DialogParts::message(QString(), kMessageSize, TdFixedColors::textOnDark(),
                                  Qt::AlignLeft | Qt::AlignVCenter, this);
}

QList<YouButtonPage*> ReviewDialogFrame::build(const QList<Button>& buttons, Row row) {
  // Stored before the loop because fit() reads it, both here and after each language switch.
  row_ = row;
  message_->setText(messageText());
  const DialogParts::ButtonShape shape = DialogParts::confirmationShape();
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(row.gap);
  // This stretch and the equal one after the buttons keep the row centred.
  line->addStretch(1);
  QList<YouButtonPage*> made;
  for (const Button& spec : buttons) {
    auto* button = this->button(spec.objectName, spec.titleKey,
                                spec.accent ? DialogParts::accentButton(shape, spec.onPressed)
                                            : DialogParts::quietButton(shape, spec.onPressed));
    button->setMinimumWidth(row.minButtonWidth);
    fit(button);
    line->addWidget(button);
    // The frame's own list serves the later refits; the returned one has the same order as the
    // specs, which the dialogs rely on to pick their buttons by index.
    buttons_.append(button);
    made.append(button);
  }
  line->addStretch(1);

  column()->addWidget(titleBar_);
  column()->addLayout(
      DialogParts::messageBox(message_, QMargins(kMessageSide, kMessageTop, kMessageSide, kMessageBottom)));
  column()->addLayout(line);
  column()->addSpacing(kBottomGap);
  return made;
}

// With a minimum of 64 and a padding of 12, a title 90 px wide gives 90 + 24 = 114, and one of 30
// px gives 54, raised to 64. The fixed width replaces the layout's choice, so it has to be set
// again whenever the title changes.
void ReviewDialogFrame::fit(YouButtonPage* button) const {
  if (!row_.titlePadding) return;
  const int titleWidth = button->fontMetrics().horizontalAdvance(button->title());
  button->setFixedWidth(qMax(row_.minButtonWidth, titleWidth + 2 * *row_.titlePadding));
}

QString ReviewDialogFrame::message() const { return message_->text(); }
QAbstractButton* ReviewDialogFrame::closeButton() const { return titleBar_->closeButton(); }

void ReviewDialogFrame::retranslate() {
  // The frame has retitled the buttons; their widths follow the new titles.
  titleBar_->setTitle(translate(QStringLiteral("提示")));
  // Asks the derived dialog again, so its text comes in the new language.
  message_->setText(messageText());
  for (YouButtonPage* button : buttons_) fit(button);
}
