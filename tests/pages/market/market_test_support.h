// Market list tests and pictures: stock maps for the start-up caches, built
// by hand.
#pragma once

#include <QString>
#include <memory>

#include "pages/splash/splash_state.h"
#include "services/bean/stock_info.h"

namespace market_test {

// Files `stock` as the splash files the stock list: by inner code, by type
// and by market number.
inline void fileStock(SplashState& splash, const std::shared_ptr<StockInfo>& stock) {
  splash.stockListMaps.putIfAbsent(stock);
  StockMap* byType = stock->type == 1   ? &splash.hkStockListMaps
                     : stock->type == 2 ? &splash.usStockListMaps
                                        : &splash.hsStockListMaps;
  byType->putIfAbsent(stock);
  const QString& market = stock->marketNo;
  StockMap* byMarket = market == QLatin1String("101")   ? &splash.hStockListMaps
                       : market == QLatin1String("102") ? &splash.sStockListMaps
                       : market == QLatin1String("104") ? &splash.mStockListMaps
                       : market == QLatin1String("105") ? &splash.nyStockListMaps
                       : market == QLatin1String("106") ? &splash.naStockListMaps
                                                        : nullptr;
  if (byMarket) byMarket->putIfAbsent(stock);
}

// A stock of `type` (1 Hong Kong, 2 US, 3 Shanghai/Shenzhen), filed.
inline std::shared_ptr<StockInfo> addStock(SplashState& splash, int n, int type, const QString& marketNo,
                                           double last = 10, double change = 0.5, int tradeState = 0) {
  const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
  auto stock = std::make_shared<StockInfo>(n, QStringLiteral("股票%1").arg(n), code, code + QStringLiteral("_X") + marketNo,
                                           marketNo, type, JsonNumber(last), JsonNumber(last - change),
                                           JsonNumber(change), JsonNumber(change / (last - change) * 100), 1, 0,
                                           tradeState, std::nullopt);
  fileStock(splash, stock);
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
