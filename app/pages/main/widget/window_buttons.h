// The main window's title bar: the drag area with the logo, the stock
// search, the message button with its unread dot, and the minimise,
// maximise and close buttons.
#pragma once

#include <QWidget>

class MainLogic;

class WindowButtons : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 38;

  explicit WindowButtons(MainLogic& logic, QWidget* parent = nullptr);

 private:
  MainLogic& logic_;
};
