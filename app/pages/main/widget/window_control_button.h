// One of the three window buttons at the right end of the main title bar:
// minimise, maximise (restore while the window is maximised) or close. It
// paints its glyph and background in the colours of its set, by state
// (normal, under the mouse, pressed); a click runs the given action.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <functional>

// The colours of a window button, by state.
struct WindowButtonColors {
  QColor iconNormal;
  QColor iconMouseOver;
  QColor iconMouseDown;
  QColor normal;
  QColor mouseOver;
  QColor mouseDown;

  // Minimise and maximise: a grey glyph throughout, a dark grey background
  // under the mouse and while pressed.
  static const WindowButtonColors& buttonColors();
  // Close: the glyph turns white under the mouse and near-white while
  // pressed, on a deep red background.
  static const WindowButtonColors& closeButtonColors();
};

class WindowControlButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Kind { Minimize, Maximize, Close };
  static constexpr int kWidth = 44;

  WindowControlButton(Kind kind, int height, std::function<void()> action, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  const WindowButtonColors& colors() const;
  // The background and glyph colours of the state the button is in now.
  QColor currentBackground() const;
  QColor currentIcon() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  Kind kind_;
  QPointer<QWidget> watchedWindow_;
};
