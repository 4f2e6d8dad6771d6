// The main window, the screen of "/main": the title bar with the stock
// search, the side navigation, the page host with the six main pages, and
// the status bar with the index tickers, the order button and the network
// state. It holds no logic: it shows MainState and calls MainLogic.
//
// From top to bottom on the window colour: the title bar (38 px), a 1 px
// divider, the body (navigation | 1 px divider | page host), a 1 px divider
// and the status bar (30 px).
#pragma once

#include <QPointer>
#include <QWidget>

#include "utils/eventbus/event_bus.h"

class MainLogic;
struct MainState;
class MainStatusBar;
class QStackedWidget;
class SideNavigation;
class WindowButtons;

class MainPage : public QWidget {
  Q_OBJECT
 public:
  // Builds the six pages in page order (each registers its own controller;
  // the stock page's and the trade screen's look the watchlist's up), then
  // creates and registers the main shell controller, last.
  explicit MainPage(QWidget* parent = nullptr);
  ~MainPage() override;

  MainLogic& logic() { return logic_; }

  // The parts, also found by object name: "sideNavigation", "mainPageHost"
  // (a QStackedWidget whose page i is pages()[i]) and
  // "mainStatusBar"; the title bar keeps its own name ("windowButtons" when
  // it has none).
  WindowButtons* titleBar() const { return titleBar_; }
  SideNavigation* navigation() const { return navigation_; }
  QStackedWidget* pageHost() const { return pageHost_; }
  MainStatusBar* statusBar() const { return statusBar_; }
  // The six pages, each in a KeepAlivePage, in page order.
  const QList<QWidget*>& pages() const { return pages_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static QList<QWidget*> buildPages();
  void rebuildNavigation();
  void retranslate();

  // Built before the controller is registered (declared before it).
  QList<QWidget*> pages_;
  MainLogic& logic_;
  MainState& state_;
  // The route may drop the controller before this page is deleted (the page
  // goes later); events that arrive in between must not reach the state.
  QPointer<MainLogic> alive_;
  WindowButtons* titleBar_;
  SideNavigation* navigation_;
  QStackedWidget* pageHost_;
  MainStatusBar* statusBar_;
  Subscription languageSubscription_;
  bool readyAnnounced_ = false;
};
