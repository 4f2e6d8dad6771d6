// The main window, the screen of "/main": the title bar with the stock
// search, the side navigation, the page host with the six main pages, and
// the status bar with the index tickers, the order button and the network
// state. It holds no logic: it shows MainState and calls MainLogic.
#pragma once

#include <QWidget>

class MainLogic;
struct MainState;

class MainPage : public QWidget {
  Q_OBJECT
 public:
  // Creates and registers the main shell controller (and with it the pages).
  explicit MainPage(QWidget* parent = nullptr);
  ~MainPage() override;

  MainLogic& logic() { return logic_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MainLogic& logic_;
  MainState& state_;
  bool readyAnnounced_ = false;
};
