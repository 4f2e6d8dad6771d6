// Shows the pick list (AlgoSelectPop) of the option forms just under the
// field that opened it, above everything else of the field's window. A pick
// hands its row to the caller and closes the list; a click anywhere beside
// the list closes it without a pick.
#pragma once

#include <QPoint>
#include <QStringList>
#include <functional>

class AlgoSelectPop;
class QWidget;

namespace OptionPickList {

// `keys` are translation keys; the list is `width` wide, a row per key, and
// its top-left corner lies `offset` from the anchor's bottom-left corner.
AlgoSelectPop* open(QWidget* anchor, const QStringList& keys, int width, std::function<void(int)> onPick,
                    QPoint offset = {});

}  // namespace OptionPickList
