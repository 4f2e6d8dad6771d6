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
    auto* tile = new RadioListTileSuper<int>(
        i, value, [this](int chosenValue) { emit chosen(chosenValue); }, translate(tiles[i].first), {}, this);
    tile->setFixedWidth(tiles[i].second);
    tiles_.append(tile);
    row_->addWidget(tile);
  }
  row_->addStretch(1);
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
  QWidget::changeEvent(event);
}
