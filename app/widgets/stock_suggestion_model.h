// The rows of the stock search's suggestion list: the suggested stocks, in
// the order the search gave them. Each row shows the stock's code, name and
// market label (StockSuggestionDelegate paints them).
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

  explicit StockSuggestionModel(QObject* parent = nullptr);

  // Replaces every row.
  void setStocks(StockMatches stocks);
  const StockMatches& stocks() const { return stocks_; }
  // The stock of `row`, or null outside the list.
  std::shared_ptr<StockInfo> stockAt(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The list view asks for every row's index as it lays the rows out: this
  // one answers without asking rowCount() and columnCount() each time.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  StockMatches stocks_;
  int count_ = 0;
};
