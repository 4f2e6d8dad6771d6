// The stock page's quote panel: two columns of labelled quote values of the
// shown instrument (price, average, previous close, high, turnover rate and
// amount, volume ratio, entrust rate; change, percent, open, low, amplitude,
// volume, circulation). Every value is "--" while nothing is shown. A label
// takes the room its value leaves in the cell: one too long for it (the
// English "Circulation stock" beside a long figure) is drawn smaller, never
// into its value.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "widgets/text_line_cache.h"

class StockInfo;

class TdStockHandicapView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 320;
  static constexpr int kRowHeight = 24;
  static constexpr int kRows = 8;

  explicit TdStockHandicapView(QWidget* parent = nullptr);

  // What to show: the record (may be null; read now, not kept) and its
  // decimals.
  void setStock(const StockInfo* stock, int decimals);

  struct Cell {
    QString label;
    QString value;
    QColor color;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  // The cells shown in the left and the right column, in row order.
  const QList<Cell>& leftColumn() const { return left_; }
  const QList<Cell>& rightColumn() const { return right_; }
  // The box of the row `row` of both columns, or of one column's cell.
  QRect rowRect(int row) const;
  QRect cellRect(bool left, int row) const;
  // The pixel size the label of a column's row is drawn at.
  int labelPixelSize(bool left, int row);
  // The least room between a label and its value.
  static constexpr int kLabelGap = 6;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Where `text`, placed by `alignment` in the cell of the left or right
  // column's row `row`, writes its pixels: its run with room for its ink
  // (the whole row should it reach past the view); nothing for no text.
  QRect inkOf(bool left, int row, const QString& text, Qt::Alignment alignment);

  // The texts the label of `cell` is drawn with in a cell `width` wide: the
  // panel's, or the largest smaller ones beside which its value still has
  // room.
  TextLineCache& labelTexts(const Cell& cell, int width);

  // Looks the labels up in the language shown.
  void translateLabels();
  // The cells of the left and the right column for `stock` (may be null),
  // its prices with `decimals`.
  QList<Cell> leftCells(const StockInfo* stock, int decimals) const;
  QList<Cell> rightCells(const StockInfo* stock, int decimals) const;

  // The cells' texts laid out, and kept as pictures once drawn again.
  TextLineCache texts_;
  // Labels at the sizes below the panel's, largest first.
  std::vector<std::unique_ptr<TextLineCache>> smallerLabels_;
  // The cells shown, worked out when the record or the language changes (a
  // paint draws them as they are): a quote paints again the cells it
  // changed.
  QList<Cell> left_, right_;
  // The labels of the left and the right column, translated once per
  // language rather than with every quote.
  QStringList leftLabels_, rightLabels_;
};
