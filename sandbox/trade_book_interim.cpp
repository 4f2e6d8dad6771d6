// Interim order book until the real one lands: just enough of the contract
// in trade_book.h for the trade-information handlers and their tests. The
// header declares no state, so each book keeps its state in a side table.
#include <QDate>
#include <algorithm>
#include <cmath>

#include "price_model.h"
#include "trade_book.h"

namespace sandbox {

namespace {

// One user's whole account. Orders, deals and positions are appended and not erased until reset(),
// so a position sold down to nothing stays in its list with quantity 0.
struct UserBook {
  qint64 unitId = 0;
  QList<BookOrder> orders;  // oldest first
  QList<BookDeal> deals;
  QList<BookPosition> positions;
  QList<BookCash> cash;
};

// The state of one book. Order and deal numbers are shared by its users, so a number is unique
// within the book. The listener gets an order pointer for BookChange::Order and null for the other
// changes.
struct BookState {
  Market* market = nullptr;
  QHash<qint64, UserBook> users;
  qint64 nextOrderNo = 700001;
  qint64 nextDealNo = 900001;
  std::function<void(qint64, BookChange, const BookOrder*)> listener;
};

QHash<const TradeBook*, BookState>& states() {
  static QHash<const TradeBook*, BookState> table;
  return table;
}

// The book's address is the key, and operator[] creates an empty state on first use. Going through
// the table also gives const methods a mutable state, so they must take care not to change it.
BookState& stateOf(const TradeBook* book) { return states()[book]; }

// Picks the cash account a trade settles in: CNY shares are paid from CNH, USD shares from USD,
// and any other currency falls back to HKD.
QString cashCurrency(const QString& currency) {
  return currency == QLatin1String("CNY") ? QStringLiteral("CNH") : currency == QLatin1String("USD") ? QStringLiteral("USD") : QStringLiteral("HKD");
}

BookCash* cashOf(UserBook& user, const QString& currency) {
  for (BookCash& c : user.cash)
    if (c.currency == currency) return &c;
  return nullptr;
}

BookPosition* positionOf(UserBook& user, qint64 instrumentId) {
  for (BookPosition& p : user.positions)
    if (p.instrumentId == instrumentId) return &p;
  return nullptr;
}

// Books one execution: records the deal, updates the order, then moves cash and shares. The order
// must be the element stored in the user's list, since its totals and status are changed in place.
// Both callers pass the whole open quantity, which ends the order with status 3.
void fill(BookState& state, UserBook& user, BookOrder& order, double price, qint64 quantity, const QDateTime& now) {
  BookDeal deal;
  deal.dealNo = state.nextDealNo++;
  deal.orderNo = order.orderNo;
  deal.userId = order.userId;
  deal.instrumentId = order.instrumentId;
  deal.stockCode = order.stockCode;
  deal.stockName = order.stockName;
  deal.currency = order.currency;
  deal.direction = order.direction;
  deal.price = price;
  deal.quantity = quantity;
  deal.at = now;
  user.deals.append(deal);
  order.filledQuantity += quantity;
  order.filledAmount += price * double(quantity);
  order.lastFillAt = now;
  order.status = order.filledQuantity >= order.quantity ? 3 : 2;

  BookCash* cash = cashOf(user, cashCurrency(order.currency));
  const double value = price * double(quantity);
  BookPosition* position = positionOf(user, order.instrumentId);
  // A first purchase finds no position, so an empty one is added. The pointer is taken after the
  // append, because appending may move the list's elements.
  if (!position) {
    BookPosition fresh;
    fresh.instrumentId = order.instrumentId;
    fresh.stockCode = order.stockCode;
    fresh.stockName = order.stockName;
    fresh.currency = order.currency;
    user.positions.append(fresh);
    position = &user.positions.last();
  }
  if (order.direction == 1) {
    if (cash) {
      // The hold was made at the order's price but the payment is at the fill price. A bid for 100
      // at 10.00 filled at 9.80 releases 1000 and pays 980, leaving 20 free again. The clamp stops
      // rounding from driving the hold below zero.
      cash->frozen = std::max(0.0, cash->frozen - order.price * double(quantity));
      cash->balance -= value;
    }
    // The cost price is the average weighted by quantity: 200 held at 10 plus 100 bought at 13
    // gives (2000 + 1300) / 300 = 11.
    const double cost = position->costPrice * double(position->quantity) + value;
    position->quantity += quantity;
    position->available += quantity;
    position->costPrice = position->quantity != 0 ? cost / double(position->quantity) : 0;
  } else {
    if (cash) cash->balance += value;
    // Only the quantity falls here, as place() already took the shares out of the available count.
    // A sale leaves the average cost alone until nothing is held, so the next purchase starts a
    // new average.
    position->quantity -= quantity;
    if (position->quantity == 0) position->costPrice = 0;
  }
  // Sent last, so a listener that reads the book finds the deal, the cash and the position already
  // settled.
  if (state.listener) {
    state.listener(order.userId, BookChange::Order, &order);
    state.listener(order.userId, BookChange::Position, nullptr);
    state.listener(order.userId, BookChange::Asset, nullptr);
  }
}

}  // namespace

TradeBook::TradeBook(Market& market) { stateOf(this).market = &market; }

// The market and the listener stay in place; users are seeded afresh when they next appear.
void TradeBook::reset() {
  BookState& state = stateOf(this);
  state.users.clear();
  state.nextOrderNo = 700001;
  state.nextDealNo = 900001;
}

// Gives a new user starting cash and up to three holdings. A known user is left untouched, so
// place() can call this for each order, and the unit of the first call stands.
void TradeBook::seedUser(qint64 userId, qint64 unitId) {
  BookState& state = stateOf(this);
  if (state.users.contains(userId)) return;
  UserBook& user = state.users[userId];
  user.unitId = unitId;
  user.cash = {BookCash{QStringLiteral("HKD"), 1000000.0, 0}, BookCash{QStringLiteral("CNH"), 200000.0, 0},
               BookCash{QStringLiteral("USD"), 0.0, 0}};
  int taken = 0;
  for (const Instrument& instrument : state.market->instruments()) {
    if (taken == 3) break;
    if (instrument.kind != Kind::Stock || instrument.family != Family::HongKong || instrument.state != 1) continue;
    BookPosition position;
    position.instrumentId = instrument.id;
    position.stockCode = instrument.code;
    position.stockName = instrument.name;
    position.currency = instrument.currency;
    // The holdings are two, three and four lots: with a lot of 100 that is 200, 300 and 400
    // shares, all free to sell.
    position.quantity = position.available = instrument.lot * (2 + taken);
    position.costPrice = roundToTick(instrument, instrument.preClose * 0.97);
    user.positions.append(position);
    ++taken;
  }
}

// Checks, reserves, stores and then perhaps fills. Refusals happen before a number is taken or
// anything is held, so they leave no order behind. Direction 1 buys and any other value sells.
BookOutcome TradeBook::place(qint64 userId, qint64 unitId, qint64 instrumentId, int direction, int priceType,
                             int orderType, double price, qint64 quantity) {
  BookState& state = stateOf(this);
  seedUser(userId, unitId);
  UserBook& user = state.users[userId];
  const Instrument* instrument = state.market->byId(instrumentId);
  if (!instrument || instrument->kind != Kind::Stock) return {false, 1, QStringLiteral("证券不存在"), 0};
  if (quantity <= 0 || quantity % instrument->lot != 0) return {false, 2, QStringLiteral("委托数量必须为每手股数的整数倍"), 0};
  const QDateTime now = QDateTime::currentDateTime();
  const double last = quoteAt(*instrument, now).last;
  // A market order, or one without a positive price, is valued at the last price; that price is
  // also stored, so a later release matches the hold.
  if (priceType == 2 || price <= 0) price = last;
  BookCash* cash = cashOf(user, cashCurrency(instrument->currency));
  BookPosition* position = positionOf(user, instrumentId);
  if (direction == 1) {
    if (!cash || cash->balance - cash->frozen < price * double(quantity)) return {false, 3, QStringLiteral("可用资金不足"), 0};
  } else if (!position || position->available < quantity) {
    return {false, 4, QStringLiteral("可卖数量不足"), 0};
  }
  BookOrder order;
  order.orderNo = state.nextOrderNo++;
  order.userId = userId;
  order.unitId = unitId;
  order.instrumentId = instrumentId;
  order.stockCode = instrument->code;
  order.stockName = instrument->name;
  order.currency = instrument->currency;
  order.direction = direction;
  order.priceType = priceType;
  order.orderType = orderType;
  order.price = price;
  order.quantity = quantity;
  order.createdAt = now;
  if (direction == 1) cash->frozen += price * double(quantity);
  else position->available -= quantity;
  user.orders.append(order);
  BookOrder& placed = user.orders.last();
  // A limit buy crosses at or above the last price, a limit sell at or below it. The fill is at
  // the last price: a sell at 9.50 with the market at 10.00 gets 10.00.
  const bool crossed = priceType == 2 || (direction == 1 ? price >= last : price <= last);
  if (crossed) fill(state, user, placed, last, quantity, now);
  else if (state.listener) state.listener(userId, BookChange::Order, &placed);
  return {true, 0, QString(), placed.orderNo};
}

// Closes the unfilled part of an open order and gives back what place() reserved for it: cash at
// the order's price for a buy, available shares for a sell. An order already filled or cancelled
// is refused with code 5.
BookOutcome TradeBook::cancel(qint64 userId, qint64 orderNo) {
  BookState& state = stateOf(this);
  UserBook& user = state.users[userId];
  for (BookOrder& order : user.orders) {
    if (order.orderNo != orderNo) continue;
    if (order.status != 1 && order.status != 2) return {false, 5, QStringLiteral("委托已结束"), orderNo};
    const qint64 left = order.quantity - order.filledQuantity;
    order.cancelledQuantity = left;
    order.status = 4;
    if (order.direction == 1) {
      if (BookCash* cash = cashOf(user, cashCurrency(order.currency))) cash->frozen = std::max(0.0, cash->frozen - order.price * double(left));
    } else if (BookPosition* position = positionOf(user, order.instrumentId)) {
      position->available += left;
    }
    if (state.listener) state.listener(userId, BookChange::Order, &order);
    return {true, 0, QString(), orderNo};
  }
  return {false, 6, QStringLiteral("委托不存在"), 0};
}

// Tries the open orders of each user against current prices and fills the rest of those that
// cross. The listener runs inside these loops, so it must not add users or orders.
void TradeBook::matchOpenOrders() {
  BookState& state = stateOf(this);
  const QDateTime now = QDateTime::currentDateTime();
  for (UserBook& user : state.users) {
    for (BookOrder& order : user.orders) {
      if (order.status != 1 && order.status != 2) continue;
      const Instrument* instrument = state.market->byId(order.instrumentId);
      if (!instrument) continue;
      const double last = quoteAt(*instrument, now).last;
      if (order.direction == 1 ? order.price >= last : order.price <= last)
        fill(state, user, order, last, order.quantity - order.filledQuantity, now);
    }
  }
}

// Takes the cash currency itself, CNH rather than CNY. A withdrawal can't reach frozen money: with
// 1000 held and 300 frozen, -700 passes and -701 is refused.
bool TradeBook::adjustCash(qint64 userId, const QString& currency, double delta) {
  BookState& state = stateOf(this);
  if (!state.users.contains(userId)) return false;
  BookCash* cash = cashOf(state.users[userId], currency);
  if (!cash || cash->balance - cash->frozen + delta < 0) return false;
  cash->balance += delta;
  return true;
}

bool TradeBook::freezeCash(qint64 userId, const QString& currency, double amount) {
  BookState& state = stateOf(this);
  if (!state.users.contains(userId)) return false;
  BookCash* cash = cashOf(state.users[userId], currency);
  if (!cash || amount < 0 || cash->balance - cash->frozen < amount) return false;
  cash->frozen += amount;
  return true;
}

// The frozen total also contains the holds of open buy orders, so a caller must release no more
// than it froze itself.
bool TradeBook::unfreezeCash(qint64 userId, const QString& currency, double amount) {
  BookState& state = stateOf(this);
  if (!state.users.contains(userId)) return false;
  BookCash* cash = cashOf(state.users[userId], currency);
  if (!cash || amount < 0 || cash->frozen < amount) return false;
  cash->frozen -= amount;
  return true;
}

// Returns a copy, newest first. value() yields an empty book for an unknown user without inserting
// one.
QList<BookOrder> TradeBook::orders(qint64 userId) const {
  QList<BookOrder> result = stateOf(this).users.value(userId).orders;
  std::reverse(result.begin(), result.end());
  return result;
}

std::optional<BookOrder> TradeBook::order(qint64 userId, qint64 orderNo) const {
  for (const BookOrder& order : stateOf(this).users.value(userId).orders)
    if (order.orderNo == orderNo) return order;
  return std::nullopt;
}

QList<BookDeal> TradeBook::deals(qint64 userId) const {
  QList<BookDeal> result = stateOf(this).users.value(userId).deals;
  std::reverse(result.begin(), result.end());
  return result;
}

QList<BookPosition> TradeBook::positions(qint64 userId) const { return stateOf(this).users.value(userId).positions; }

QList<BookCash> TradeBook::cash(qint64 userId) const { return stateOf(this).users.value(userId).cash; }

// Replaces the earlier listener; an empty function turns notices off.
void TradeBook::setListener(std::function<void(qint64, BookChange, const BookOrder*)> listener) {
  stateOf(this).listener = std::move(listener);
}

}  // namespace sandbox
