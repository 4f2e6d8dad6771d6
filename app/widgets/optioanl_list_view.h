// The compact watchlist panel, beside the stock page and the trade screen: a
// header "自选列表", three sorting titles (name and code, price, change
// percent) and every watchlist row, 60 high, with its name, market tag,
// position tag, code, last price and change percent; the empty state while
// the watchlist is empty. It draws through the quote lists' table, model
// and delegate, over a table source of its own (OptionalPanelRows).
//
// Its host gives what a click does (and, optionally, a double click); the
// arrow keys move the selection and hand the new row to the same click
// callback. The selection values are the watchlist's, shared with the page.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "widgets/quote_table_source.h"

class MarketTableView;
class OptionalEmptyState;
class OptionalLogic;
class QLabel;
class StockInfo;

// The panel's rows: every watchlist row, in the order of the last sort.
class OptionalPanelRows : public QuoteTableSource {
  Q_OBJECT
 public:
  using StockAction = std::function<void(const std::shared_ptr<StockInfo>&)>;

  OptionalPanelRows(OptionalLogic& logic, StockAction onClick, StockAction onDoubleClick, QObject* parent);

  int rowCount() const override;
  const std::shared_ptr<StockInfo>& rowAt(int row) const override;
  const QList<BtnInfo>& columnTitles() const override;
  const LinkedMap<QString, StockMarketInfo>& markets() const override;
  std::pair<int, int> window() const override { return {0, rowCount()}; }
  bool dashesMissingLimits() const override { return true; }
  QuoteListPointer& pointer() override;
  void onStockClick(int row) override;
  void onStockDoubleClick(int row) override;
  // Up and down only.
  bool handleKeyEvent(const QKeyEvent& event) override;
  void onColumnTitleTapped(int column) override;

 private:
  OptionalLogic& logic_;
  StockAction onClick_;
  StockAction onDoubleClick_;
};

class OptionalListView : public QWidget {
  Q_OBJECT
 public:
  // The right-hand line of the panel.
  static constexpr int kLineWidth = 2;

  OptionalListView(OptionalLogic& logic, OptionalPanelRows::StockAction onClick,
                   OptionalPanelRows::StockAction onDoubleStockClick = {}, QWidget* parent = nullptr);

  MarketTableView* table() const { return table_; }
  OptionalEmptyState* emptyState() const { return empty_; }

  // The tag and its colour of a market number ("SH", "SZ", "HK", "US"); an
  // empty tag for another market.
  static QString getMarket(const QString& marketNo);
  static QColor getColor(const QString& marketNo);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retranslate();
  void layColumns();

  OptionalLogic& logic_;
  OptionalPanelRows* rows_;
  QLabel* title_;
  MarketTableView* table_;
  OptionalEmptyState* empty_;
};
