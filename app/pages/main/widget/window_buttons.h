// The main window's title bar, 38 px high, on the window's background, from
// left to right:
// - the drag area, filling the free width, with the logo 10 px from its left
//   edge: pressing in it starts a window drag, a double click maximises or
//   restores the window;
// - the stock search field (StockSearchField), 220 px wide;
// - after 15 px, the message button with 5 px on each side: the main shell's
//   message descriptor, with a red unread dot over it while the shell has an
//   unread message; a click runs MainLogic::messageBtnClick(); redrawn on the
//   shell's "message_btn" update;
// - after 5 px, minimise, maximise/restore and close. Close first stores the
//   preference "isRunning" = false (without waiting for the file) and then
//   closes the window.
//
// The bar keeps no state of its own: the search text and focus, the message
// descriptor and the unread flag live in MainState.
#pragma once

#include <QPointer>
#include <QWidget>

class MainLogic;
class StockSearchField;
class TdIconButton;
class WindowControlButton;

class WindowButtons : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 38;
  static constexpr int kLogoLeft = 10;
  static constexpr QSize kLogoSize{115, 20};
  static constexpr int kSearchToMessageGap = 15;
  static constexpr int kMessageSideSpace = 5;
  static constexpr int kMessageToButtonsGap = 5;
  // The message button's box and the unread dot over it.
  static constexpr int kMessageButtonWidth = 28;
  static constexpr QRect kUnreadDot{20, 8, 8, 8};

  explicit WindowButtons(MainLogic& logic, QWidget* parent = nullptr);

  QWidget* dragArea() const { return dragArea_; }
  StockSearchField* searchField() const { return search_; }
  TdIconButton* messageButton() const { return message_; }
  QWidget* unreadDot() const { return dot_; }
  WindowControlButton* minimizeButton() const { return minimize_; }
  WindowControlButton* maximizeButton() const { return maximize_; }
  WindowControlButton* closeButton() const { return close_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildMessageButton();

  // Gone when the main shell closes before the bar does (a logout).
  QPointer<MainLogic> logic_;
  QWidget* dragArea_;
  StockSearchField* search_;
  TdIconButton* message_;
  QWidget* dot_;
  WindowControlButton* minimize_;
  WindowControlButton* maximize_;
  WindowControlButton* close_;
};
