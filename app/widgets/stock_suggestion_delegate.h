// Paints one row of the stock search's suggestion list, 30 px high: a gap of
// 10 px, the code in a column 60 px wide, the name filling the rest, a gap of
// 5 px, the market label and a gap of 16 px; code and name are cut with an
// ellipsis. The row under the mouse and the current row are lit.
#pragma once

#include <QStyledItemDelegate>

class StockSuggestionDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;
  static constexpr int kLeadingGap = 10;
  static constexpr int kCodeWidth = 60;
  static constexpr int kLabelGap = 5;
  static constexpr int kTrailingGap = 16;

  explicit StockSuggestionDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
