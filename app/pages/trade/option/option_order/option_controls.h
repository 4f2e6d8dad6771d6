// The small controls of the option forms: a one-line field, a plain text in
// the forms' size, and a drop-down button, in the order forms' colours.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QSize>

class QLabel;
class QLineEdit;

namespace OptionControls {

inline constexpr int kTextSize = 13;
inline constexpr int kFieldHeight = 26;

// A field of `size` with the hint colour for its placeholder.
QLineEdit* field(const char* objectName, QSize size, QWidget* parent);
// A one-line text in `color`.
QLabel* text(const QColor& color, QWidget* parent);

}  // namespace OptionControls

// A drop-down button: its text (or a hint in the hint colour) and an
// open-list arrow in a rounded border; a bare one (inside a box of its own)
// shows its text centred, without border or arrow.
class OptionDropButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum Look { kFramed, kBare };
  OptionDropButton(int width, Look look, QWidget* parent = nullptr);
  // Shows `text`, or `hint` in the hint colour while `text` is empty.
  void setTexts(const QString& text, const QString& hint = {});
  QString shownText() const { return text().isEmpty() ? hint_ : text(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  QString hint_;
};
