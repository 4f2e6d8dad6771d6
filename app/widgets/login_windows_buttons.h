// The login window's title strip: a drag area over the whole width (dragging
// moves the window, a double click maximises or restores it) and the close
// button, which closes the window and so ends the application. It leaves the
// preference "isRunning" alone: only the main window's close button writes it.
#pragma once

#include <QColor>
#include <QWidget>

// The close button's colours, the same as the main window's.
struct CloseButtonColors {
  QColor iconNormal;
  QColor iconMouseOver;
  QColor mouseOver;
  QColor mouseDown;
  QColor normal;
};
const CloseButtonColors& closeButtonColors();

class LoginWindowButtons : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 30;

  explicit LoginWindowButtons(QWidget* parent = nullptr);

  QWidget* closeButton() const { return close_; }

 private:
  QWidget* close_;
};
