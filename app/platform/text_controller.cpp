#include "platform/text_controller.h"

#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace platform {

TextController::TextController(QObject* parent) : QObject(parent) {}

TextController::TextController(const QString& text, QObject* parent)
    : QObject(parent), text_(text), anchor_(int(text.size())), caret_(int(text.size())) {}

void TextController::setText(const QString& text) { setValue(text, int(text.size()), int(text.size())); }

void TextController::setSelection(int anchor, int caret) { setValue(text_, anchor, caret); }

void TextController::setValue(const QString& text, int anchor, int caret) {
  const int size = int(text.size());
  anchor = qBound(0, anchor, size);
  caret = qBound(0, caret, size);
  const bool textChanges = text != text_;
  if (!textChanges && anchor == anchor_ && caret == caret_) return;
  text_ = text;
  anchor_ = anchor;
  caret_ = caret;
  if (textChanges) emit textChanged(text_);
  emit changed();
}

namespace {

// The anchor of a field's selection: the end away from the caret.
int anchorOf(const QLineEdit* field) {
  if (!field->hasSelectedText()) return field->cursorPosition();
  const int start = field->selectionStart();
  const int end = start + field->selectionLength();
  return field->cursorPosition() == start ? end : start;
}

void show(QLineEdit* field, const TextController& controller) {
  if (field->text() != controller.text()) field->setText(controller.text());
  if (anchorOf(field) == controller.anchor() && field->cursorPosition() == controller.cursorPosition()) return;
  if (controller.hasSelectedText()) {
    field->setSelection(controller.anchor(), controller.cursorPosition() - controller.anchor());
  } else {
    field->setCursorPosition(controller.cursorPosition());
  }
}

}  // namespace

void TextController::bind(QLineEdit* field) {
  struct Binding {
    // While the field takes the controller's value it reports the steps of
    // getting there (setText puts the caret at the end first): those are not
    // edits and must not come back.
    bool showing = false;
    // The edit the field reported last and whose own text change is still
    // to come.
    bool editPending = false;
    QString editedText;
  };
  auto binding = std::make_shared<Binding>();
  const auto toField = [this, field, binding] {
    binding->showing = true;
    show(field, *this);
    binding->showing = false;
  };
  // Read the field's state rather than a signal's argument: an input
  // formatter may already have put a refused edit back by the time the field
  // reports it.
  const auto fromField = [this, field, binding] {
    if (!binding->showing) setValue(field->text(), anchorOf(field), field->cursorPosition());
  };
  toField();
  // Taken on textEdited too: the field emits it before textChanged, and a
  // handler of the edit must not read the text from before it.
  connect(field, &QLineEdit::textEdited, this, [binding, fromField](const QString& text) {
    binding->editPending = true;
    binding->editedText = text;
    fromField();
  });
  // The field's own text change follows every handler of textEdited and
  // carries the edited text; a formatter that corrects the edit changes the
  // text in between, with another text. So the change carrying the edited
  // text closes the edit, whatever order the handlers were connected in.
  connect(field, &QLineEdit::textChanged, this, [this, binding, fromField](const QString& text) {
    fromField();
    if (!binding->editPending || text != binding->editedText) return;
    binding->editPending = false;
    binding->editedText.clear();
    emit edited(text_);
  });
  connect(field, &QLineEdit::cursorPositionChanged, this, fromField);
  connect(field, &QLineEdit::selectionChanged, this, fromField);
  connect(this, &TextController::changed, field, toField);
}

TextFillWatcher::TextFillWatcher(const QList<TextController*>& controllers, std::function<void(bool)> callback,
                                 QObject* parent)
    : QObject(parent), callback_(std::move(callback)) {
  for (TextController* controller : controllers) {
    controllers_.append(controller);
    connect(controller, &TextController::changed, this, [this] {
      if (callback_) callback_(allFilled());
    });
  }
}

bool TextFillWatcher::allFilled() const {
  for (const QPointer<TextController>& controller : controllers_)
    if (!controller || controller->text().trimmed().isEmpty()) return false;
  return true;
}

}  // namespace platform
