/*
 * Lays radio tiles out in a row and leaves the right end to widgets added later. The title keys,
 * the requested widths and the tiles sit in three lists with the same index, so a change of
 * language or font can set the titles and widths anew. A tile's choice goes out through chosen(),
 * and setValue() passes a value to the whole group.
 */
#include "pages/trade/trade_list/trade_list_filter_bar.h"

#include <QEvent>
#include <QHBoxLayout>

#include "platform/translations.h"

TradeListFilterBar::TradeListFilterBar(QList<std::pair<QString, int>> tiles, int value, QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout(this)) {
  setFixedHeight(kHeight);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  for (int i = 0; i < tiles.size(); ++i) {
    keys_.append(tiles[i].first);
    widths_.append(tiles[i].second);
    auto* tile = new RadioListTileSuper<int>(
        i, value, [this](int chosenValue) { emit chosen(chosenValue); }, translate(tiles[i].first), {}, this);
    tiles_.append(tile);
    row_->addWidget(tile);
  }
  // Tiles stand before this stretch and addTrailing() appends after it, which pushes those widgets
  // to the right end.
  row_->addStretch(1);
  fitTiles();
}

// The requested width is a minimum: 110 with a title that needs 130 gives 130. Because widths_
// keeps the 110, a shorter title brings the tile back to it.
void TradeListFilterBar::fitTiles() {
  // A title longer than its tile's width widens the tile.
  for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setFixedWidth(std::max(widths_[i], tiles_[i]->sizeHint().width()));
}

void TradeListFilterBar::setValue(int value) {
  for (RadioListTileSuper<int>* tile : tiles_) tile->setGroupValue(value);
}

void TradeListFilterBar::addTrailing(QWidget* widget, int gapBefore) {
  if (gapBefore > 0) row_->addSpacing(gapBefore);
  row_->addWidget(widget, 0, Qt::AlignVCenter);
}

void TradeListFilterBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    for (int i = 0; i < tiles_.size(); ++i) tiles_[i]->setTitle(translate(keys_[i]));
  // This has to follow the new titles, since the width is measured from them.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) fitTiles();
  QWidget::changeEvent(event);
}
