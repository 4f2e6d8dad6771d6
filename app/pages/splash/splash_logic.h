// The splash controller: the start-up work from the first route to the login
// route.
//
// onInit: delete the start-up log, then ask for the services configuration.
// Its success sets the endpoints and starts initApplicationData: the saved
// language, the local database, and the four loads side by side (stock list,
// markets, rates, account-opening lists). Each load that comes in fills its
// caches in the state, moves the bar and, once all four are in, opens
// "/login". A request that fails (the configuration once every host of the
// environment has failed, or one of the loads) leaves the bar where it is and
// joins the state's failedSteps; retry() asks those again.
#pragma once

#include <functional>
#include <memory>

#include "common/tool/rate_util.h"
#include "pages/splash/splash_state.h"
#include "platform/controller.h"
#include "utils/http/base_response.h"
#include "utils/json/json_record.h"
#include "services/bean/resp_services_config.h"
#include "services/bean/resp_stock_index.h"

class SplashLogic : public platform::Controller {
  Q_OBJECT
 public:
  SplashState& state() { return state_; }
  const SplashState& state() const { return state_; }

  void onInit() override;

  // Asks the configuration host(s) of this run's environment for the
  // services configuration: in production the production host, on its
  // failure the first fallback, on that one's failure the second, each at
  // once and once only; QA and development ask their one host; any other
  // environment asks nothing. The first success goes to handleServiceConfig;
  // when every host asked has failed, the configuration joins failedSteps.
  void getServicesConfig();
  // Sets the endpoints from `config` (applyServiceConfig) and then starts
  // initApplicationData without waiting for it. When the endpoints cannot be
  // set, the configuration joins failedSteps.
  void handleServiceConfig(const RespServicesConfig& config);
  // Sets ServerEndpoints::current() from the entries "tradestock",
  // "hqsocket", "financeappapi" and "hqdataapistc" (exact names; a later
  // entry of the same name wins; other names are ignored). An entry of those
  // four whose `svr_port` is not a decimal integer sets nothing and answers
  // false.
  static bool applyServiceConfig(const RespServicesConfig& config);

  // Applies the saved language ("language": 0 Chinese, else English), opens
  // the local database, then starts the four loads in this order.
  void initApplicationData();
  // The display language of the preference "language" (0 Chinese, else
  // English), as every start applies it.
  static void applySavedLanguage();
  void getStockData();
  void getMarketData();
  void getRateData();
  void getLoadInitData();

  // What each load does with its reply (public so the caches can be filled
  // from a given reply).
  //
  // Stock list: per group, its stockList (only state 1; kind 1; search text,
  // unless the list's reader has set it already; by type and market number
  // into the maps), then its stockIndexList (kind 2), then its hotPlateList
  // (kind 3); plates are not filed.
  void onStockIndex(const RespStockIndex& reply);
  // The same in slices of a few milliseconds each (the time a slice may
  // take), one per turn of the event loop, so that a list of tens of
  // thousands never holds the UI thread beyond a frame; stockLoaded is set,
  // and the bar moved, after the last. The start-up's stock load takes this
  // way.
  void fileStockIndexInSlices(const RespStockIndex& reply);
  static constexpr qint64 kFilingSliceNanos = 4'000'000;
  void setFilingSliceNanos(qint64 nanos) { filingSliceNanos_ = nanos; }
  void onMarkets(const RespStockMarket& reply);
  void onRates(const RespRate& reply);
  // A fresh rate reply's table takes the place of the whole table, so a rate
  // the reply lacks is unknown from then on (never the old value), and
  // EventRateTableChanged goes out so the figures valued at the rates are
  // computed again. The screens that query fresh rates replace it here.
  void replaceRates(RateMap fresh);
  // `lists`: the object the account-opening reply nests under data.data. A
  // list that does not read leaves the load undone, as a failed one.
  void onLoadInit(const Json::ordered_json& lists);

  // Recomputes the bar from the loaded flags, forgets the failures of loads
  // that came in after all, asks the view to redraw and, with all four in,
  // pushes "/login" unless it is already the current route.
  void gotoMain();

  // Asks again what failed, and only that: the services configuration (whose
  // success starts everything after it), or the failed ones of the four loads.
  void retry();

 signals:
  // The endpoints are set and the application data are about to be loaded.
  void endpointsReady();

 private:
  class StockFiling;

  void getOnlineServicesConfig(int hostIndex);
  bool isLoaded(StartupStep step) const;
  void stepFailed(StartupStep step);
  std::function<void(const BaseResponse&)> failureOf(StartupStep step);

  SplashState state_;
  qint64 filingSliceNanos_ = kFilingSliceNanos;
};
