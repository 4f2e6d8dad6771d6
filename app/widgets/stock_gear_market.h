// The five-level order book: the asks from level 5 down to level 1, a
// divider, then the bids from level 1 to 5. A level the lists lack, or whose
// price is 0, shows "--"; prices are coloured against the previous close.
// Display only: the rows take no clicks.
#pragma once

#include <QList>
#include <QWidget>

#include "widgets/text_line_cache.h"

class TdStockGearMarket : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 270;
  static constexpr int kLevels = 5;
  static constexpr int kRowHeight = 24;

  explicit TdStockGearMarket(QWidget* parent = nullptr);

  void setLevels(QList<qint64> bidQtys, QList<double> bidPrices, double preClose, int decimals, QList<qint64> askQtys,
                 QList<double> askPrices);

  struct Row {
    QString label;
    QString price;
    QString quantity;
    QColor priceColor;
    friend bool operator==(const Row&, const Row&) = default;
  };
  // The ten rows from the top.
  QList<Row> rows() const;
  // The box of the row `index` (0 to 9) within the view, and of its label
  // (column 0), price (1) or quantity (2).
  QRect rowRect(int index) const;
  QRect cellRect(int index, int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static Qt::Alignment alignmentOf(int column);
  // Where `text` in the cell of row `index`, `column`, writes its pixels:
  // its run with room for its ink (the whole row should it reach past the
  // view); nothing for no text.
  QRect inkOf(int index, int column, const QString& text);

  // The rows' texts laid out, and kept as pictures once drawn again.
  TextLineCache texts_;
  // The rows shown, worked out when the levels or the language change (a
  // paint draws them as they are): a quote that leaves a level as it was
  // does not paint it again.
  QList<Row> shown_;
  QList<qint64> bidQtys_, askQtys_;
  QList<double> bidPrices_, askPrices_;
  double preClose_ = 0;
  int decimals_ = 2;
};
