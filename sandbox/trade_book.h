// The house's order book for the run: each user's orders, deals, positions
// and cash by currency. Orders arrive on the trade socket; the business API
// reads them back (order, deal, position and asset queries) and moves cash
// (withdrawals, deposits, exchanges). Everything a user asks about is looked
// up under that user's id only, so one user never sees or touches another's.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "market.h"
#include "money.h"

namespace sandbox {

// What changed, for the trade socket's pushes.
enum class BookChange {
  Order,     // an order was accepted, filled or cancelled (carries the order)
  Position,  // a position's quantity changed
  Asset,     // cash moved
};

struct BookOrder {
  qint64 orderNo = 0;       // unique for the run
  qint64 userId = 0;
  qint64 unitId = 0;        // the trading account's unit
  qint64 instrumentId = 0;  // `Instrument::id`
  QString stockCode;
  QString stockName;
  QString currency;         // of the instrument
  int direction = 1;        // 1 buy, 2 sell
  int priceType = 1;        // 1 limit, 2 market
  int orderType = 1;
  Milli price = 0;          // the limit price; the fill price for market orders
  qint64 quantity = 0;
  qint64 filledQuantity = 0;
  Cents filledAmount = 0;   // what the fills cost or brought
  Cents held = 0;           // the cash an open buy holds; released exactly when it closes
  qint64 cancelledQuantity = 0;
  // 1 accepted, 2 partly filled, 3 filled, 4 cancelled, 5 rejected
  int status = 1;
  QString memo;
  QDateTime createdAt;
  QDateTime lastFillAt;
};

struct BookDeal {
  qint64 dealNo = 0;
  qint64 orderNo = 0;
  qint64 userId = 0;
  qint64 instrumentId = 0;
  QString stockCode;
  QString stockName;
  QString currency;
  int direction = 1;
  Milli price = 0;
  qint64 quantity = 0;
  Cents amount = 0;  // paid (a buy) or received (a sell)
  QDateTime at;
};

struct BookPosition {
  qint64 instrumentId = 0;
  QString stockCode;
  QString stockName;
  QString currency;
  qint64 quantity = 0;   // negative for a short position
  qint64 available = 0;  // not held by open sell orders
  Cents cost = 0;        // what the shares held cost

  // The average cost per share, for a reply.
  double costPrice() const { return quantity != 0 ? double(cost) / 100.0 / double(quantity) : 0.0; }
};

// HKD per unit of the currency at which positions are booked at cost (HKD 1,
// USD 7.8, CNY and CNH 1.08).
double hkdRate(const QString& currency);
// What a position's shares cost in HKD (`hkdTotalValue` of the holdings),
// to the nearest cent: the asset figures and the seeded deposits count the
// very cents the holdings reply shows.
Cents hkdCostOf(const BookPosition& position);

struct BookCash {
  QString currency;     // "HKD", "CNH", "USD"
  Cents balance = 0;    // total cash
  Cents frozen = 0;     // held by open buy orders and pending withdrawals
};

// Refusal codes of `BookOutcome::errorCode`.
enum BookError {
  kBookUnknownInstrument = 2001,  // no such stock, or not a tradable stock
  kBookSuspended = 2002,          // the stock is suspended
  kBookBadQuantity = 2003,        // not a positive multiple of the lot
  kBookBadPrice = 2004,           // a limit price not positive and finite, above the market's highest, or off the stock's step
  kBookBadRequest = 2005,         // direction or price type out of range
  kBookNoQuote = 2006,            // no current price to trade at
  kBookNoCash = 2007,             // not enough available cash
  kBookNoShares = 2008,           // not enough available shares
  kBookUnknownOrder = 2009,       // no such order of this user
  kBookOrderClosed = 2010,        // the order is already filled or cancelled
  kBookUnknownAccount = 2011,     // the user has no trading account here, or not this unit
  kBookFrozenAccount = 2012,      // the user's account is frozen
};

struct BookOutcome {
  bool ok = false;
  int errorCode = 0;    // 0 accepted; otherwise the refusal's code
  QString message;      // the refusal's text (Chinese, as the house writes it)
  qint64 orderNo = 0;
};

class TradeBook {
 public:
  explicit TradeBook(Market& market);

  // Back to the seeded state (the demo user's account as on a fresh start).
  void reset();
  // Gives a user a believable starting account once: cash in HKD and CNH and
  // a few positions. Does nothing for a user that already has one.
  void seedUser(qint64 userId, qint64 unitId);

  // An order for `quantity` of the instrument. Limit buys at or above the
  // current price and limit sells at or below it fill at once at the current
  // price; others stay open until `matchOpenOrders()` finds them crossed.
  // Market orders fill at once. Refused: unknown instrument, quantity not a
  // positive multiple of the lot, a limit price the stock's price steps do
  // not allow (or above the market's highest), not enough cash or shares.
  // A limit buy holds limit x quantity from the moment it is accepted, also
  // when it fills at once for less: the cash it needs is judged at the limit.
  BookOutcome place(qint64 userId, qint64 unitId, qint64 instrumentId, int direction, int priceType, int orderType,
                    double price, qint64 quantity);
  // Cancels what is left of an open order of this user.
  BookOutcome cancel(qint64 userId, qint64 orderNo);
  // Fills open orders that the moving prices have crossed.
  void matchOpenOrders();

  // Cash moved by the funds screens; false (nothing moved) when the user
  // has too little available or the currency is unknown.
  bool adjustCash(qint64 userId, const QString& currency, Cents delta);
  bool freezeCash(qint64 userId, const QString& currency, Cents amount);
  bool unfreezeCash(qint64 userId, const QString& currency, Cents amount);

  // The user's records, newest order first.
  QList<BookOrder> orders(qint64 userId) const;
  std::optional<BookOrder> order(qint64 userId, qint64 orderNo) const;
  QList<BookDeal> deals(qint64 userId) const;
  QList<BookPosition> positions(qint64 userId) const;
  QList<BookCash> cash(qint64 userId) const;

  // Shares of a user's holding that sells may not use because they are
  // promised elsewhere (the unsent rest of running algorithmic sells); none
  // when unset.
  void setReservedShares(std::function<qint64(qint64 userId, qint64 instrumentId)> reserved);

  // Told of every change (the trade socket pushes it to the user's connections).
  void setListener(std::function<void(qint64 userId, BookChange change, const BookOrder* order)> listener);

  // Where current prices come from; by default the market's real-time quote
  // (the last price of `quoteAt` now). Tests put a price table in its place.
  // A price of 0 or less means "no price".
  void setPriceSource(std::function<double(const Instrument&)> source);
  // The current price of an instrument by the price source (0: none).
  double currentPrice(const Instrument& instrument) const;
  // The unit of the user's seeded account, if the user has one.
  std::optional<qint64> unitOf(qint64 userId) const;
  // The currency of the cash that pays for an instrument ("CNY" is held as "CNH").
  static QString cashCurrency(const QString& instrumentCurrency);

 private:
  struct Account {
    qint64 unitId = 0;
    QList<BookOrder> orders;                 // oldest first
    QList<BookDeal> deals;                   // oldest first
    QList<BookPosition> positions;           // in the order first held
    QList<BookCash> cash;                    // HKD, CNH, USD
  };

  Account* account(qint64 userId);
  const Account* account(qint64 userId) const;
  BookCash* cashOf(Account& account, const QString& currency);
  BookPosition* positionOf(Account& account, qint64 instrumentId);
  // Fills what is left of an open order at `price` and records the deal.
  void fill(qint64 userId, Account& account, BookOrder& order, Milli price);
  // The current price in thousandths (0: none).
  Milli currentMilli(const Instrument& instrument) const;
  void notify(qint64 userId, BookChange change, const BookOrder* order = nullptr);
  static BookOutcome refusal(int code, const QString& message);

  Market& market_;
  QHash<qint64, Account> accounts_;
  qint64 nextOrderNo_ = 70000001;
  qint64 nextDealNo_ = 90000001;
  std::function<void(qint64, BookChange, const BookOrder*)> listener_;
  std::function<double(const Instrument&)> priceSource_;
  std::function<qint64(qint64, qint64)> reservedShares_;
};

}  // namespace sandbox
