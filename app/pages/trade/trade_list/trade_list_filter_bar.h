// The tool row over a trade list, 46 px high: a group of radio tiles (the
// list's filter) at the left and the list's buttons at the right. The titles
// follow the language; a tile's choice is reported, and the group shows
// whatever value its user sets.
#pragma once

#include <QList>
#include <QWidget>
#include <utility>

#include "widgets/radio_list_tile_super.h"

class QHBoxLayout;

class TradeListFilterBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 46;

  // One tile per (title key, width), valued 0, 1, 2, ... in that order.
  TradeListFilterBar(QList<std::pair<QString, int>> tiles, int value, QWidget* parent = nullptr);

  void setValue(int value);
  // Adds a widget after the ones added before, at the right end.
  void addTrailing(QWidget* widget, int gapBefore = 0);
  RadioListTileSuper<int>* tile(int value) const { return tiles_.value(value); }

 signals:
  void chosen(int value);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void fitTiles();

  QList<QString> keys_;
  QList<int> widths_;
  QList<RadioListTileSuper<int>*> tiles_;
  QHBoxLayout* row_;
};
