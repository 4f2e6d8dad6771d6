// The rows of the stock search's suggestion list: the suggested stocks, in
// the order the search gave them. Each row shows the stock's code, name and
// market label (StockSuggestionDelegate paints them).
//
// A broad key matches tens of thousands of stocks while the card shows
// seven: the rows come in batches of kBatch, the next as the list is
// scrolled or stepped to its end (fetchMore), so a key costs the view the
// layout of one batch, not of every match.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <memory>

#include "widgets/stock_matches.h"

class StockInfo;

class StockSuggestionModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // Besides Qt::DisplayRole (the code):
  enum Role { NameRole = Qt::UserRole + 1, MarketLabelRole };

  static constexpr int kBatch = 256;

  explicit StockSuggestionModel(QObject* parent = nullptr);

  // Replaces every row; the first batch is shown.
  void setStocks(StockMatches stocks);
  // Every match, shown or not yet.
  const StockMatches& stocks() const { return stocks_; }
  // The stock of `row`, or null outside the matches.
  std::shared_ptr<StockInfo> stockAt(int row) const;

  // The rows shown so far.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  // Shows the next batch.
  void fetchMore(const QModelIndex& parent) override;
  // The list view asks for every row's index as it lays the rows out: this
  // one answers without asking rowCount() and columnCount() each time.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  StockMatches stocks_;
  int count_ = 0;
  int shown_ = 0;
};
