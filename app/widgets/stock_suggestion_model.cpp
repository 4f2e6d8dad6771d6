/*
 * Serves search matches to a list view in batches. count_ is the number of matches and shown_ the
 * number of rows the view knows of; setStocks() resets both, and fetchMore() raises shown_ until
 * it reaches count_.
 */
#include "widgets/stock_suggestion_model.h"

#include <algorithm>

#include "services/bean/stock_info.h"
#include "widgets/stock_search.h"

StockSuggestionModel::StockSuggestionModel(QObject* parent) : QAbstractListModel(parent) {}

void StockSuggestionModel::setStocks(StockMatches stocks) {
  beginResetModel();
  stocks_ = std::move(stocks);
  count_ = static_cast<int>(stocks_.size());
  shown_ = std::min(count_, kBatch);
  endResetModel();
}

bool StockSuggestionModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && shown_ < count_;
}

void StockSuggestionModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  const int more = std::min(count_ - shown_, kBatch);
  // The row range is inclusive: with 600 matches and 512 shown, the last batch is 88 rows, 512 to
  // 599.
  beginInsertRows(QModelIndex(), shown_, shown_ + more - 1);
  shown_ += more;
  endInsertRows();
}

std::shared_ptr<StockInfo> StockSuggestionModel::stockAt(int row) const {
  // Tested against count_, not shown_, so a match not yet fetched can be read too. An invalid
  // index has row -1 and gives null.
  if (row < 0 || row >= count_) return nullptr;
  return stocks_.at(row);
}

int StockSuggestionModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QModelIndex StockSuggestionModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || row >= shown_ || column != 0 || parent.isValid()) return QModelIndex();
  return createIndex(row, column);
}

QVariant StockSuggestionModel::data(const QModelIndex& index, int role) const {
  const std::shared_ptr<StockInfo> stock = stockAt(index.row());
  if (!index.isValid() || !stock) return {};
  switch (role) {
    case Qt::DisplayRole:
      return stock->code;
    case NameRole:
      return stock->name;
    case MarketLabelRole:
      return marketLabel(stock->marketNo);
    default:
      return {};
  }
}
