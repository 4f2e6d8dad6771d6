/*
 * Pairs each route name with a function that creates its page, so reading the table builds no
 * page.
 */
#include "router/td_router.h"

#include "pages/login/login_view.h"
#include "pages/main/main_page.h"
#include "pages/market/market_page.h"
#include "pages/mine/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/splash/splash_page.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/trade_page.h"

namespace TdRouter {

const QList<platform::RouteDefinition>& getPages() {
  // Being a local static, the list is filled on the first call and the returned reference stays
  // good afterwards. The pages come without a parent, so whoever calls a builder must settle
  // ownership.
  static const QList<platform::RouteDefinition> pages = {
      {splash, [] { return static_cast<QWidget*>(new SplashPage); }},
      {login, [] { return static_cast<QWidget*>(new LoginPage); }},
      {main, [] { return static_cast<QWidget*>(new MainPage); }},
      {market, [] { return static_cast<QWidget*>(new MarketPage); }},
      {optional, [] { return static_cast<QWidget*>(new OptionalPage); }},
      {trade, [] { return static_cast<QWidget*>(new TradePage); }},
      {stock, [] { return static_cast<QWidget*>(new StockPage); }},
      {mine, [] { return static_cast<QWidget*>(new MinePage); }},
  };
  return pages;
}

}  // namespace TdRouter
