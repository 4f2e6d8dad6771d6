// Paints a cell of a quote table: the row's ground and lines (the selected
// row in its own colours), then its content: a quote cell with its flash, or
// the name, cut to its width, with the pool tag of a stock in the lending pool.
//
// A list that lays its cells out differently (the watchlist panel) overrides
// paintContent and keeps the ground, the texts and the tags.
#pragma once

#include <QStyledItemDelegate>

#include "common/color/td_color_config.h"
// The flash cell keeps its place with the market list; every quote table flashes through it.
#include "widgets/market_change_animation.h"
#include "widgets/market_table_model.h"

class MarketItemDelegate : public QStyledItemDelegate {
 public:
  // Space kept on the side a cell's text is aligned to.
  static constexpr int kCellPadding = 14;

  explicit MarketItemDelegate(QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // What paint() draws, for the cell of `row` and `column` at `rect`.
  void paintCell(QPainter& painter, const QRect& rect, const MarketTableModel& model, int row, int column) const;
  // paintCell() in two steps: the ground and lines of `row` under `cells`
  // (one or more adjacent cells of the row, as high as the row), then a
  // cell's content over that ground.
  void paintGround(QPainter& painter, const QRect& cells, const MarketTableModel& model, int row) const;
  void paintOnGround(QPainter& painter, const QRect& rect, const MarketTableModel& model, int row, int column) const;

 protected:
  // The content of `cell` (the row's ground already painted).
  virtual void paintContent(QPainter& painter, const QRect& cell, const MarketTableModel& model, int row,
                            int column) const;
  // `name` cut at `width` from the left of `box`, then the pool tag after it
  // when `inPool` (the name is cut shorter then).
  void paintName(QPainter& painter, const QRect& box, const QString& name, const QColor& color, bool inPool,
                 int width, int widthWithTag) const;
  // A small rounded tag with white text of size 10.
  void paintTag(QPainter& painter, const QRectF& tag, const QColor& color, const QString& text) const;

  const TdColorConfig colors_;
  // Painting is const, the layouts it keeps are not.
  mutable TextChangeAnimation::TextCache texts_;
  mutable TextChangeAnimation::TextCache tagTexts_;
  mutable TextChangeAnimation::SweepImages sweeps_;
};
