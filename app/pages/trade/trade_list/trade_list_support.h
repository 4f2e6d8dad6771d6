// What the trade screen's lists share besides their table: the refresh
// button, the notice colour, the profit-and-loss text and colour, and handing
// a picked stock to the trade screen.
#pragma once

#include <QColor>
#include <QString>

#include "common/color/fixed_colors.h"
#include "services/bean/btn_info.h"

class QWidget;

namespace trade_list {

// The colour of the notices above the history and the lending pool.
constexpr QRgb kNoticeColor = TdFixedColors::kNoticeAmber;
constexpr int kNoticePx = 12;

// The refresh button's descriptor: tooltip tr("刷新"), its two images, 18 px.
BtnInfo refreshButtonInfo();

// A profit or loss: "+" before a positive value, thousands separators and 2
// decimals; red when positive, green when negative, the normal colour (an
// invalid colour) at zero.
QString signedMoney(double value);
QColor signedColor(double value);

// A line of notice text (12 px, in the notice colour).
QWidget* noticeBar(const QString& text, QWidget* parent);

// Lays `page` out as the orders' and positions' tabs are: its filter bar, a
// divider, and its table taking the rest, 5 px in from the sides and 10 px
// above the bottom.
void layOutListPage(QWidget* page, QWidget* filterBar, QWidget* table);

}  // namespace trade_list
