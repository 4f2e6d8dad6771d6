/*
 * Keeps a simulated trading account for each user and runs orders against it. `place()` checks an
 * order, sets aside the cash or shares it needs, and either fills it at once or leaves it open for
 * `matchOpenOrders()` or `cancel()`. Both ways of filling end in `fill()`, which settles cash,
 * position, order and deal together. Cash is counted in cents and prices in thousandths, so what
 * was held can be released exactly. The listener is called after the change is booked, so it can
 * read the new state back.
 */
#include "trade_book.h"

#include <algorithm>
#include <cmath>

#include "accounts.h"
#include "price_model.h"
#include "rng.h"

namespace sandbox {

namespace {

constexpr int kBuy = 1;
constexpr int kSell = 2;
constexpr int kLimit = 1;
constexpr int kMarket = 2;

enum OrderStatus { kAccepted = 1, kPartlyFilled = 2, kFilled = 3, kCancelled = 4 };

// Only orders in these two states may be filled or cancelled; both paths test this first, so a
// hold is released once.
bool isOpen(const BookOrder& order) { return order.status == kAccepted || order.status == kPartlyFilled; }

qint64 remainingOf(const BookOrder& order) {
  return order.quantity - order.filledQuantity - order.cancelledQuantity;
}

// The trading account unit of the demo user.
constexpr qint64 kDemoUnitId = 88000001;

}  // namespace

// The default price source asks for a fresh quote at each call, so prices move with the clock.
TradeBook::TradeBook(Market& market) : market_(market) {
  priceSource_ = [](const Instrument& instrument) { return quoteAt(instrument, QDateTime::currentDateTime()).last; };
  reset();
}

// Drops every account, also those seeded for other users, and tells no listener. The listener,
// price source and share reservation stay in place.
void TradeBook::reset() {
  accounts_.clear();
  // Order and deal numbers keep counting: a number seen before a reset never
  // names another order after it.
  seedUser(kDemoUserId, kDemoUnitId);
}

// Any other currency counts one to one, as HKD does.
double hkdRate(const QString& currency) {
  if (currency == QLatin1String("USD")) return 7.8;
  if (currency == QLatin1String("CNY") || currency == QLatin1String("CNH")) return 1.08;
  return 1.0;
}

// The sign is dropped, so a short position counts with a positive cost. A cost of 10000 cents in
// USD is 100.00, times 7.8 gives 780.00 HKD.
Cents hkdCostOf(const BookPosition& position) {
  return centsNear(std::abs(double(position.cost)) / 100.0 * hkdRate(position.currency));
}

// Accounts are seeded with CNH but no CNY, so each cash look-up for an order must pass through
// here; a plain "CNY" would find no cash entry.
QString TradeBook::cashCurrency(const QString& instrumentCurrency) {
  if (instrumentCurrency == QLatin1String("CNY")) return QStringLiteral("CNH");
  return instrumentCurrency;
}

void TradeBook::seedUser(qint64 userId, qint64 unitId) {
  if (accounts_.contains(userId)) return;
  // The seed depends on the user id and a constant only, so a reset brings back the same draws for
  // a user. Adding or moving a draw below changes all that follow it.
  Rng rng(Rng::mix({std::uint64_t(userId), 0x7EADB00Cull}));
  Account account;
  account.unitId = unitId;
  account.cash = {
      {QStringLiteral("HKD"), centsNear(rng.uniform(600000, 1200000)), 0},
      {QStringLiteral("CNH"), centsNear(rng.uniform(200000, 500000)), 0},
      {QStringLiteral("USD"), centsNear(rng.uniform(15000, 40000)), 0},
  };

  // A few holdings among the better-known (first listed) stocks of each
  // market, bought some time ago at a cost near yesterday's close.
  const std::vector<Instrument>& instruments = market_.instruments();
  const std::pair<Family, int> holdings[] = {{Family::HongKong, 3}, {Family::China, 2}, {Family::Us, 1}};
  for (const auto& [family, count] : holdings) {
    QList<const Instrument*> candidates;
    for (const Instrument& instrument : instruments) {
      if (instrument.kind == Kind::Stock && instrument.family == family && instrument.state == 1 &&
          instrument.preClose > 0)
        candidates.append(&instrument);
      if (candidates.size() == 60) break;
    }
    for (int i = 0; i < count && !candidates.isEmpty(); ++i) {
      // Taking the chosen stock out of the candidates keeps a user from getting two positions in
      // one instrument, which `positionOf()` relies on, since it returns the first match.
      const Instrument* instrument = candidates.takeAt(int(rng.between(0, candidates.size() - 1)));
      const double cost = roundToTick(*instrument, instrument->preClose * rng.uniform(0.85, 1.12));
      // A skipped stock still uses up its turn, so a user may get fewer holdings than the counts
      // above.
      if (cost <= 0) continue;
      // Worth roughly 30,000 to 150,000 of its currency, in whole lots.
      const double target = rng.uniform(30000, 150000);
      // With a target of 50,000, a cost of 12.50 and a lot of 400, one lot costs 5,000 and the
      // user gets 10 lots, or 4,000 shares. A single lot dearer than the target is still given
      // once.
      const qint64 lots = std::max<qint64>(1, qint64(target / (cost * instrument->lot)));
      BookPosition position;
      position.instrumentId = instrument->id;
      position.stockCode = instrument->code;
      position.stockName = instrument->name;
      position.currency = instrument->currency;
      position.quantity = position.available = lots * instrument->lot;
      position.cost = costUp(milliNear(cost), position.quantity).value_or(0);
      account.positions.append(position);
    }
  }
  accounts_.insert(userId, account);
}

// The pointer leads into `accounts_`, so it must not be kept past a `reset()`, which empties that
// table.
TradeBook::Account* TradeBook::account(qint64 userId) {
  const auto it = accounts_.find(userId);
  return it == accounts_.end() ? nullptr : &*it;
}

const TradeBook::Account* TradeBook::account(qint64 userId) const {
  const auto it = accounts_.constFind(userId);
  return it == accounts_.constEnd() ? nullptr : &*it;
}

// Gives null for a currency the account does not hold; the cash checks treat that like too little
// money.
BookCash* TradeBook::cashOf(Account& account, const QString& currency) {
  for (BookCash& cash : account.cash)
    if (cash.currency == currency) return &cash;
  return nullptr;
}

BookPosition* TradeBook::positionOf(Account& account, qint64 instrumentId) {
  for (BookPosition& position : account.positions)
    if (position.instrumentId == instrumentId) return &position;
  return nullptr;
}

BookOutcome TradeBook::refusal(int code, const QString& message) {
  BookOutcome outcome;
  outcome.errorCode = code;
  outcome.message = message;
  return outcome;
}

void TradeBook::notify(qint64 userId, BookChange change, const BookOrder* order) {
  if (listener_) listener_(userId, change, order);
}

void TradeBook::setListener(std::function<void(qint64, BookChange, const BookOrder*)> listener) {
  listener_ = std::move(listener);
}

void TradeBook::setReservedShares(std::function<qint64(qint64, qint64)> reserved) {
  reservedShares_ = std::move(reserved);
}

void TradeBook::setPriceSource(std::function<double(const Instrument&)> source) { priceSource_ = std::move(source); }

// An unset source, a price of 0 or less and a NaN all come out as 0, because the comparison fails
// for each.
double TradeBook::currentPrice(const Instrument& instrument) const {
  const double price = priceSource_ ? priceSource_(instrument) : 0;
  return price > 0 ? price : 0;
}

Milli TradeBook::currentMilli(const Instrument& instrument) const {
  const double price = currentPrice(instrument);
  // A price beyond the market's highest is no price to trade at.
  return price > 0 && price <= highestPrice(instrument) ? milliNear(price) : 0;
}

std::optional<qint64> TradeBook::unitOf(qint64 userId) const {
  const Account* found = account(userId);
  if (!found) return std::nullopt;
  return found->unitId;
}

// The checks run from account to instrument to price to funds, and the first that fails decides
// the code. Nothing is changed and no order number is used until all have passed, so a refusal
// needs no undoing.
BookOutcome TradeBook::place(qint64 userId, qint64 unitId, qint64 instrumentId, int direction, int priceType,
                             int orderType, double price, qint64 quantity) {
  Account* owner = account(userId);
  // The user id is accepted in place of the unit id; the order records the account's own unit in
  // either case.
  if (!owner || (unitId != owner->unitId && unitId != userId))
    return refusal(kBookUnknownAccount, QStringLiteral("交易账户不存在"));
  if ((direction != kBuy && direction != kSell) || (priceType != kLimit && priceType != kMarket))
    return refusal(kBookBadRequest, QStringLiteral("委托参数错误"));
  const Instrument* instrument = market_.byId(instrumentId);
  if (!instrument || instrument->kind != Kind::Stock) return refusal(kBookUnknownInstrument, QStringLiteral("股票不存在"));
  if (instrument->state != 1) return refusal(kBookSuspended, QStringLiteral("该股票已停牌，暂不能交易"));
  // At least 1, so the remainder below never divides by zero.
  const int lot = std::max(1, instrument->lot);
  if (quantity <= 0 || quantity % lot != 0)
    return refusal(kBookBadQuantity, QStringLiteral("委托数量须为每手股数（%1）的整数倍").arg(lot));
  // From here on the price is exact: a limit that passed its checks has at
  // most three decimals and lies below the market's highest price.
  Milli limit = 0;
  if (priceType == kLimit) {
    const QString fault = limitPriceFault(*instrument, price);
    if (!fault.isEmpty()) return refusal(kBookBadPrice, fault);
    limit = milliNear(price);
  }
  // A current price is required even for a limit order that would only wait.
  const Milli current = currentMilli(*instrument);
  if (current <= 0) return refusal(kBookNoQuote, QStringLiteral("暂无行情，不能交易"));

  // A market order takes the current price as its own, so its hold is worked out at the very price
  // it fills at.
  const Milli orderPrice = priceType == kMarket ? current : limit;
  // With the price at 10.000, a buy limited to 10.050 fills at once, while a sell limited to
  // 10.050 waits. An equal price fills on both sides.
  const bool fillsNow = priceType == kMarket || (direction == kBuy ? limit >= current : limit <= current);
  const QString currency = cashCurrency(instrument->currency);
  BookCash* cash = cashOf(*owner, currency);
  Cents held = 0;
  if (direction == kBuy) {
    // A buy holds what it may cost at its limit, whether it fills now or
    // later; its fill pays no more than that and releases exactly it.
    const std::optional<Cents> needed = costUp(orderPrice, quantity);
    // Available cash is the balance less what is frozen. An order whose cost cannot be worked out
    // (`needed` is empty) is refused in the same way.
    if (!cash || !needed || cash->balance - cash->frozen < *needed)
      return refusal(kBookNoCash, QStringLiteral("可用资金不足"));
    held = *needed;
  } else {
    const BookPosition* position = positionOf(*owner, instrumentId);
    // Reserved shares are only subtracted for this check and are not booked: with 1,000 available
    // and 300 reserved, at most 700 can be sold.
    const qint64 reserved = reservedShares_ ? reservedShares_(userId, instrumentId) : 0;
    if (!position || position->available - reserved < quantity)
      return refusal(kBookNoShares, QStringLiteral("可卖数量不足"));
  }

  BookOrder order;
  order.orderNo = nextOrderNo_++;
  order.userId = userId;
  order.unitId = owner->unitId;
  order.instrumentId = instrumentId;
  order.stockCode = instrument->code;
  order.stockName = instrument->name;
  order.currency = instrument->currency;
  order.direction = direction;
  order.priceType = priceType;
  order.orderType = orderType;
  order.price = orderPrice;
  order.quantity = quantity;
  order.held = held;
  order.status = kAccepted;
  order.createdAt = QDateTime::currentDateTime();
  // The hold is booked before any fill, also for an order that fills at once, because `fill()`
  // releases the held cash and expects sold shares to have left `available` already.
  if (direction == kBuy)
    cash->frozen += held;
  else
    positionOf(*owner, instrumentId)->available -= quantity;
  owner->orders.append(order);
  // `fill()` must change the order stored in the account, not the local copy it was appended from.
  BookOrder& placed = owner->orders.last();

  BookOutcome outcome;
  outcome.ok = true;
  outcome.orderNo = placed.orderNo;
  if (fillsNow) {
    fill(userId, *owner, placed, current);
    return outcome;
  }
  // The listener gets the address of a copy, which stays valid if it places another order and the
  // list of orders moves in memory.
  const BookOrder snapshot = placed;
  notify(userId, BookChange::Order, &snapshot);
  notify(userId, direction == kBuy ? BookChange::Asset : BookChange::Position);
  return outcome;
}

// Fills the whole remainder in one go, so the order ends as filled and makes one deal. The order
// must be open and its hold already booked.
void TradeBook::fill(qint64 userId, Account& account, BookOrder& order, Milli price) {
  const qint64 quantity = remainingOf(order);
  const QString currency = cashCurrency(order.currency);
  BookCash* cash = cashOf(account, currency);
  const QDateTime now = QDateTime::currentDateTime();
  // A buy fills at or below its limit, so it never pays more than it holds.
  const Cents amount = order.direction == kBuy ? std::min(order.held, costUp(price, quantity).value_or(order.held))
                                               : proceedsDown(price, quantity).value_or(0);

  if (order.direction == kBuy) {
    // The full hold is released, but only the real cost is paid. A buy of 1,000 limited to 10.05
    // holds 10,050.00; filled at 10.00 it pays 10,000.00, and the other 50.00 becomes available
    // again.
    cash->frozen -= order.held;
    order.held = 0;
    cash->balance -= amount;
    BookPosition* position = positionOf(account, order.instrumentId);
    if (!position) {
      BookPosition fresh;
      fresh.instrumentId = order.instrumentId;
      fresh.stockCode = order.stockCode;
      fresh.stockName = order.stockName;
      fresh.currency = order.currency;
      account.positions.append(fresh);
      position = &account.positions.last();
    }
    // The cost is a total, so the average follows by itself: 1,000 shares for 10,000.00 plus 1,000
    // for 12,000.00 average 11.00.
    position->cost += amount;
    position->quantity += quantity;
    position->available += quantity;
  } else {
    cash->balance += amount;
    // The shares left `available` when the order was placed; the rest keeps
    // its average cost.
    for (int i = 0; i < account.positions.size(); ++i) {
      BookPosition& position = account.positions[i];
      if (position.instrumentId != order.instrumentId) continue;
      // The cost shrinks in proportion to the shares sold: selling 300 of 1,000 that cost
      // 10,000.00 takes off 3,000.00 and leaves 7,000.00 for 700, still 10.00 each. The test keeps
      // a zero quantity from becoming the divisor.
      if (position.quantity > 0)
        position.cost -= scaleHalfUp(position.cost, std::min(quantity, position.quantity), position.quantity);
      position.quantity -= quantity;
      // After the removal `position` refers to nothing valid and the indexes have shifted, so the
      // loop has to end here.
      if (position.quantity <= 0) account.positions.removeAt(i);
      break;
    }
  }

  order.filledQuantity += quantity;
  order.filledAmount += amount;
  order.status = kFilled;
  order.lastFillAt = now;

  BookDeal deal;
  deal.dealNo = nextDealNo_++;
  deal.orderNo = order.orderNo;
  deal.userId = userId;
  deal.instrumentId = order.instrumentId;
  deal.stockCode = order.stockCode;
  deal.stockName = order.stockName;
  deal.currency = order.currency;
  deal.direction = order.direction;
  // The deal carries the price actually traded at, while the order keeps its limit.
  deal.price = price;
  deal.quantity = quantity;
  deal.amount = amount;
  deal.at = now;
  account.deals.append(deal);

  // The listener is called last, when cash, position, order and deal agree with each other.
  const BookOrder snapshot = order;
  notify(userId, BookChange::Order, &snapshot);
  notify(userId, BookChange::Position);
  notify(userId, BookChange::Asset);
}

// Searches only this user's orders, so another user's number gets the same answer as one that does
// not exist.
BookOutcome TradeBook::cancel(qint64 userId, qint64 orderNo) {
  Account* owner = account(userId);
  if (!owner) return refusal(kBookUnknownOrder, QStringLiteral("委托不存在"));
  for (BookOrder& order : owner->orders) {
    if (order.orderNo != orderNo) continue;
    if (!isOpen(order)) return refusal(kBookOrderClosed, QStringLiteral("委托已成交或已撤销，不能撤单"));
    const qint64 remaining = remainingOf(order);
    if (order.direction == kBuy) {
      // The stored hold is released rather than worked out again, so the frozen total returns to
      // what it was to the cent.
      if (BookCash* cash = cashOf(*owner, cashCurrency(order.currency))) cash->frozen -= order.held;
      order.held = 0;
    } else if (BookPosition* position = positionOf(*owner, order.instrumentId)) {
      position->available += remaining;
    }
    // This brings `remainingOf()` down to 0 for the closed order.
    order.cancelledQuantity += remaining;
    order.status = kCancelled;
    BookOutcome outcome;
    outcome.ok = true;
    outcome.orderNo = orderNo;
    const BookOrder snapshot = order;
    notify(userId, BookChange::Order, &snapshot);
    notify(userId, order.direction == kBuy ? BookChange::Asset : BookChange::Position);
    return outcome;
  }
  return refusal(kBookUnknownOrder, QStringLiteral("委托不存在"));
}

// Goes through the orders of each user oldest first and fills those the current price has reached.
// With one price per instrument, all users in a round trade it at the same price.
void TradeBook::matchOpenOrders() {
  QHash<qint64, Milli> prices;  // one look-up per instrument and round
  const QList<qint64> users = accounts_.keys();
  for (qint64 userId : users) {
    Account* owner = account(userId);
    for (int i = 0; i < owner->orders.size(); ++i) {
      BookOrder& order = owner->orders[i];
      if (!isOpen(order)) continue;
      auto price = prices.constFind(order.instrumentId);
      if (price == prices.constEnd()) {
        const Instrument* instrument = market_.byId(order.instrumentId);
        // An instrument that is no longer found is stored with 0 as well, so its orders are passed
        // over and stay open.
        price = prices.insert(order.instrumentId, instrument ? currentMilli(*instrument) : 0);
      }
      if (*price <= 0) continue;
      // The same rule as in `place()`, equality included. A buy limited to 9.80 fills when the
      // price falls to 9.75, and pays 9.75.
      const bool crossed = order.direction == kBuy ? order.price >= *price : order.price <= *price;
      if (crossed) fill(userId, *owner, order, *price);
    }
  }
}

bool TradeBook::adjustCash(qint64 userId, const QString& currency, Cents delta) {
  Account* owner = account(userId);
  BookCash* cash = owner ? cashOf(*owner, currency) : nullptr;
  // Limiting the size first keeps the negation below from overflowing.
  if (!cash || delta < -kMaxAmount || delta > kMaxAmount) return false;
  // Money can leave only from the available part: with a balance of 5,000 and 2,000 frozen, taking
  // 3,000 passes and 3,001 is refused. Frozen cash has to be unfrozen before it can be paid out.
  if (delta < 0 && cash->balance - cash->frozen < -delta) return false;
  cash->balance += delta;
  notify(userId, BookChange::Asset);
  return true;
}

// The balance stays as it is; only the available part shrinks, so later buys and withdrawals
// cannot use the amount.
bool TradeBook::freezeCash(qint64 userId, const QString& currency, Cents amount) {
  Account* owner = account(userId);
  BookCash* cash = owner ? cashOf(*owner, currency) : nullptr;
  if (!cash || amount <= 0 || cash->balance - cash->frozen < amount) return false;
  cash->frozen += amount;
  notify(userId, BookChange::Asset);
  return true;
}

bool TradeBook::unfreezeCash(qint64 userId, const QString& currency, Cents amount) {
  Account* owner = account(userId);
  BookCash* cash = owner ? cashOf(*owner, currency) : nullptr;
  // Order holds and other freezes share this one total, and the check covers only the total. A
  // caller must therefore give back no more than it froze itself, or it would release the hold of
  // an open buy.
  if (!cash || amount <= 0 || cash->frozen < amount) return false;
  cash->frozen -= amount;
  notify(userId, BookChange::Asset);
  return true;
}

// Orders are stored oldest first and copied in reverse. The result is a snapshot that later fills
// do not change; an unknown user gets an empty list.
QList<BookOrder> TradeBook::orders(qint64 userId) const {
  const Account* owner = account(userId);
  if (!owner) return {};
  QList<BookOrder> newestFirst(owner->orders.crbegin(), owner->orders.crend());
  return newestFirst;
}

std::optional<BookOrder> TradeBook::order(qint64 userId, qint64 orderNo) const {
  const Account* owner = account(userId);
  if (!owner) return std::nullopt;
  for (const BookOrder& order : owner->orders)
    if (order.orderNo == orderNo) return order;
  return std::nullopt;
}

QList<BookDeal> TradeBook::deals(qint64 userId) const {
  const Account* owner = account(userId);
  if (!owner) return {};
  return QList<BookDeal>(owner->deals.crbegin(), owner->deals.crend());
}

// Unlike orders and deals, positions keep their stored order, with the first held in front.
QList<BookPosition> TradeBook::positions(qint64 userId) const {
  const Account* owner = account(userId);
  return owner ? owner->positions : QList<BookPosition>{};
}

QList<BookCash> TradeBook::cash(qint64 userId) const {
  const Account* owner = account(userId);
  return owner ? owner->cash : QList<BookCash>{};
}

}  // namespace sandbox
