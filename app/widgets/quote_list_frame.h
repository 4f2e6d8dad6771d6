// The frame of a quote list page (the market list, the watchlist): the page
// on its ground colour, the market button bar at the top, two 1 px lines
// under it, and the list's table filling the rest.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "services/bean/btn_info.h"

class QWidget;
class TdChooseMarketBtn;

namespace QuoteListFrame {

// Lays `page` out so. The bar holds a TdChooseMarketBtn per entry of
// `buttons` (named `namePrefix` and its index, appended to `made`); a tap
// runs `onTap` with the button's index. The upper line is in the dividers'
// colour, the lower one in `lowerLine`.
void lay(QWidget* page, const QList<BtnInfo>& buttons, const std::function<void(int)>& onTap,
         const QString& namePrefix, QList<TdChooseMarketBtn*>& made, QWidget* table, const QColor& lowerLine);

}  // namespace QuoteListFrame
