// Paints one row of the stock search's suggestion list, 30 px high: a gap of
// 10 px, the code in a column 60 px wide, the name filling the rest, a gap of
// 5 px, the market label and a gap of 16 px; code and name are cut with an
// ellipsis. The row under the mouse and the current row are lit.
//
// Every key the user types repaints the card, mostly with stocks it showed
// a moment before: the rows' texts are laid out once, in a text cache, and
// drawn from it after that, instead of being measured and shaped again on
// every paint.
#pragma once

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>
#include <optional>

#include "widgets/text_line_cache.h"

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

 private:
  // The texts of the rows' font, made anew when the application's font
  // family changes.
  TextLineCache& texts() const;
  int labelWidth(const QString& label) const;

  mutable std::optional<TextLineCache> texts_;
  // The few market labels' widths, by label.
  mutable QHash<QString, int> labelWidths_;
};
