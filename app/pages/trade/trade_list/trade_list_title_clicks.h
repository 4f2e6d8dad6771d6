// What a click on a trade list's column title does: each column named runs
// its action of the list's controller (a sort, or the order list's tick-all);
// a click on any other title does nothing.
#pragma once

#include <QObject>
#include <initializer_list>
#include <utility>
#include <vector>

#include "widgets/trade_list_view.h"

namespace trade_list {

// Connects `table`'s title clicks for as long as `context` lives.
template <class Logic>
void onTitleClicks(TradeListView* table, QObject* context, Logic& logic,
                   std::initializer_list<std::pair<int, void (Logic::*)()>> actions) {
  QObject::connect(table, &TradeListView::titleClicked, context,
                   [&logic, actions = std::vector(actions)](int column) {
                     for (const auto& [at, action] : actions)
                       if (at == column) (logic.*action)();
                   });
}

}  // namespace trade_list
