/*
 * Gives dialogs their background, their content column, a size that follows the content, and
 * buttons that retitle themselves. Each button made through button() is recorded with its
 * translation key; changeEvent walks that record on a language switch and then lets the subclass
 * update its own texts through retranslate().
 */
#include "widgets/dialog_frame.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"

DialogFrame::DialogFrame(const QString& objectName, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
  setObjectName(objectName);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
}

void DialogFrame::closeDialog() { TdDialogLayer::close(this); }

QSize DialogFrame::sizeHint() const {
  // setFixedWidth makes minimum and maximum equal; without it they differ and the column's own
  // preferred width is used.
  const bool fixedWidth = minimumWidth() == maximumWidth();
  const int width = fixedWidth ? minimumWidth() : column_->sizeHint().width();
  // A wrapped label makes the column's height depend on its width, so the height is asked for at
  // the width just chosen; the plain size hint could be wrong for it.
  const int height = column_->hasHeightForWidth() ? column_->heightForWidth(width) : column_->sizeHint().height();
  return {width, height};
}

// Any title already in the options is overwritten. The key is kept as a bare pointer, not copied,
// so it must outlive the frame, as a string literal does.
YouButtonPage* DialogFrame::button(const char* objectName, const char* titleKey, YouButtonPage::Options options) {
  options.title = translate(QString::fromUtf8(titleKey));
  auto* made = new YouButtonPage(std::move(options), this);
  made->setObjectName(QString::fromLatin1(objectName));
  translated_.append({made, titleKey});
  return made;
}

QHBoxLayout* DialogFrame::cancelConfirmRow(QSize size, int gap, std::function<void()> onConfirm) {
  const DialogParts::ButtonShape shape{.width = size.width(), .height = size.height(), .radius = 4, .fontSize = 14};
  YouButtonPage* cancel = button("dialogCancel", "取消", DialogParts::quietButton(shape, [this] { closeDialog(); }));
  YouButtonPage* confirm = button("dialogConfirm", "确定", DialogParts::accentButton(shape, std::move(onConfirm)));
  return DialogParts::centredRow(cancel, confirm, gap);
}

void DialogFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The QPointer turns null when a button is deleted before the frame, and such entries are
    // skipped.
    for (const Translated& t : translated_)
      if (t.button) t.button->setTitle(translate(QString::fromUtf8(t.titleKey)));
    retranslate();
  }
  QWidget::changeEvent(event);
}

void DialogFrame::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF); }
