// The stock page's quote panel: two columns of labelled quote values of the
// shown instrument (price, average, previous close, high, turnover rate and
// amount, volume ratio, entrust rate; change, percent, open, low, amplitude,
// volume, circulation). Every value is "--" while nothing is shown.
#pragma once

#include <QWidget>

class StockInfo;

class TdStockHandicapView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 320;
  static constexpr int kRowHeight = 24;
  static constexpr int kRows = 8;

  explicit TdStockHandicapView(QWidget* parent = nullptr);

  // What to show: the record (not owned; may be null) and its decimals.
  void setStock(const StockInfo* stock, int decimals);

  struct Cell {
    QString label;
    QString value;
    QColor color;
  };
  // The cells of the left and the right column, in row order.
  QList<Cell> leftColumn() const;
  QList<Cell> rightColumn() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const StockInfo* stock_ = nullptr;
  int decimals_ = 2;
};
