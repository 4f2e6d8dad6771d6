// The trade information the business API reads back from the order book:
// unit assets per currency, positions, orders, deals, the trade summary; the
// securities-lending pool; a stock's trading rules; and algorithmic orders
// (TWAP, VWAP, trigger, kept in algo_orders.cpp), whose child orders go
// through the same book.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "accounts.h"
#include "algo_orders.h"
#include "api_types.h"
#include "funds_api.h"
#include "market.h"
#include "trade_book.h"

namespace sandbox {

class TradingApi {
 public:
  TradingApi(const Market& market, Accounts& accounts, TradeBook& book, FundsApi& funds, Uploads& uploads);
  ~TradingApi();
  TradingApi(const TradingApi&) = delete;
  TradingApi& operator=(const TradingApi&) = delete;

  // Back to the seeded state: no algorithmic orders.
  void reset();

  ApiReply unitAssets(const ApiRequest& request, Session& session);      // cash/queryUnitAssetsList
  ApiReply positions(const ApiRequest& request, Session& session);       // stock/queryStockHolding
  ApiReply orders(const ApiRequest& request, Session& session);          // stock/queryStockOrder
  ApiReply deals(const ApiRequest& request, Session& session);           // stock/queryStockDeal
  ApiReply tradeTotals(const ApiRequest& request, Session& session);     // trade/getTradeTotal
  ApiReply lendingPool(const ApiRequest& request, Session& session);     // trade/queryRqList
  ApiReply tradingRules(const ApiRequest& request, Session& session);    // trade/queryMinChange
  ApiReply algoOrders(const ApiRequest& request, Session& session);      // algo/algoQuery
  ApiReply algoStop(const ApiRequest& request, Session& session);        // algo/algoStop
  ApiReply algoTrade(const ApiRequest& request, Session& session);       // algo/algoTrade
  ApiReply algoConfig(const ApiRequest& request, Session& session);      // user/queryAlgorithmConfig

  // The client's available principal (`fycash`) in the account currency
  // holding `currency` ("CNY" is held as "CNH"); nothing without one.
  std::optional<double> availablePrincipal(qint64 userId, const QString& currency);

  // Test controls: "trading/place" places an order through the book as the
  // trade socket does ({userId?, instrumentId, direction, priceType?, price?,
  // quantity}); "trading/match" fills open orders the prices have crossed;
  // "trading/neighbour" names another client's records ({userId, accountNo,
  // orderNo, algoId, uploadId}) for tests that must be refused them.
  ApiReply placeControl(const ApiRequest& request);
  ApiReply matchControl(const ApiRequest& request);
  ApiReply neighbourControl(const ApiRequest& request);

  // Another client of the house, with records of their own.
  static constexpr qint64 kNeighbourUserId = 10002;

  // Seconds between child orders, and the largest child order.
  static constexpr int kSliceSeconds = 20;
  static constexpr qint64 kSliceLimit = 30000;
  static constexpr qint64 kTriggerLimit = 300000;

 private:
  // Sends the child orders that are due by now (TWAP and VWAP slices, a
  // crossed trigger), so algorithmic orders move whenever they are looked at.
  void advance(qint64 userId, const QDateTime& now);
  void sendChild(AlgoOrder& algo, qint64 quantity, const QDateTime& now);
  // What the user's running algorithmic sells of the instrument have still to
  // send, but for the one whose child order is being placed.
  qint64 unsentSells(qint64 userId, qint64 instrumentId) const;
  Json orderRow(const BookOrder& order, const ApiRequest& request) const;
  Json algoRow(const AlgoOrder& algo, const ApiRequest& request) const;
  // Sellable short quota of the instrument for the user (lending pool).
  qint64 lendingQuota(const Instrument& instrument) const;
  QList<const Instrument*> poolInstruments() const;
  // Gives the other client their records once after a reset.
  void ensureNeighbour();
  qint64 unitOf(qint64 userId) const;

  // One instrument of the user's day: a position held now, or one traded
  // today and no longer held (count 0), with what its day's result needs,
  // in the instrument's currency but for `hkdCost` and `hkdRate`.
  struct DayHolding {
    const Instrument* instrument = nullptr;
    QString currency;
    bool held = false;
    bool isLong = true;
    qint64 count = 0;           // shares held now
    qint64 beginCount = 0;      // held at the day's start
    double todaybuyvalue = 0;   // bought today net of sold
    double price = 0;           // now
    double lastprice = 0;       // the last close
    Cents cost = 0;             // what the shares held cost
    Cents hkdCost = 0;          // the same in HKD, `hkdTotalValue`
    double hkdRate = 1;         // HKD per unit, as the terminal values the position
  };
  QList<DayHolding> holdingsToday(qint64 userId, const QDateTime& now) const;
  // The unit-asset records of the user, one per currency of cash.
  Json assetRecords(qint64 userId);

  const Market& market_;
  Accounts& accounts_;
  TradeBook& book_;
  FundsApi& funds_;
  Uploads& uploads_;
  QList<AlgoOrder> algos_;
  qint64 nextAlgoId_ = 5001;
  qint64 sendingAlgo_ = 0;  // the algorithmic order placing a child order now
  struct Neighbour {
    qint64 orderNo = 0;
    qint64 algoId = 0;
    QString uploadId;
  };
  std::optional<Neighbour> neighbour_;
};

// The account currency that holds the cash of an instrument's currency.
QString cashCurrencyOf(const QString& instrumentCurrency);

}  // namespace sandbox
