// The main window's status bar, 30 px high: the index tickers filling the
// free width, a divider, the order button, a divider and the network state.
//
// The tickers repaint on every general update of the main shell controller
// (a burst of quotes gives one repaint); the network state re-reads
// MainState::networkStatusBtn on the update id "network". The order button
// runs MainLogic::order(), a ticker MainLogic::onStockDoubleClick().
#pragma once

#include <QWidget>

class IndexTickerBar;
class MainLogic;
class TdClickImageAndTitleBtn;

class MainStatusBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 30;
  static constexpr int kButtonMinWidth = 96;

  explicit MainStatusBar(MainLogic& logic, QWidget* parent = nullptr);

  // Re-reads both button descriptors (their titles after a language switch).
  void refreshButtons();

  // Named "indexTickerBar", "statusOrderButton", "statusNetworkButton".
  IndexTickerBar* tickerBar() const { return tickers_; }
  TdClickImageAndTitleBtn* orderButton() const { return order_; }
  TdClickImageAndTitleBtn* networkButton() const { return network_; }

 private:
  void refreshNetwork();

  MainLogic& logic_;
  IndexTickerBar* tickers_;
  TdClickImageAndTitleBtn* order_;
  TdClickImageAndTitleBtn* network_;
};
