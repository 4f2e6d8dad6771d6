/*
 * Answers the market-data requests from a Market that it only reads and that must outlive it. The
 * full stock list is built and serialized once, in the constructor, and handed out unchanged.
 * Ticks, bars, intraday lines and index figures are computed anew for each request from the
 * instrument and the time given by quoteTime, so no quotes are stored between calls. The reply
 * envelopes differ by endpoint, with the code as text in some and as a number in others, so they
 * are not interchangeable.
 */
#include "market_api.h"

#include <cmath>

#include "price_model.h"
#include "reference_lists.h"

namespace sandbox {

namespace {

// Clears the binary noise of a subtraction: 0.30000000000000004 is sent as 0.3.
double round3(double value) { return std::round(value * 1000) / 1000; }
double round2(double value) { return std::round(value * 100) / 100; }

// {code, data, msg}: the key order of the list replies.
Json codeDataMsg(const Json& code, Json data, const QString& msg) {
  // Keys are sent in the order they are assigned, so these lines must not be reordered. The code
  // is passed as Json to keep its type: "0" stays text.
  Json reply = Json::object();
  reply["code"] = code;
  reply["data"] = std::move(data);
  reply["msg"] = utf8(msg);
  return reply;
}

// Price, volume and change come from the quote, while the ratios, share counts and currency are
// the instrument's own and stay fixed for the run. The currency is empty for indexes and sectors.
Json tickRow(const Instrument& instrument, const Quote& quote) {
  Json row = Json::object();
  row["ContractNo1"] = utf8(instrument.innerCode);
  row["TAPIDTSTAMP"] = utf8(quote.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  row["QOpeningPrice"] = quote.open;
  row["QLastPrice"] = quote.last;
  row["QHighPrice"] = quote.high;
  row["QLowPrice"] = quote.low;
  row["QTotalQty"] = quote.totalQty;
  row["QTotalTurnover"] = quote.turnover;
  row["QAveragePrice"] = quote.average;
  row["QBidPrice"] = quote.bidPrices;
  row["QBidQty"] = quote.bidQtys;
  row["QAskPrice"] = quote.askPrices;
  row["QAskQty"] = quote.askQtys;
  row["QChangeRate"] = quote.changeRate;
  row["QChangeValue"] = quote.changeValue;
  row["QPreClosingPrice"] = quote.preClose;
  row["QTurnoverRatio"] = quote.turnoverRatio;
  row["QPeRate"] = instrument.pe;
  row["QDynPbRate"] = instrument.pb;
  row["QVolRatio"] = quote.volRatio;
  row["QCirculationAmount"] = instrument.circulatingShares;
  row["QTotalShares"] = instrument.totalShares;
  row["QMarketValue"] = quote.marketValue;
  row["QMoneyType"] = utf8(instrument.currency);
  row["QEntrustRate"] = quote.entrustRate;
  row["QAmplitude"] = quote.amplitude;
  row["QLimitUpPrice"] = quote.limitUp;
  row["QLimitDownPrice"] = quote.limitDown;
  return row;
}

}  // namespace

Json MarketApi::stockInfo(const Instrument& instrument) {
  Json item = Json::object();
  item["id"] = instrument.id;
  item["name"] = utf8(instrument.name);
  item["code"] = utf8(instrument.code);
  item["innerCode"] = utf8(instrument.innerCode);
  item["marketNo"] = utf8(instrument.marketNo);
  item["type"] = int(instrument.family);
  // The list is the state at the start of the day: yesterday's close and change.
  item["lastPrice"] = instrument.preClose;
  item["closePrice"] = instrument.preClose;
  item["riseNum"] = round3(instrument.prevChange);
  // The percentage is taken against the close of the day before: a close of 102 after a change of
  // 2 gives 2 / 100, so 2.0. The check below avoids dividing by zero when that close is not
  // positive.
  const double before = instrument.preClose - instrument.prevChange;
  item["risePercent"] = before > 0 ? round2(instrument.prevChange / before * 100) : 0.0;
  item["state"] = instrument.state;
  item["modifyTime"] = instrument.modifyTime;
  item["tradeState"] = instrument.tradeState;
  // The key is sent even without a value: indexes and sectors have no stock type and carry null.
  if (instrument.stockType)
    item["stockType"] = *instrument.stockType;
  else
    item["stockType"] = nullptr;
  return item;
}

// Serializing here spares each request the work of turning up to 60000 stocks into JSON. It is
// sound because the market does not change once constructed.
MarketApi::MarketApi(const Market& market)
    : market_(market) {
  struct Group {
    int id;
    const char* name;
    const char* marketCode;
    Family family;
  };
  const Group groups[] = {{1, "港股", "HK", Family::HongKong}, {2, "美股", "US", Family::Us}, {3, "沪深", "CN", Family::China}};
  Json data = Json::array();
  for (const Group& group : groups) {
    Json stocks = Json::array();
    Json hotPlates = Json::array();
    Json indexes = Json::array();
    Json plates = Json::array();
    // Each group scans the whole market and keeps its own family, so the entries stay in the
    // market's order, which for stocks is by code within each exchange.
    for (const Instrument& instrument : market_.instruments()) {
      if (instrument.family != group.family) continue;
      switch (instrument.kind) {
        case Kind::Stock: stocks.push_back(stockInfo(instrument)); break;
        case Kind::HotPlate: hotPlates.push_back(stockInfo(instrument)); break;
        case Kind::Index: indexes.push_back(stockInfo(instrument)); break;
        case Kind::Plate: plates.push_back(stockInfo(instrument)); break;
      }
    }
    Json item = Json::object();
    item["id"] = group.id;
    item["name"] = group.name;
    item["marketCode"] = group.marketCode;
    item["stockList"] = std::move(stocks);
    item["hotPlateList"] = std::move(hotPlates);
    item["stockIndexList"] = std::move(indexes);
    item["plateList"] = std::move(plates);
    data.push_back(std::move(item));
  }
  Json reply = Json::object();
  reply["msg"] = "success";
  // Text here, unlike the numeric code of the ticks and main index replies.
  reply["code"] = "0";
  reply["data"] = std::move(data);
  stockList_ = serialize(reply);
}

// The request has no influence on the result. Status and content type stay at the defaults of
// ApiReply.
ApiReply MarketApi::stockList(const ApiRequest&) const {
  ApiReply reply;
  reply.body = stockList_;
  return reply;
}

ApiReply MarketApi::markets(const ApiRequest& request) const {
  return ApiReply::json(codeDataMsg("0", marketsList(), request.say("成功", "success")));
}

ApiReply MarketApi::rates(const ApiRequest& request) const {
  return ApiReply::json(codeDataMsg("0", ratesList(), request.say("成功", "success")));
}

ApiReply MarketApi::accountOpeningLists(const ApiRequest& request) const {
  // The lists sit one level down, under data.data.
  Json data = Json::object();
  data["data"] = sandbox::accountOpeningLists();
  return businessOk(data, request.say("成功", "success"));
}

// A missing or unreadable id gives null just like an unknown one, so callers need a single check.
const Instrument* MarketApi::instrumentOf(const ApiRequest& request, const char* key) const {
  const auto id = request.integer(key);
  return id ? market_.byId(*id) : nullptr;
}

ApiReply MarketApi::tradeTime(const ApiRequest& request) const {
  // Looked up by numeric id, where the quote requests use the inner code. The hours depend only on
  // the instrument's family.
  const Instrument* instrument = instrumentOf(request, "id");
  if (!instrument) return businessError(kCodeFailed, request.say("证券不存在", "No such security"));
  return businessOk(utf8(sessionsOf(instrument->family).text()), request.say("成功", "success"));
}

// A missing isDelay counts as 0, and 0 gives the time fifteen minutes ago; any other value gives
// the present. At 10:30 a request without the parameter is priced as of 10:15.
QDateTime MarketApi::quoteTime(const ApiRequest& request) const {
  const QDateTime now = QDateTime::currentDateTime();
  return request.integer("isDelay").value_or(0) == 0 ? now.addSecs(-15 * 60) : now;
}

ApiReply MarketApi::ticks(const ApiRequest& request) const {
  constexpr int kMaxContracts = 1000;
  // Empty parts are dropped, so "A,,B" gives two codes and a lone comma gives none, which is
  // answered as a missing parameter.
  const QStringList codes = request.text("contractNo").split(QLatin1Char(','), Qt::SkipEmptyParts);
  // Failures keep the shape of a success, with a count of 0 and an empty list.
  auto failure = [&](const QString& msg) {
    Json reply = Json::object();
    reply["code"] = 1;
    reply["msg"] = utf8(msg);
    reply["count"] = 0;
    reply["data"] = Json::array();
    return ApiReply::json(reply);
  };
  if (codes.isEmpty()) return failure(request.say("缺少合约代码", "contractNo is missing"));
  // The limit applies to the codes as sent, before unknown ones are left out; repeated codes count
  // each time.
  if (codes.size() > kMaxContracts) return failure(request.say("合约数量过多", "Too many contracts"));
  // Taken once, so all rows of a reply are priced at the same moment.
  const QDateTime now = quoteTime(request);
  Json rows = Json::array();
  for (const QString& code : codes) {
    // Unknown codes are left out, as the quote service does.
    if (const Instrument* instrument = market_.byInnerCode(code.trimmed()))
      rows.push_back(tickRow(*instrument, quoteAt(*instrument, now)));
  }
  Json reply = Json::object();
  reply["code"] = 0;
  reply["msg"] = utf8(request.say("成功", "success"));
  // Read before rows is moved into the reply on the next line. It counts the rows found, which can
  // be fewer than the codes asked for.
  reply["count"] = rows.size();
  reply["data"] = std::move(rows);
  return ApiReply::json(reply);
}

ApiReply MarketApi::klines(const ApiRequest& request) const {
  constexpr int kMaxBars = 1000;
  const Instrument* instrument = market_.byInnerCode(request.text("contractNo").trimmed());
  // A missing period becomes 0 and is left to isKlineType to judge, while a missing limit means
  // 200 bars.
  const int klineType = int(request.integer("klineType").value_or(0));
  const int limit = int(request.integer("limit").value_or(200));
  if (!instrument) return ApiReply::json(codeDataMsg("1", Json::array(), request.say("合约不存在", "No such contract")));
  if (!isKlineType(klineType))
    return ApiReply::json(codeDataMsg("1", Json::array(), request.say("不支持的K线周期", "Unsupported K-line period")));
  // Accepts 1 to 1000 and refuses anything else instead of cutting it down, so a caller never gets
  // fewer bars than asked for without notice of the cap.
  if (limit <= 0 || limit > kMaxBars)
    return ApiReply::json(codeDataMsg("1", Json::array(), request.say("条数超出范围", "limit out of range")));
  const std::vector<Bar> bars = klineBars(*instrument, klineType, limit, quoteTime(request));
  // Newest first, as the charts expect.
  Json data = Json::array();
  // klineBars gives the oldest bar first, hence the reverse walk. Each bar is sent as one line of
  // text in an object of its own.
  for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
    Json item = Json::object();
    item["strkline"] = utf8(klineText(*instrument, *it));
    data.push_back(std::move(item));
  }
  return ApiReply::json(codeDataMsg("0", std::move(data), request.say("成功", "success")));
}

ApiReply MarketApi::intraday(const ApiRequest& request) const {
  const Instrument* instrument = market_.byInnerCode(request.text("contractNo").trimmed());
  if (!instrument) return ApiReply::json(codeDataMsg("1", Json::array(), request.say("合约不存在", "No such contract")));
  Json item = Json::object();
  // The whole line is a single text, so the list in the reply has exactly one entry, unlike the
  // one entry per bar of klines.
  item["strkline"] = utf8(intradayText(*instrument, quoteTime(request)));
  // Json::array spells out the one-element list, because braces around a single Json value may
  // copy that value instead of wrapping it.
  return ApiReply::json(codeDataMsg("0", Json::array({item}), request.say("成功", "success")));
}

ApiReply MarketApi::mainIndexes(const ApiRequest& request) const {
  // One time for the whole loop keeps the indexes consistent with each other.
  const QDateTime now = quoteTime(request);
  Json infos = Json::array();
  // The pointers need no null check, since the market creates all of its main indexes when it is
  // constructed.
  for (const Instrument* index : market_.mainIndexes()) {
    const Quote quote = quoteAt(*index, now);
    Json info = Json::object();
    info["code"] = utf8(index->innerCode);
    info["lastPrice"] = quote.last;
    info["changeValue"] = quote.changeValue;
    info["changeRate"] = quote.changeRate;
    infos.push_back(std::move(info));
  }
  Json data = Json::object();
  // The list sits under data.indexInfos and not directly under data as in ticks.
  data["indexInfos"] = std::move(infos);
  Json reply = Json::object();
  reply["code"] = 0;
  reply["msg"] = utf8(request.say("成功", "success"));
  reply["data"] = std::move(data);
  return ApiReply::json(reply);
}

}  // namespace sandbox
