// The trade screen (page 3 of the main window, and route "/trade"): on the
// left the compact watchlist over the account panel; on the right, chosen by
// the mode switch on top, stock mode (the order-entry box and the mini chart
// over the list tabs) or options mode (the enquiry form and the mini chart
// over the option tabs). It holds no state of its own: it shows TradeState
// and calls TradeLogic, which it registers.
//
// Stock mode, top to bottom: the order area (hidden while tradeBoxHidden),
// a 2 px divider, the list tabs' bar with the expand button, and the list
// pager. On a short window the order area gives way to keep a few rows of
// the lists in sight; its form then draws its rows closer, whole and in
// sight. Options mode alike, with the enquiry area hidden while
// optionExpanded. The list and option pages are built afresh whenever the
// controller configures them anew, each kept alive in its wrapper.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "pages/trade/trade_logic.h"
#include "platform/frame.h"

class ButtonSwitchPage;
class OptionOrderListPage;
class QStackedWidget;
class TdIconButton;
class TradeAccountPage;
class TradeMiniChart;

class TradePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kLeftShare = 0.2;
  static constexpr int kModeBarHeight = 34;
  static constexpr int kOrderAreaHeight = 486;
  static constexpr int kOrderBoxWidth = 590;
  static constexpr int kOrderSlotHeight = 453;
  static constexpr int kListTabWidth = 140;
  static constexpr int kListTabHeight = 38;
  // The rows each list shows at least under the order or enquiry area.
  static constexpr int kListRowsShown = 3;

  explicit TradePage(QWidget* parent = nullptr);
  ~TradePage() override;

  TradeLogic& logic() { return logic_; }

  // The parts, also found by object name.
  ButtonSwitchPage* modeSwitch() const { return modeSwitch_; }
  QWidget* leftColumn() const { return leftColumn_; }
  TradeAccountPage* accountPanel() const { return account_; }
  QStackedWidget* modePager() const { return modePager_; }
  QWidget* orderArea() const { return orderArea_; }
  QWidget* enquiryArea() const { return enquiryArea_; }
  ButtonSwitchPage* listTabs() const { return listTabs_; }
  ButtonSwitchPage* optionTabs() const { return optionTabs_; }
  TdIconButton* listExpandButton() const { return listExpand_; }
  TdIconButton* optionExpandButton() const { return optionExpand_; }
  QStackedWidget* listPager() const { return listPager_; }
  QStackedWidget* optionPager() const { return optionPager_; }
  TradeMiniChart* stockChart() const { return stockChart_; }
  TradeMiniChart* optionChart() const { return optionChart_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildStockMode();
  QWidget* buildOptionMode();
  // A box of the order or enquiry area: its head and `content` in the slot,
  // then the mini chart. A content that `drawsCloser` takes the box's
  // height; another keeps the slot's, and the box scrolls where it is short.
  QWidget* buildEntryArea(const QString& titleKey, QWidget* content, TradeMiniChart* chart, bool drawsCloser);
  QWidget* buildTabBar(ButtonSwitchPage* tabs, TdIconButton* expand);
  void rebuild();
  // The shown stock's head and charts, after pushed quotes.
  void rebuildCharts();
  // Fresh pages for what the controller configured anew, once the screen
  // has been shown: the pages' controllers read the main window's, which
  // is registered after the main window's pages are built.
  void rebuildPages();
  void layColumns();
  // The order and enquiry areas' heights: as tall as the form, or shorter
  // (the form drawn closer) where the lists would show fewer than
  // kListRowsShown rows.
  void fitEntryAreas();

  TradeLogic& logic_;
  // Pushed quotes are drawn at the next frame, once however many arrive.
  platform::NextFrame quoteFrame_;
  QPointer<OptionOrderListPage> optionOrders_;
  // The page versions the pagers hold.
  int listPagesVersion_ = -1;
  int optionPagesVersion_ = -1;
  bool shown_ = false;
  ButtonSwitchPage* modeSwitch_;
  QWidget* leftColumn_;
  TradeAccountPage* account_;
  QStackedWidget* modePager_;
  QWidget* orderArea_ = nullptr;
  QWidget* enquiryArea_ = nullptr;
  ButtonSwitchPage* listTabs_ = nullptr;
  ButtonSwitchPage* optionTabs_ = nullptr;
  TdIconButton* listExpand_ = nullptr;
  TdIconButton* optionExpand_ = nullptr;
  QStackedWidget* listPager_ = nullptr;
  QStackedWidget* optionPager_ = nullptr;
  TradeMiniChart* stockChart_ = nullptr;
  TradeMiniChart* optionChart_ = nullptr;
  // The boxes of the order and enquiry areas, whose forms' needs size them.
  QList<QObject*> entryBoxes_;
  bool fitPending_ = false;
};
