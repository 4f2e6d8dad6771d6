// Reports whether every field of a group is filled, for enabling a button.
//
// On every change of text, caret or selection of any watched field, the
// callback runs once with true when each field's text, trimmed of white space
// at both ends, is non-empty, else with false. Nothing runs at construction.
// A field that has been destroyed counts as empty.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QLineEdit;

class TdTextFieldChange : public QObject {
  Q_OBJECT
 public:
  // Watches `controllers` in list order for as long as this object lives;
  // give it a parent (or keep it) for as long as the fields are in use.
  TdTextFieldChange(const QList<QLineEdit*>& controllers, std::function<void(bool)> callback,
                    QObject* parent = nullptr);

  // Whether every field holds more than white space now.
  bool allFilled() const;

 private:
  struct Watched {
    QPointer<QLineEdit> field;
    // What the field showed at its last report: a text edit emits several
    // signals (text, then caret), which are one change for the callback.
    QString text;
    int caret = -1;
    int selectionStart = -1;
    int selectionLength = 0;
  };
  void onFieldChanged(int index);

  QList<Watched> watched_;
  std::function<void(bool)> callback_;
};
