// Runs a chain of text-input formatters on a QLineEdit.
//
// On every edit by the user (typing, deleting, pasting, committed input-method
// text) the formatters run in order, each with the value the field held
// before the edit and the value the previous one answered; when the chain's
// answer differs from the edit, the field shows the answer instead, caret and
// selection included. Programmatic setText() is not formatted. The value
// "before the edit" follows every change of text, caret and selection, so a
// refused edit puts back exactly what was there.
//
// Install one chain per field. Other code that follows the field should
// listen to textChanged, which reports the formatted text only; textEdited
// slots connected before the chain see the unformatted edit.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include "common/tool/text_input_formatter.h"

class QLineEdit;

class TextInputFormatting : public QObject {
  Q_OBJECT
 public:
  // Attaches `formatters` to `field`; the returned object is a child of the
  // field and lives as long as it.
  static TextInputFormatting* install(QLineEdit* field, QList<TextInputFormatterPtr> formatters);

  // The field's value as it was after the last change.
  const TextEditingValue& value() const { return accepted_; }

  // The field's text, caret and selection as an editing value.
  static TextEditingValue valueOf(const QLineEdit* field);
  // Shows `value` in the field; a value without selection puts the caret at
  // the end of the text.
  static void apply(QLineEdit* field, const TextEditingValue& value);

 private:
  TextInputFormatting(QLineEdit* field, QList<TextInputFormatterPtr> formatters);
  void onTextEdited();
  void remember();
  void rememberSelection();

  QPointer<QLineEdit> field_;
  QList<TextInputFormatterPtr> formatters_;
  TextEditingValue accepted_;
  bool applying_ = false;
};
