// The market-data requests behind a chart feed: the shown instrument's quote
// snapshot, trading hours, K-line and intraday data. Each reply is tied to the
// choice that asked: a snapshot or the trading hours are used only while
// their instrument is still shown, chart data only while its instrument and
// tab are, so a late reply never draws on what is shown since.
//
// The stock page and the trade screen each own one over their own feed; the
// owner says when the instrument or the tab changes, and hears through the
// callbacks once a reply is in the feed (or, for the snapshot, in its hands).
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "utils/http/base_response.h"

class QObject;
class StockChartFeed;
class StockInfo;
struct RespStockTick;

class StockChartLoader {
 public:
  StockChartLoader(QObject* context, StockChartFeed& feed);

  // Another instrument (or the same one loaded afresh): every reply under
  // way is dropped.
  void stockChanged();
  // Another chart tab: chart replies under way are dropped.
  void tabChanged();

  // For the owner's own requests about the shown instrument: the ticket of
  // the instrument shown now, and whether it still is.
  quint64 stockTicket() const { return stockGeneration_; }
  bool stillShown(quint64 ticket) const { return ticket == stockGeneration_; }

  // The quote snapshot of `contractNo` for the instrument shown; a failure's
  // message is shown.
  void getStockTick(const QString& contractNo, int businType, std::function<void(const RespStockTick&)> onReply);
  // The trading hours of `stock` into the feed.
  void getTradeTime(const StockInfo& stock, std::function<void()> done);
  // The K-line bars of period `klineType`, or the intraday points, into the
  // feed; a failure's message is shown.
  void getKLineData(const StockInfo& stock, int klineType, std::function<void()> done);
  void getMinuteData(const StockInfo& stock, std::function<void()> done);

  // The request code of an instrument's market: 5 Hong Kong, 2
  // Shanghai/Shenzhen, 6 US.
  static int businTypeOf(int type);

 private:
  std::function<void(const BaseResponse&)> toastWhile(quint64 generation, const quint64& current) const;

  QObject* context_;
  StockChartFeed& feed_;
  // Count the choices of instrument and of tab: a reply is used only when
  // its count is still the current one.
  quint64 stockGeneration_ = 0;
  quint64 chartGeneration_ = 0;
};
