// The stock page's controller: which instrument is shown, its quote
// snapshot, trading hours, K-line or intraday data and watchlist membership,
// the merge of its pushed quotes into the record, the tick list and the chart
// feed, and the head bar's toggles.
//
// Replies are tied to the request that asked: a K-line or intraday reply is
// used only while its instrument and tab are still shown, a snapshot, hours
// or membership reply only while its instrument is, so a late reply never
// draws the previous choice.
//
// Views hear of changes through update() without identifiers (everything),
// update({kQuoteUpdate}) for a pushed quote (its texts, book, ticks and
// chart, which views redraw at most once per frame), the observable titles,
// session and delay tag of the state, and detailsChanged() for the tick list.
#pragma once

#include <memory>

#include "pages/stock/stock_chart_loader.h"
#include "pages/stock/stock_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

struct EventPageViewChange;
struct RespStockTick;
namespace HqMsg {
class YsHqInfo;
}

class StockLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The update identifier of a pushed quote merged into the shown stock.
  static inline const QString kQuoteUpdate = QStringLiteral("quote");

  StockLogic();
  ~StockLogic() override;

  StockState& state() { return state_; }
  const StockState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  // Shows `stock`; the shown instrument again only with `reload`, which also
  // keeps the selected tab (else tab 0).
  void onStockClick(const std::shared_ptr<StockInfo>& stock, bool reload = false, bool isIndex = false);
  // Loads the shown instrument again, if any.
  void reload(bool isIndex);
  // Selects period tab `tab` and loads its data.
  void changeKChartType(int tab);

  void getKLineData(int klineType);
  void getMinuteData();
  void getTradeTime();
  void isStockOptional();
  void getStockTick(const QString& innerCode);
  void initDelay();

  // A pushed quote: merged when it is the shown instrument's.
  void handleMarket(const HqMsg::YsHqInfo& quote);
  void onPageViewChange(const EventPageViewChange& event);
  void changeLanguage();

  void showOptionalListBtnClick();
  void showStockDetailBtnClick();
  void fullScreenBtnClick();
  // Adds the shown instrument to the watchlist, or removes it.
  void isOptionalBtnClick();
  void addStockOptional();
  void deleteStockOptional();

  // The chart decimals of an instrument.
  static int decimalOf(const StockInfo& stock);

 signals:
  // The tick list changed: rows added at the top, or emptied.
  void detailsChanged();
  // The watchlist gained or lost the shown instrument.
  void optionalChanged();

 private:
  void mergeSnapshot(const RespStockTick& reply);

  StockState state_;
  StockChartLoader loader_;
  Subscription streamMarket_;
  Subscription streamChooseStock_;
  Subscription streamPageView_;
  Subscription streamLanguage_;
};
