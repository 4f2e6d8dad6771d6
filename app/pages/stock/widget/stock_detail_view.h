// The stock page's trade ticks: a header (time, price, quantity) over the
// rows of the tick list, newest first, or "暂无明细记录" while there are
// none. The rows are a model over the controller's list, so a busy
// instrument costs one row insert per tick, never a widget per row.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QWidget>

#include "services/bean/stock_detail_info.h"

class QLabel;
class QTableView;

class StockDetailModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kTime, kPrice, kQuantity, kColumnCount };

  explicit StockDetailModel(const QList<StockDetailInfo>& rows, QObject* parent = nullptr);

  // The list changed (rows added at the top or emptied): shows it afresh.
  void reload(double preClose, int decimals);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const QList<StockDetailInfo>& rows_;
  double preClose_ = 0;
  int decimals_ = 2;
};

class TdStockDetailView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 320;
  static constexpr int kRowHeight = 25;
  static constexpr int kHeaderHeight = 30;

  explicit TdStockDetailView(const QList<StockDetailInfo>& rows, QWidget* parent = nullptr);

  void reload(double preClose, int decimals);
  QTableView* table() const { return table_; }
  StockDetailModel* model() const { return model_; }
  bool showsEmptyText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  StockDetailModel* model_;
  QTableView* table_;
  QLabel* empty_;
};
