// The stock page's trade ticks: a header (time, price, quantity) over the
// rows of the tick list, newest first, or "暂无明细记录" while there are
// none. The rows are a model over the controller's list, so a busy
// instrument costs a repaint of the rows shown per frame, never a widget
// per row nor a new layout of the list while its length stays.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QWidget>
#include <array>
#include <deque>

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
  // `count` rows were put at the top of the list since it was last shown,
  // and the oldest ones dropped as far as the list keeps fewer: the rows
  // read again, and rows added or taken at the end for the new length.
  // False, changing nothing, when the list's length does not fit that.
  bool prepend(int count);
  double preClose() const { return preClose_; }
  int decimals() const { return decimals_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Whether shown row `row` is in the list as it stands (the list may have
  // shrunk before the model hears of it).
  bool holds(int row) const { return row >= 0 && row < shown_ && row < rows_.size(); }
  // What data() answers for a row it holds, without the variants: the text
  // of `row` in `column` (written once per row), its colour and alignment.
  const QString& textOf(int row, int column) const;
  QRgb colorOf(int row, int column) const;
  static Qt::Alignment alignmentOf(int column) {
    return Qt::AlignVCenter | (column == kTime ? Qt::AlignLeft : Qt::AlignRight);
  }

 private:
  const QList<StockDetailInfo>& rows_;
  int shown_ = 0;  // rows of the list as the views last heard of it
  // Each shown row's texts as written, beside the list, with the tick they
  // were written from: a tick moves every row one place down, and the view
  // asks for each row's texts again. A text is written again when its row
  // holds another tick (the list may have moved on before the model hears
  // of it); a null text is not written yet.
  struct RowTexts {
    StockDetailInfo tick;
    std::array<QString, kColumnCount> texts;
  };
  mutable std::deque<RowTexts> texts_;  // new rows come at the front
  double preClose_ = 0;
  int decimals_ = 2;
  QColor text_;  // the time and quantity colour
};

class TdStockDetailView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 320;
  static constexpr int kRowHeight = 25;
  static constexpr int kHeaderHeight = 30;

  explicit TdStockDetailView(const QList<StockDetailInfo>& rows, QWidget* parent = nullptr);

  void reload(double preClose, int decimals);
  // Shows the `count` rows put at the top of the list since it was last
  // shown, with the others moved down (the whole list afresh when prices
  // are to read otherwise or the list is not the one shown with new rows
  // on top). Nothing is laid out or painted again without new rows.
  void showPrepended(double preClose, int decimals, int count);
  QTableView* table() const { return table_; }
  StockDetailModel* model() const { return model_; }
  bool showsEmptyText() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  StockDetailModel* model_;
  QTableView* table_;
  QLabel* empty_;
  int rowsLaidOut_ = 0;  // the model's rows when the table last laid them out
};
