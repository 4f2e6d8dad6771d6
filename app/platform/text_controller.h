// The text of one input field, held apart from any widget: its text and its
// selection, and one signal for every change of either.
//
// States keep their typed texts here, so a step page that is rebuilt shows
// what was typed, and controllers read the text without a widget. A
// QLineEdit is bound to it both ways with bind(): the field shows the text
// and selection of the controller, and every edit of the field is written
// back. Each side only takes a value that differs, so the two never
// ping-pong.
//
// A field reports a user's edit (textEdited) before its text change
// (textChanged). The controller takes the field's text on both, so whatever
// runs on either signal after bind() reads the edited text here; and it
// reports the edit itself with edited() once the field has settled (after
// every textEdited handler, an input formatter's included), which is the
// signal for work that follows what the user types.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

namespace platform {

class TextController : public QObject {
  Q_OBJECT
 public:
  explicit TextController(QObject* parent = nullptr);
  explicit TextController(const QString& text, QObject* parent = nullptr);

  QString text() const { return text_; }
  // Replaces the text; the caret goes to its end, nothing stays selected
  // (as a field does when its text is set by code).
  void setText(const QString& text);
  void clear() { setText(QString()); }

  // The selection as an anchor and a caret (equal when nothing is
  // selected); both are clamped to the text.
  int anchor() const { return anchor_; }
  int cursorPosition() const { return caret_; }
  void setCursorPosition(int position) { setSelection(position, position); }
  void setSelection(int anchor, int caret);
  bool hasSelectedText() const { return anchor_ != caret_; }
  // QLineEdit's reading: -1 and 0 when nothing is selected.
  int selectionStart() const { return hasSelectedText() ? qMin(anchor_, caret_) : -1; }
  int selectionLength() const { return qAbs(caret_ - anchor_); }

  // Text and selection in one change (one changed() at most).
  void setValue(const QString& text, int anchor, int caret);

  // Shows this controller in `field` and writes every edit of the field back,
  // for as long as both live. The field takes the controller's text and
  // selection at once.
  void bind(QLineEdit* field);

 signals:
  // The text changed (by code or by a bound field).
  void textChanged(const QString& text);
  // Anything changed: the text, the caret or the selection; once per change.
  void changed();
  // The user edited a bound field (typed, deleted, pasted, committed
  // input-method text): once per edit, when this controller already holds
  // the field's final text (`text`, as any input formatter left it). Text
  // set by code is no edit.
  void edited(const QString& text);

 private:
  QString text_;
  int anchor_ = 0;
  int caret_ = 0;
};

// Reports whether every one of a group of controllers holds a text, for
// enabling a button: after every change of any of them the callback runs
// with true when each text, trimmed of white space at both ends, is
// non-empty, else false. Nothing runs at construction; a controller that
// has been destroyed counts as empty.
class TextFillWatcher : public QObject {
  Q_OBJECT
 public:
  TextFillWatcher(const QList<TextController*>& controllers, std::function<void(bool)> callback,
                  QObject* parent = nullptr);

  bool allFilled() const;

 private:
  QList<QPointer<TextController>> controllers_;
  std::function<void(bool)> callback_;
};

}  // namespace platform
