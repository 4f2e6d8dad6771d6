// What a quote table (MarketTableView over MarketTableModel) shows and whom
// it tells: the rows, the column descriptors, the rows whose cells flash, the
// pointer and selection values of the list, and the controller that takes
// its clicks, keys and title taps. The market list and the watchlist's page
// and panel are such sources.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>

#include "platform/controller.h"
#include "platform/focus_node.h"
#include "services/bean/btn_info.h"
#include "utils/common/linked_map.h"

class QKeyEvent;
class StockInfo;
struct StockMarketInfo;

// The columns of the quote lists, in display order, and the sizes and
// pointer rules that every quote table shares.
struct QuoteTable {
  enum Column {
    kIndex,
    kCode,
    kName,
    kLastPrice,
    kRiseNum,
    kRisePercent,
    kBidPrice,
    kBidQty,
    kAskPrice,
    kAskQty,
    kTotalQty,
    kPreClose,
    kOpen,
    kHigh,
    kLow,
    kLimitUp,
    kLimitDown,
    kMarket,
    kUpdateTime,
    kColumnCount
  };

  // A row is 36 high with a hairline above and below it.
  static constexpr int kRowHeight = 37;
  static constexpr int kTitleHeight = 36;
  // A second release on the selected row within this time opens the stock.
  static constexpr int kDoubleClickMs = 500;
  // A pointer that moved further between press and release is a drag.
  static constexpr double kDragSlop = 5;
};

// The pointer and selection values of a quote list.
struct QuoteListPointer {
  qint64 lastTapTime = 0;
  int selectedIndex = 0;
  double downDistance = 0;
  bool isDragging = false;
};

class QuoteTableSource : public platform::Controller {
  Q_OBJECT
 public:
  using Controller::Controller;

  virtual int rowCount() const = 0;
  virtual const std::shared_ptr<StockInfo>& rowAt(int row) const = 0;
  // The descriptors (title, Chinese key as value, width, alignment) of the
  // columns of QuoteTable::Column, in that order.
  virtual const QList<BtnInfo>& columnTitles() const = 0;
  // The start-up caches' markets by market number: the market names of the rows.
  virtual const LinkedMap<QString, StockMarketInfo>& markets() const = 0;
  // The rows whose quotes are kept current, [from, to): only their cells flash.
  virtual std::pair<int, int> window() const = 0;
  // The limit-price cells: "--" while a limit is 0 (true), or empty for a
  // stock without limits, one not of Shanghai or Shenzhen (false).
  virtual bool dashesMissingLimits() const { return false; }
  virtual QuoteListPointer& pointer() = 0;
  // The keyboard focus that the controller asks the list to take, if any.
  virtual platform::FocusNode* focusNode() { return nullptr; }

  virtual void onStockClick(int row) = 0;
  virtual void onStockDoubleClick(int row) = 0;
  // Answers whether the key was the list's. The lists' keys: up and down
  // move the selection (the new row is clicked and brought into sight),
  // Enter, Return and F5 open the selected row.
  virtual bool handleKeyEvent(const QKeyEvent& event);
  // The list moved; its first visible row.
  virtual void onListScrolled(int firstVisibleRow) { Q_UNUSED(firstVisibleRow); }
  // The title of `column` was tapped.
  virtual void onColumnTitleTapped(int column) { Q_UNUSED(column); }

 signals:
  // Another row set: the list starts again at the top.
  void rowsReplaced();
  // The rows were rebuilt or put in another order: the list stays where it is.
  void rowsReset();
  // The quote or the selection of one row changed.
  void rowChanged(int row);
  // The quoted rows are now [from, to).
  void windowChanged(int from, int to);
  // The view brings `row` into sight.
  void rowToShow(int row);
};
