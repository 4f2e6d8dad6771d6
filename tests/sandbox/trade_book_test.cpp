// The sandbox's order book: seeded accounts, fills and open orders against
// the current price, refusals, cancels, matching on price moves, cash
// movements, and one user never reaching another's orders.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "accounts.h"
#include "market.h"
#include "price_model.h"
#include "support/demo_account.h"
#include "trade_book.h"

namespace {

using namespace sandbox;

// The book is expected to give the demo user this unit without help from the fixture: after a bare
// reset it is there again, while the second user has to be seeded by hand.
constexpr qint64 kDemoUnit = testing_support::kDemoAccountNumber;
constexpr qint64 kOtherUser = 20002;
constexpr qint64 kOtherUnit = 88000002;

// One call of the book's listener, flattened to plain values so that a test can look at it after
// the order has moved on. Status 0 goes with order number 0; the statuses met in these tests are 1
// open, 3 filled and 4 cancelled.
struct Change {
  qint64 userId;
  BookChange change;
  qint64 orderNo;  // 0 without an order
  int status;
};

// Gives each test a fresh market, a book and a price table the test controls. Writing to prices_
// changes nothing in the book by itself; a test then calls matchOpenOrders to let open orders meet
// the new price.
class TradeBookTest : public ::testing::Test {
 protected:
  // The book is built on market_, so market_ has to be declared first: members are initialised in
  // declaration order, whatever this list says.
  TradeBookTest() : market_(7, 120), book_(market_) {
    // Only stocks get a price, and it is rounded to the stock's price step. Tests pass it back as
    // a limit, and a limit between two steps is refused.
    for (const Instrument& instrument : market_.instruments())
      if (instrument.kind == Kind::Stock) prices_.insert(instrument.id, roundToTick(instrument, instrument.preClose));
    // The table is read at each call, so a changed price counts from the next order or match on.
    // An instrument without an entry, such as an index, gets 0.
    book_.setPriceSource([this](const Instrument& instrument) { return prices_.value(instrument.id, 0); });
    // The order pointer is null for changes that concern no order, so it is tested before its
    // number and status are copied out.
    book_.setListener([this](qint64 userId, BookChange change, const BookOrder* order) {
      changes_.push_back({userId, change, order ? order->orderNo : 0, order ? order->status : 0});
    });
    // A second account, for the checks that one user cannot reach another's orders. The changes
    // are cleared afterwards so that a test counts only what it caused itself.
    book_.seedUser(kOtherUser, kOtherUnit);
    changes_.clear();
  }

  // A listed Hong Kong stock the demo user does not hold.
  const Instrument& unheld() const {
    // Returns the first match in market order, so the answer depends on the demo user's current
    // positions. Once that stock is bought, another call gives a different one; tests therefore
    // keep the reference they took before trading.
    for (const Instrument& instrument : market_.instruments()) {
      if (instrument.kind != Kind::Stock || instrument.family != Family::HongKong || instrument.state != 1) continue;
      bool held = false;
      for (const BookPosition& position : book_.positions(kDemoUserId)) held |= position.instrumentId == instrument.id;
      if (!held) return instrument;
    }
    // A reference has no empty value to return, so a market without such a stock ends the test
    // with an exception.
    throw std::runtime_error("no unheld stock");
  }
  // A copy, so it still shows the quantity and cost from before the test's trades. It needs a
  // non-empty list, which the seeded account provides.
  const BookPosition heldPosition() const { return book_.positions(kDemoUserId).first(); }
  // Only for ids the market knows: the lookup can give null, and the result is dereferenced
  // unchecked.
  const Instrument& instrumentOf(qint64 id) const { return *market_.byId(id); }
  // A limit price near `price` that the stock's price steps allow.
  double onStep(qint64 instrumentId, double price) const { return roundToTick(instrumentOf(instrumentId), price); }
  double cashOf(qint64 userId, const QString& currency, bool frozen = false) const {
    return centsToDouble(centsOf(userId, currency, frozen));
  }
  // Exact cents, for checks that allow no rounding. Frozen cash is a part of the balance and not
  // an addition to it, so what can be spent is balance minus frozen. The result is -1 when the
  // user has no such currency, which no check can mistake for an empty account.
  Cents centsOf(qint64 userId, const QString& currency, bool frozen = false) const {
    for (const BookCash& cash : book_.cash(userId))
      if (cash.currency == currency) return frozen ? cash.frozen : cash.balance;
    return -1;
  }
  // Empty when the user holds none of the stock, which is also how a position sold down to nothing
  // shows.
  std::optional<BookPosition> positionOf(qint64 userId, qint64 instrumentId) const {
    for (const BookPosition& position : book_.positions(userId))
      if (position.instrumentId == instrumentId) return position;
    return std::nullopt;
  }

  Market market_;
  TradeBook book_;
  // Current price by instrument id, the only source of prices the book has in these tests.
  QHash<qint64, double> prices_;
  // In the order the listener was called; some tests check that order.
  std::vector<Change> changes_;
};

TEST_F(TradeBookTest, SeededAccountIsBelievableAndResetBringsItBack) {
  const QList<BookCash> cash = book_.cash(kDemoUserId);
  ASSERT_GE(cash.size(), 2);
  EXPECT_EQ(cash[0].currency, "HKD");
  EXPECT_EQ(cash[1].currency, "CNH");
  for (const BookCash& entry : cash) {
    // The balance is in cents, so this asks for more than 100.00 of each currency.
    EXPECT_GT(entry.balance, 10000) << entry.currency.toStdString();
    EXPECT_EQ(entry.frozen, 0);
  }
  const QList<BookPosition> positions = book_.positions(kDemoUserId);
  ASSERT_GE(positions.size(), 3);
  QSet<QString> currencies;
  for (const BookPosition& position : positions) {
    const Instrument* instrument = market_.byId(position.instrumentId);
    ASSERT_NE(instrument, nullptr);
    EXPECT_EQ(instrument->kind, Kind::Stock);
    EXPECT_EQ(position.stockCode, instrument->code);
    EXPECT_EQ(position.quantity % instrument->lot, 0);
    EXPECT_GT(position.quantity, 0);
    // Nothing is on sale yet, so no shares are held back and the whole quantity can be sold.
    EXPECT_EQ(position.available, position.quantity);
    EXPECT_GT(position.costPrice(), instrument->preClose * 0.8);
    EXPECT_LT(position.costPrice(), instrument->preClose * 1.2);
    currencies.insert(position.currency);
  }
  EXPECT_TRUE(currencies.contains("HKD"));
  // Mainland positions are quoted in CNY although the cash that pays for them is kept as CNH; the
  // two codes are not interchangeable in lookups.
  EXPECT_TRUE(currencies.contains("CNY"));
  EXPECT_EQ(book_.unitOf(kDemoUserId), kDemoUnit);
  EXPECT_FALSE(book_.unitOf(55555).has_value());

  // Seeding again changes nothing; a reset forgets orders and other users.
  const BookOutcome bought = book_.place(kDemoUserId, kDemoUnit, unheld().id, 1, 2, 5, 0, unheld().lot);
  ASSERT_TRUE(bought.ok);
  // If seeding replaced an existing account, the order just placed would be gone and the count
  // below would be 0.
  book_.seedUser(kDemoUserId, kDemoUnit);
  EXPECT_EQ(book_.orders(kDemoUserId).size(), 1);
  book_.reset();
  EXPECT_TRUE(book_.orders(kDemoUserId).isEmpty());
  EXPECT_EQ(book_.positions(kDemoUserId).size(), positions.size());
  EXPECT_EQ(book_.cash(kDemoUserId)[0].balance, cash[0].balance);
  EXPECT_TRUE(book_.cash(kOtherUser).isEmpty());
}

// Runs one table of orders, each against a freshly reset book, and checks either that a refusal
// left no trace or that an accepted order moved exactly the cash and shares it should.
TEST_F(TradeBookTest, PlaceFillsOrLeavesOpenOrRefuses) {
  const Instrument& fresh = unheld();
  const BookPosition held = heldPosition();
  const Instrument& heldStock = instrumentOf(held.instrumentId);
  const double freshPrice = prices_.value(fresh.id);
  const double heldPrice = prices_.value(heldStock.id);
  const double freshBid = onStep(fresh.id, freshPrice * 0.9);
  // An index has no shares to trade; its id serves the case that a known but untradable instrument
  // is refused like an unknown one.
  const qint64 index = [&] {
    for (const Instrument& instrument : market_.instruments())
      if (instrument.kind == Kind::Index) return instrument.id;
    return qint64(0);
  }();

  // Direction is 1 for buy and 2 for sell; price type is 1 for limit and 2 for market. Market
  // orders pass 0 as price, which a limit order may not.
  struct Case {
    const char* name;
    qint64 userId, unitId, instrumentId;
    int direction, priceType;
    double price;
    qint64 quantity;
    int errorCode;  // 0: accepted
    int status;     // of the accepted order
  };
  // Each refusal case spoils one thing in an otherwise sound order. NaN has its own row because it
  // compares false with every number, so a test for "zero or below" alone would let it through.
  // The quantity beyond the cash is built to cost over 1e9: at a price of 50 and a lot of 100 it
  // is 200001 lots, or 1,000,005,000.
  const Case cases[] = {
      {"limit buy above the price fills", kDemoUserId, kDemoUnit, fresh.id, 1, 1, onStep(fresh.id, freshPrice * 1.05),
       fresh.lot * 2, 0, 3},
      {"limit buy at the price fills", kDemoUserId, kDemoUnit, fresh.id, 1, 1, freshPrice, fresh.lot, 0, 3},
      {"limit buy below the price stays open", kDemoUserId, kDemoUnit, fresh.id, 1, 1, freshBid, fresh.lot, 0, 1},
      {"market buy fills", kDemoUserId, kDemoUnit, fresh.id, 1, 2, 0, fresh.lot, 0, 3},
      {"unit given as the user id", kDemoUserId, kDemoUserId, fresh.id, 1, 2, 0, fresh.lot, 0, 3},
      {"limit sell below the price fills", kDemoUserId, kDemoUnit, heldStock.id, 2, 1, onStep(heldStock.id, heldPrice * 0.95),
       heldStock.lot, 0, 3},
      {"limit sell above the price stays open", kDemoUserId, kDemoUnit, heldStock.id, 2, 1,
       onStep(heldStock.id, heldPrice * 1.1), heldStock.lot, 0, 1},
      {"odd lot", kDemoUserId, kDemoUnit, fresh.id, 1, 1, freshPrice, fresh.lot + 1, kBookBadQuantity, 0},
      {"zero quantity", kDemoUserId, kDemoUnit, fresh.id, 1, 1, freshPrice, 0, kBookBadQuantity, 0},
      {"negative quantity", kDemoUserId, kDemoUnit, fresh.id, 1, 1, freshPrice, -fresh.lot, kBookBadQuantity, 0},
      {"limit price zero", kDemoUserId, kDemoUnit, fresh.id, 1, 1, 0, fresh.lot, kBookBadPrice, 0},
      {"limit price below zero", kDemoUserId, kDemoUnit, fresh.id, 1, 1, -freshBid, fresh.lot, kBookBadPrice, 0},
      {"limit price not a number", kDemoUserId, kDemoUnit, fresh.id, 1, 1, std::nan(""), fresh.lot, kBookBadPrice, 0},
      {"limit price infinite", kDemoUserId, kDemoUnit, fresh.id, 1, 1, HUGE_VAL, fresh.lot, kBookBadPrice, 0},
      {"limit price between two steps", kDemoUserId, kDemoUnit, fresh.id, 1, 1,
       freshBid + tickSize(fresh, freshBid) / 2, fresh.lot, kBookBadPrice, 0},
      {"limit price far above the market's highest", kDemoUserId, kDemoUnit, fresh.id, 1, 1, 1e20, fresh.lot,
       kBookBadPrice, 0},
      {"limit price a step above the market's highest", kDemoUserId, kDemoUnit, fresh.id, 1, 1,
       highestPrice(fresh) + 0.5, fresh.lot, kBookBadPrice, 0},
      {"limit buy at the highest price beyond the cash", kDemoUserId, kDemoUnit, fresh.id, 1, 1, highestPrice(fresh),
       fresh.lot * 10, kBookNoCash, 0},
      {"unknown stock", kDemoUserId, kDemoUnit, 424242, 1, 1, 10, 100, kBookUnknownInstrument, 0},
      {"an index is not tradable", kDemoUserId, kDemoUnit, index, 1, 2, 0, 100, kBookUnknownInstrument, 0},
      {"direction out of range", kDemoUserId, kDemoUnit, fresh.id, 3, 1, freshPrice, fresh.lot, kBookBadRequest, 0},
      {"price type out of range", kDemoUserId, kDemoUnit, fresh.id, 1, 7, freshPrice, fresh.lot, kBookBadRequest, 0},
      {"sell of a stock not held", kDemoUserId, kDemoUnit, fresh.id, 2, 2, 0, fresh.lot, kBookNoShares, 0},
      {"sell of more than held", kDemoUserId, kDemoUnit, heldStock.id, 2, 2, 0, held.quantity + heldStock.lot, kBookNoShares, 0},
      {"buy beyond the cash", kDemoUserId, kDemoUnit, fresh.id, 1, 2, 0, fresh.lot * qint64(1e9 / (freshPrice * fresh.lot) + 1),
       kBookNoCash, 0},
      {"another user's unit", kDemoUserId, kOtherUnit, fresh.id, 1, 2, 0, fresh.lot, kBookUnknownAccount, 0},
      {"a user without an account", 55555, 55555, fresh.id, 1, 2, 0, fresh.lot, kBookUnknownAccount, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases spend cash and shares, so each starts over. The reset also drops the second
    // user, who must be seeded again or the case with another user's unit would only test a unit
    // that nobody has.
    book_.reset();
    book_.seedUser(kOtherUser, kOtherUnit);
    changes_.clear();
    const double hkdBefore = cashOf(kDemoUserId, "HKD");
    const BookOutcome outcome = book_.place(c.userId, c.unitId, c.instrumentId, c.direction, c.priceType, 5, c.price, c.quantity);
    EXPECT_EQ(outcome.ok, c.errorCode == 0);
    EXPECT_EQ(outcome.errorCode, c.errorCode);
    // A refused order has no record to look up, so the case ends here after checking that cash,
    // orders and listener stayed untouched.
    if (c.errorCode != 0) {
      EXPECT_FALSE(outcome.message.isEmpty());
      EXPECT_TRUE(changes_.empty()) << "a refusal changes nothing";
      EXPECT_TRUE(book_.orders(kDemoUserId).isEmpty());
      EXPECT_EQ(cashOf(kDemoUserId, "HKD"), hkdBefore);
      continue;
    }
    const std::optional<BookOrder> order = book_.order(c.userId, outcome.orderNo);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->status, c.status);
    EXPECT_EQ(order->quantity, c.quantity);
    // Holds also for the case that passed the user id as unit: the order records the real unit.
    EXPECT_EQ(order->unitId, kDemoUnit);
    ASSERT_FALSE(changes_.empty());
    EXPECT_EQ(changes_.front().change, BookChange::Order);
    EXPECT_EQ(changes_.front().orderNo, outcome.orderNo);
    // The first report already carries the final status, so an order that fills at once is not
    // announced as open beforehand.
    EXPECT_EQ(changes_.front().status, c.status);
    const double current = prices_.value(c.instrumentId);
    if (c.status == 3) {
      // Fills happen at the current price, whatever the limit.
      EXPECT_EQ(order->filledQuantity, c.quantity);
      // The amount is kept in whole cents, so it may differ from the product in doubles by a
      // rounding.
      EXPECT_NEAR(centsToDouble(order->filledAmount), current * double(c.quantity), 0.01);
      ASSERT_EQ(book_.deals(kDemoUserId).size(), 1);
      EXPECT_DOUBLE_EQ(milliToDouble(book_.deals(kDemoUserId)[0].price), current);
      EXPECT_EQ(book_.deals(kDemoUserId)[0].amount, order->filledAmount);
      // A buy takes the filled amount out of the cash and a sell brings it in.
      const double sign = c.direction == 1 ? -1 : 1;
      EXPECT_NEAR(cashOf(kDemoUserId, "HKD"), hkdBefore + sign * centsToDouble(order->filledAmount), 0.001);
      // A filled order leaves nothing frozen, even a buy whose limit lay above the price paid.
      EXPECT_EQ(cashOf(kDemoUserId, "HKD", true), 0);
    } else {
      EXPECT_EQ(order->filledQuantity, 0);
      EXPECT_TRUE(book_.deals(kDemoUserId).isEmpty());
      EXPECT_EQ(cashOf(kDemoUserId, "HKD"), hkdBefore);
      // An open buy freezes cash at its own limit, not at the current price, and leaves the
      // balance as it was. An open sell freezes no cash but takes its shares out of the available
      // quantity.
      if (c.direction == 1) {
        EXPECT_NEAR(cashOf(kDemoUserId, "HKD", true), c.price * double(c.quantity), 0.011);
      } else {
        EXPECT_EQ(positionOf(kDemoUserId, c.instrumentId)->available, held.quantity - c.quantity);
      }
    }
  }
}

// The position stores its total cost, and the price per share is derived from it. For example, 200
// shares that cost 10,000.00 plus 100 bought at 56 give 15,600.00 over 300 shares, an average of
// 52.
TEST_F(TradeBookTest, BuyingAddsToThePositionAtTheAverageCostAndSellingAllRemovesIt) {
  const BookPosition held = heldPosition();
  const Instrument& stock = instrumentOf(held.instrumentId);
  const double price = prices_.value(stock.id);
  ASSERT_TRUE(book_.place(kDemoUserId, kDemoUnit, stock.id, 1, 2, 5, 0, stock.lot).ok);
  const BookPosition after = *positionOf(kDemoUserId, stock.id);
  EXPECT_EQ(after.quantity, held.quantity + stock.lot);
  EXPECT_NEAR(centsToDouble(after.cost), centsToDouble(held.cost) + price * double(stock.lot), 0.01);
  EXPECT_NEAR(after.costPrice(), centsToDouble(after.cost) / double(after.quantity), 1e-9);

  // Sells the quantity after the purchase, not the seeded one; otherwise one lot would remain and
  // the position with it.
  ASSERT_TRUE(book_.place(kDemoUserId, kDemoUnit, stock.id, 2, 2, 9, 0, after.quantity).ok);
  EXPECT_FALSE(positionOf(kDemoUserId, stock.id).has_value());
}

TEST_F(TradeBookTest, CancelReleasesWhatTheOpenOrderHeld) {
  const Instrument& fresh = unheld();
  const BookPosition held = heldPosition();
  const double freshPrice = prices_.value(fresh.id);
  // Both limits lie away from the price, the bid 10% below and the offer 20% above, so both orders
  // stay open: one holds cash, the other every share of the position.
  const BookOutcome buy = book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, onStep(fresh.id, freshPrice * 0.9), fresh.lot * 3);
  const BookOutcome sell = book_.place(kDemoUserId, kDemoUnit, held.instrumentId, 2, 1, 5,
                                       onStep(held.instrumentId, prices_.value(held.instrumentId) * 1.2), held.quantity);
  ASSERT_TRUE(buy.ok);
  ASSERT_TRUE(sell.ok);
  EXPECT_GT(cashOf(kDemoUserId, "HKD", true), 0);
  EXPECT_EQ(positionOf(kDemoUserId, held.instrumentId)->available, 0);
  // The shares held by the open sell cannot be sold twice.
  EXPECT_EQ(book_.place(kDemoUserId, kDemoUnit, held.instrumentId, 2, 2, 5, 0, instrumentOf(held.instrumentId).lot).errorCode,
            kBookNoShares);

  // Another user cannot cancel them, and learns nothing of them.
  changes_.clear();
  const BookOutcome foreign = book_.cancel(kOtherUser, buy.orderNo);
  EXPECT_FALSE(foreign.ok);
  // The same code as for an order number that does not exist, so the answer does not reveal that
  // the order is there.
  EXPECT_EQ(foreign.errorCode, kBookUnknownOrder);
  EXPECT_FALSE(book_.order(kOtherUser, buy.orderNo).has_value());
  EXPECT_EQ(book_.order(kDemoUserId, buy.orderNo)->status, 1);
  EXPECT_TRUE(changes_.empty());

  ASSERT_TRUE(book_.cancel(kDemoUserId, buy.orderNo).ok);
  ASSERT_TRUE(book_.cancel(kDemoUserId, sell.orderNo).ok);
  EXPECT_NEAR(cashOf(kDemoUserId, "HKD", true), 0, 0.001);
  EXPECT_EQ(positionOf(kDemoUserId, held.instrumentId)->available, held.quantity);
  const BookOrder cancelled = *book_.order(kDemoUserId, buy.orderNo);
  EXPECT_EQ(cancelled.status, 4);
  EXPECT_EQ(cancelled.cancelledQuantity, fresh.lot * 3);
  // Two reports for each cancel, the order first and then what it released: cash for the buy,
  // shares for the sell. The refused attempt of the other user added none, so the count starts at
  // the demo user's own cancels.
  ASSERT_EQ(changes_.size(), 4u);
  EXPECT_EQ(changes_[0].change, BookChange::Order);
  EXPECT_EQ(changes_[0].status, 4);
  EXPECT_EQ(changes_[1].change, BookChange::Asset);
  EXPECT_EQ(changes_[3].change, BookChange::Position);

  // A closed order cannot be cancelled again; an unknown one is not found.
  EXPECT_EQ(book_.cancel(kDemoUserId, buy.orderNo).errorCode, kBookOrderClosed);
  // A market order fills at once, which closes it just as a cancel does.
  const BookOutcome filled = book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 2, 5, 0, fresh.lot);
  EXPECT_EQ(book_.cancel(kDemoUserId, filled.orderNo).errorCode, kBookOrderClosed);
  EXPECT_EQ(book_.cancel(kDemoUserId, 1).errorCode, kBookUnknownOrder);
}

// An absurd limit once filled at the current price and then released
// limit x quantity in doubles, taking the cash another open buy held with it:
// that cash could be spent twice.
TEST_F(TradeBookTest, ABuyHoldsItsLimitSoNoOrderReleasesAnothersCashAndNoCashIsSpentTwice) {
  const Instrument& fresh = unheld();
  const double price = prices_.value(fresh.id);
  const double bid = onStep(fresh.id, price * 0.9);
  const BookOutcome open = book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, bid, fresh.lot * 2);
  ASSERT_TRUE(open.ok);
  const Cents heldByOpen = centsOf(kDemoUserId, "HKD", true);
  ASSERT_GT(heldByOpen, 0);
  // This is the only open order, so its own hold and the account's frozen cash must be the same
  // figure.
  EXPECT_EQ(book_.order(kDemoUserId, open.orderNo)->held, heldByOpen);
  const Cents balance = centsOf(kDemoUserId, "HKD");
  // Everything below is measured against this: the cash a new order may use without touching the
  // open bid's.
  const Cents available = balance - heldByOpen;
  // As many lots as the cash left pays for at the current price.
  const Cents perLot = std::llround(price * double(fresh.lot) * 100);
  // Whole lots only, rounded down. With a price of 50 and a lot of 100 a lot costs 500,000 cents,
  // so 1,230,000 available cents pay for 2 lots and leave 230,000.
  const qint64 lots = available / perLot;
  ASSERT_GT(lots, 1);

  struct Attempt {
    const char* name;
    double limit;
    qint64 quantity;
    int errorCode;
  };
  // The second attempt asks for a quantity the cash covers at the current price but not at its
  // limit. It must be refused, because a buy has to be able to hold limit times quantity.
  const Attempt attempts[] = {
      {"an absurd limit", 1e20, fresh.lot, kBookBadPrice},
      {"the highest price, judged at the limit", highestPrice(fresh), lots * fresh.lot, kBookNoCash},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.name);
    EXPECT_EQ(book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, attempt.limit, attempt.quantity).errorCode,
              attempt.errorCode);
    EXPECT_EQ(centsOf(kDemoUserId, "HKD", true), heldByOpen) << "the open bid still holds its cash";
    EXPECT_EQ(centsOf(kDemoUserId, "HKD"), balance);
  }

  // A buy above the market fills at the market and releases exactly what it
  // held; the open bid's cash stays held.
  const BookOutcome spent = book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, price, lots * fresh.lot);
  ASSERT_TRUE(spent.ok) << spent.message.toStdString();
  EXPECT_EQ(book_.order(kDemoUserId, spent.orderNo)->status, 3);
  EXPECT_EQ(book_.order(kDemoUserId, spent.orderNo)->held, 0);
  EXPECT_EQ(centsOf(kDemoUserId, "HKD", true), heldByOpen);
  // Compared in exact cents, so even a one-cent slip between what was held, paid and released
  // would show.
  EXPECT_EQ(centsOf(kDemoUserId, "HKD"), balance - lots * perLot);
  // What is left is less than a lot: the held cash cannot pay for another.
  EXPECT_EQ(book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, price, fresh.lot).errorCode, kBookNoCash);

  // The open bid fills when the price comes down to it and pays from its hold.
  prices_[fresh.id] = bid;
  // The price now equals the bid, so the fill costs exactly what was held and the balance falls by
  // that amount, with nothing to give back.
  book_.matchOpenOrders();
  EXPECT_EQ(book_.order(kDemoUserId, open.orderNo)->status, 3);
  EXPECT_EQ(centsOf(kDemoUserId, "HKD", true), 0);
  EXPECT_EQ(centsOf(kDemoUserId, "HKD"), balance - lots * perLot - heldByOpen);
  EXPECT_GE(centsOf(kDemoUserId, "HKD"), 0);
}

// From a start of 100 the bids stand at 97, 80 and, for the other user, 97. A fall to 95 crosses
// the two at 97 and leaves the one at 80 open.
TEST_F(TradeBookTest, MovingPricesFillTheCrossedOpenOrdersOnly) {
  const Instrument& fresh = unheld();
  const double start = prices_.value(fresh.id);
  const double farBid = onStep(fresh.id, start * 0.80);
  const BookOutcome near = book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, onStep(fresh.id, start * 0.97), fresh.lot);
  const BookOutcome far = book_.place(kDemoUserId, kDemoUnit, fresh.id, 1, 1, 5, farBid, fresh.lot);
  const BookOutcome other = book_.place(kOtherUser, kOtherUnit, fresh.id, 1, 1, 5, onStep(fresh.id, start * 0.97), fresh.lot);
  ASSERT_TRUE(near.ok && far.ok && other.ok);

  // Matching without a price move must leave the bids alone; a fill here would mean they are not
  // compared with the current price.
  book_.matchOpenOrders();
  EXPECT_EQ(book_.order(kDemoUserId, near.orderNo)->status, 1) << "nothing moved yet";

  const double moved = onStep(fresh.id, start * 0.95);
  prices_[fresh.id] = moved;
  changes_.clear();
  book_.matchOpenOrders();
  const BookOrder nearAfter = *book_.order(kDemoUserId, near.orderNo);
  EXPECT_EQ(nearAfter.status, 3);
  EXPECT_DOUBLE_EQ(milliToDouble(book_.deals(kDemoUserId)[0].price), moved) << "filled at the moved price";
  EXPECT_EQ(book_.order(kDemoUserId, far.orderNo)->status, 1);
  // One matching run serves all users, not just the one whose orders come first.
  EXPECT_EQ(book_.order(kOtherUser, other.orderNo)->status, 3);
  // The far order still holds its cash; the filled one no longer does.
  EXPECT_NEAR(cashOf(kDemoUserId, "HKD", true), farBid * fresh.lot, 0.011);
  int orderPushes = 0;
  // Fills also report cash and positions, so only the order reports are counted: one for each of
  // the two filled bids.
  for (const Change& change : changes_) orderPushes += change.change == BookChange::Order;
  EXPECT_EQ(orderPushes, 2);
}

// The steps share one account and build on each other, so their order matters. After the deposit
// and the freeze exactly 1000.00 is available, which is why taking or freezing one cent more fails
// and withdrawing that sum works.
TEST_F(TradeBookTest, CashMovesOnlyWithinWhatIsAvailable) {
  const Cents hkd = centsOf(kDemoUserId, "HKD");
  struct Step {
    const char* name;
    std::function<bool()> act;
    bool ok;
    Cents balance, frozen;  // HKD afterwards
  };
  // The amounts are cents, with the digit separator standing where the decimal point would be. The
  // lambdas run only in the loop below, not while the table is built.
  const Step steps[] = {
      {"deposit", [&] { return book_.adjustCash(kDemoUserId, "HKD", 1000'00); }, true, hkd + 1000'00, 0},
      {"freeze", [&] { return book_.freezeCash(kDemoUserId, "HKD", hkd); }, true, hkd + 1000'00, hkd},
      {"withdraw more than available", [&] { return book_.adjustCash(kDemoUserId, "HKD", -1000'01); }, false, hkd + 1000'00, hkd},
      {"freeze more than available", [&] { return book_.freezeCash(kDemoUserId, "HKD", 1000'01); }, false, hkd + 1000'00, hkd},
      {"withdraw what is available", [&] { return book_.adjustCash(kDemoUserId, "HKD", -1000'00); }, true, hkd, hkd},
      {"unfreeze more than frozen", [&] { return book_.unfreezeCash(kDemoUserId, "HKD", hkd + 1); }, false, hkd, hkd},
      {"unfreeze", [&] { return book_.unfreezeCash(kDemoUserId, "HKD", hkd); }, true, hkd, 0},
      {"unknown currency", [&] { return book_.adjustCash(kDemoUserId, "EUR", 10); }, false, hkd, 0},
      {"negative freeze", [&] { return book_.freezeCash(kDemoUserId, "HKD", -5); }, false, hkd, 0},
      {"user without an account", [&] { return book_.adjustCash(55555, "HKD", 10); }, false, hkd, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    changes_.clear();
    EXPECT_EQ(step.act(), step.ok);
    EXPECT_EQ(centsOf(kDemoUserId, "HKD"), step.balance);
    EXPECT_EQ(centsOf(kDemoUserId, "HKD", true), step.frozen);
    // A movement that succeeds is reported once, and a refused one not at all.
    EXPECT_EQ(changes_.size(), step.ok ? 1u : 0u);
    if (step.ok) {
      EXPECT_EQ(changes_[0].change, BookChange::Asset);
    }
  }
}

TEST_F(TradeBookTest, RecordsComeNewestFirstAndChinaStocksPayInCnh) {
  const Instrument* china = nullptr;
  // Whether the demo user already holds this stock does not matter here, since only cash and
  // records are checked.
  for (const Instrument& instrument : market_.instruments())
    if (instrument.kind == Kind::Stock && instrument.family == Family::China && instrument.state == 1) {
      china = &instrument;
      break;
    }
  ASSERT_NE(china, nullptr);
  const double cnh = cashOf(kDemoUserId, "CNH");
  const BookOutcome first = book_.place(kDemoUserId, kDemoUnit, china->id, 1, 2, 5, 0, china->lot);
  const BookOutcome second = book_.place(kDemoUserId, kDemoUnit, china->id, 1, 2, 5, 0, china->lot);
  ASSERT_TRUE(first.ok && second.ok);
  EXPECT_GT(second.orderNo, first.orderNo);
  EXPECT_EQ(book_.orders(kDemoUserId)[0].orderNo, second.orderNo);
  EXPECT_EQ(book_.deals(kDemoUserId)[0].orderNo, second.orderNo);
  // Each fill is rounded to whole cents on its own, so the rounding comes before the doubling. The
  // cash is looked up as CNH, while the order below carries CNY.
  EXPECT_NEAR(cashOf(kDemoUserId, "CNH"), cnh - 2 * std::round(prices_.value(china->id) * china->lot * 100) / 100, 0.011);
  EXPECT_EQ(book_.orders(kDemoUserId)[0].currency, "CNY");
  EXPECT_TRUE(book_.orders(kOtherUser).isEmpty());
}

}  // namespace
