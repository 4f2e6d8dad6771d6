// Market list tests: stock maps for the start-up caches, built by hand (view
// tests) or read from the sandbox's stock list (wire tests).
#pragma once

#include <QString>
#include <memory>

#include "pages/splash/splash_state.h"
#include "services/bean/stock_info.h"

namespace market_test {

// A stock of `type` (1 Hong Kong, 2 US, 3 Shanghai/Shenzhen) filed by type
// and market number as the splash files the stock list.
inline std::shared_ptr<StockInfo> addStock(SplashState& splash, int n, int type, const QString& marketNo,
                                           double last = 10, double change = 0.5, int tradeState = 0) {
  const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
  auto stock = std::make_shared<StockInfo>(n, QStringLiteral("股票%1").arg(n), code, code + QStringLiteral("_X") + marketNo,
                                           marketNo, type, JsonNumber(last), JsonNumber(last - change),
                                           JsonNumber(change), JsonNumber(change / (last - change) * 100), 1, 0,
                                           tradeState, std::nullopt);
  splash.stockListMaps.putIfAbsent(stock->innerCode, stock);
  StockMap* byType = type == 1 ? &splash.hkStockListMaps : type == 2 ? &splash.usStockListMaps : &splash.hsStockListMaps;
  byType->putIfAbsent(stock->innerCode, stock);
  StockMap* byMarket = marketNo == QLatin1String("101")   ? &splash.hStockListMaps
                       : marketNo == QLatin1String("102") ? &splash.sStockListMaps
                       : marketNo == QLatin1String("104") ? &splash.mStockListMaps
                       : marketNo == QLatin1String("105") ? &splash.nyStockListMaps
                       : marketNo == QLatin1String("106") ? &splash.naStockListMaps
                                                          : nullptr;
  if (byMarket) byMarket->putIfAbsent(stock->innerCode, stock);
  return stock;
}

// `perMarket` stocks in each of the six exchanges, numbered from 1 on.
inline void fillMarkets(SplashState& splash, int perMarket) {
  int n = 0;
  for (const char* market : {"101", "102"})
    for (int i = 0; i < perMarket; ++i) addStock(splash, ++n, 3, QString::fromLatin1(market));
  for (int i = 0; i < perMarket; ++i) addStock(splash, ++n, 1, QStringLiteral("103"));
  for (const char* market : {"104", "105", "106"})
    for (int i = 0; i < perMarket; ++i) addStock(splash, ++n, 2, QString::fromLatin1(market));
  StockMarketInfo shanghai;
  shanghai.id = QStringLiteral("101");
  shanghai.name = QStringLiteral("上交所");
  splash.marketMaps.putIfAbsent(shanghai.id, shanghai);
}

}  // namespace market_test
