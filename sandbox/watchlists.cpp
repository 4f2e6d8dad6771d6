/*
 * Keeps a list of instrument ids per user and answers four requests on it: read, test, add and
 * remove. The last three resolve the request's group and id through instrumentOf first, and a
 * failed lookup ends in an error before the lists are touched. Only ids are stored, so list looks
 * each instrument up again in the market and prices it at the time of the call.
 */
#include "watchlists.h"

#include "market_api.h"
#include "price_model.h"

namespace sandbox {

namespace {

// The only group the client reads is the stock group, type 3.
constexpr int kStockGroup = 3;

}  // namespace

// The market is held by reference, so it must outlive this object and already hold its
// instruments, since reset reads them here.
Watchlists::Watchlists(const Market& market)
    : market_(market) {
  reset();
}

void Watchlists::reset() {
  lists_.clear();
  // The demo user starts with the first three listed stocks of each family.
  QList<qint64> seeded;
  // The order of the families is the order of the seeded ids: at most nine, Hong Kong first.
  for (Family family : {Family::HongKong, Family::Us, Family::China}) {
    int taken = 0;
    for (const Instrument& instrument : market_.instruments()) {
      if (taken == 3) break;
      if (instrument.kind == Kind::Stock && instrument.family == family && instrument.state == 1) {
        seeded.append(instrument.id);
        ++taken;
      }
    }
  }
  lists_.insert(kDemoUserId, seeded);
}

const Instrument* Watchlists::instrumentOf(const ApiRequest& request) const {
  // A request without types fails this test too.
  if (request.integer("types") != kStockGroup) return nullptr;
  const auto id = request.integer("id");
  return id ? market_.byId(*id) : nullptr;
}

ApiReply Watchlists::list(const ApiRequest& request, Session& session) const {
  const QDateTime now = QDateTime::currentDateTime();
  Json items = Json::array();
  // value() gives a user without an entry an empty list and inserts nothing, so the reply still
  // carries the group.
  for (qint64 id : lists_.value(session.userId)) {
    const Instrument* instrument = market_.byId(id);
    // An id the market no longer knows is left out of the reply but stays in the list.
    if (!instrument) continue;
    const Quote quote = quoteAt(*instrument, now);
    const Json listed = MarketApi::stockInfo(*instrument);
    Json item = Json::object();
    item["id"] = instrument->id;
    item["name"] = listed["name"];
    item["code"] = listed["code"];
    item["innerCode"] = listed["innerCode"];
    item["marketNo"] = listed["marketNo"];
    item["type"] = int(instrument->family);
    item["lastPrice"] = quote.last;
    // A whole number in this list.
    item["closePrice"] = qint64(std::llround(quote.preClose));
    item["riseNum"] = quote.changeValue;
    item["risePercent"] = quote.changeRate;
    item["state"] = instrument->state;
    item["modifyTime"] = instrument->modifyTime;
    item["stockType"] = instrument->stockType.value_or(0);
    items.push_back(std::move(item));
  }
  Json group = Json::object();
  group["type"] = kStockGroup;
  group["list"] = std::move(items);
  Json reply = Json::object();
  reply["code"] = "0";
  reply["data"] = Json::array({group});
  reply["msg"] = utf8(request.say("成功", "success"));
  return ApiReply::json(reply);
}

ApiReply Watchlists::contains(const ApiRequest& request, Session& session) const {
  const Instrument* instrument = instrumentOf(request);
  if (!instrument) return businessError(kCodeFailed, request.say("证券不存在", "No such security"));
  return businessOk(lists_.value(session.userId).contains(instrument->id), request.say("成功", "success"));
}

ApiReply Watchlists::add(const ApiRequest& request, Session& session) {
  const Instrument* instrument = instrumentOf(request);
  if (!instrument) return businessError(kCodeFailed, request.say("证券不存在", "No such security"));
  // The index operator creates an empty list on a user's first add.
  QList<qint64>& list = lists_[session.userId];
  // Adding twice keeps one entry.
  if (!list.contains(instrument->id)) list.append(instrument->id);
  return businessOk(nullptr, request.say("添加自选成功", "Added to the watchlist"));
}

ApiReply Watchlists::remove(const ApiRequest& request, Session& session) {
  const Instrument* instrument = instrumentOf(request);
  if (!instrument) return businessError(kCodeFailed, request.say("证券不存在", "No such security"));
  // Removing an instrument that is not in the list also answers success.
  lists_[session.userId].removeAll(instrument->id);
  return businessOk(nullptr, request.say("删除自选成功", "Removed from the watchlist"));
}

}  // namespace sandbox
