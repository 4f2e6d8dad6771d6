// Focus of a field, held apart from the field: the field reports its focus
// here, and a controller asks for (or drops) the focus through it.
#pragma once

#include <QObject>

namespace platform {

class FocusNode : public QObject {
  Q_OBJECT
 public:
  bool hasFocus() const { return hasFocus_; }
  // Called by the field that shows this node.
  void setHasFocus(bool focused) {
    if (focused == hasFocus_) return;
    hasFocus_ = focused;
    emit focusChanged(focused);
  }
  // Asks the field that shows this node to take the focus.
  void requestFocus() { emit focusRequested(); }
  // Asks the field that shows this node to give the focus up.
  void unfocus() { emit unfocusRequested(); }

 signals:
  void focusChanged(bool focused);
  void focusRequested();
  void unfocusRequested();

 private:
  bool hasFocus_ = false;
};

}  // namespace platform
