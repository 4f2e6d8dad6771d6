#include "widgets/stock_suggestion_model.h"

#include "services/bean/stock_info.h"
#include "widgets/stock_search.h"

StockSuggestionModel::StockSuggestionModel(QObject* parent) : QAbstractListModel(parent) {}

void StockSuggestionModel::setStocks(StockMatches stocks) {
  beginResetModel();
  stocks_ = std::move(stocks);
  endResetModel();
}

std::shared_ptr<StockInfo> StockSuggestionModel::stockAt(int row) const {
  if (row < 0 || row >= stocks_.size()) return nullptr;
  return stocks_.at(row);
}

int StockSuggestionModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(stocks_.size());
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
