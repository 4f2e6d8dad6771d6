// The stock page's state: the instrument shown, its tick rows, the head
// bar's toggles, the period tabs and the chart feed.
//
// The shown record is the chooser's own (a market-list row, a watchlist row,
// an index ticker): quotes merged into it reach every holder.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "pages/stock/stock_chart_feed.h"
#include "platform/rx.h"
#include "services/bean/btn_info.h"
#include "services/bean/stock_detail_info.h"
#include "services/bean/stock_info.h"

struct StockState {
  // The tick list keeps the newest rows only, so a busy instrument does not
  // grow it all day.
  static constexpr int kMaxDetailRows = 1000;

  StockState();

  // The period titles of a stock or of an index, translated.
  static QStringList stockTitles();
  static QStringList indexTitles();
  // The K-line period code of tab 1 to 6.
  static int kLineTypeOf(int tab, bool isIndex);
  // A toggle's descriptor: the four images of `image` and its title for the
  // selected flag.
  static BtnInfo toggle(const QString& image, bool selected);
  // The toggle titles after a change of the selected flags or the language.
  void retitleToggles();

  std::shared_ptr<StockInfo> stockInfo;
  int decimal = 2;
  bool isVisible = false;
  bool isIndex = false;
  // Newest first.
  QList<StockDetailInfo> detailList;
  // Rows ever put at the top of detailList, and the times it was emptied:
  // the tick list shows the rows that came since it last looked, instead of
  // the whole list afresh.
  qint64 detailsPrepended = 0;
  qint64 detailsEmptied = 0;

  BtnInfo showOptionalListBtn;
  BtnInfo showStockDetailBtn;
  BtnInfo isOptionalBtn;
  BtnInfo fullScreenBtn;

  platform::Rx<QStringList> kChartType;
  platform::Rx<int> kChartSelectedType{0};
  // The session that held the time when the trading hours arrived.
  platform::Rx<QString> changci;
  platform::Rx<bool> showDelay{false};

  StockChartFeed feed;
};
