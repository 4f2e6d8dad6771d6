// The synthetic market: the stock list, markets, rates, option lists,
// ticks, K-lines, intraday data, main indexes and trading periods.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <set>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::HttpReply;
using sandbox_test::Json;
using sandbox_test::keysOf;
using testing_support::SandboxProcess;

// Compared as a vector, so a missing, an additional or a moved key each fails: the order of the
// fields is part of what is tested.
const std::vector<std::string> kStockInfoKeys{"id",        "name",        "code",  "innerCode",  "marketNo",
                                              "type",      "lastPrice",   "closePrice", "riseNum", "risePercent",
                                              "state",     "modifyTime",  "tradeState", "stockType"};

void expectStockInfo(const Json& item) {
  // Fatal, because the lookups below are on a const object, where asking for a missing key is
  // undefined. It leaves this helper and not the calling test, which goes on to the next item.
  ASSERT_EQ(keysOf(item), kStockInfoKeys) << item.dump();
  for (const char* integer : {"id", "type", "state", "modifyTime", "tradeState"})
    EXPECT_TRUE(item[integer].is_number_integer()) << integer << " " << item.dump();
  for (const char* text : {"name", "code", "innerCode", "marketNo"})
    EXPECT_TRUE(item[text].is_string()) << text << " " << item.dump();
  // Prices may be written as whole numbers, so any JSON number passes here, while the ids and
  // states above must be integers.
  for (const char* number : {"lastPrice", "closePrice", "riseNum", "risePercent"})
    EXPECT_TRUE(item[number].is_number()) << number << " " << item.dump();
  EXPECT_TRUE(item["stockType"].is_null() || item["stockType"].is_number_integer()) << item.dump();
}

// Keeps the order given and lets a test write its parameters inline.
QUrlQuery query(std::initializer_list<std::pair<const char*, QString>> items) {
  QUrlQuery result;
  for (const auto& [key, value] : items) result.addQueryItem(QString::fromLatin1(key), value);
  return result;
}

HttpReply stockList(sandbox_test::SandboxHttp& http, const SandboxProcess& sandbox) {
  return http.post(sandbox.businessUrl(), QStringLiteral("FinanceAppAPI/stock/index"));
}

TEST(SandboxMarket, StockListHoldsOverTwentyThousandInstrumentsOfThreeMarketsWithUniqueCodes) {
  SandboxProcess sandbox(HCWT_SANDBOX_EXE);
  // Started without options, for the full default list; the other tests in this file ask for 500
  // or 600 instruments.
  ASSERT_TRUE(sandbox.start()) << sandbox.error().toStdString();
  sandbox_test::SandboxHttp http;
  const HttpReply reply = stockList(http, sandbox);
  ASSERT_TRUE(reply.isJson);
  EXPECT_EQ(keysOf(reply.json), (std::vector<std::string>{"msg", "code", "data"}));
  EXPECT_EQ(reply.json["code"], "0");
  ASSERT_TRUE(reply.json["data"].is_array());
  ASSERT_EQ(reply.json["data"].size(), 3u);

  // Declared outside the loops, so a code or id must be unique across all markets and not just
  // within one.
  std::set<std::string> innerCodes;
  std::set<std::string> stockCodes;
  std::set<std::int64_t> ids;
  std::set<int> families;
  std::size_t stocks = 0;
  std::size_t entries = 0;
  for (const Json& group : reply.json["data"]) {
    EXPECT_EQ(keysOf(group), (std::vector<std::string>{"id", "name", "marketCode", "stockList", "hotPlateList",
                                                       "stockIndexList", "plateList"}));
    EXPECT_TRUE(group["id"].is_number_integer());
    for (const char* list : {"stockList", "hotPlateList", "stockIndexList", "plateList"}) {
      ASSERT_TRUE(group[list].is_array()) << list;
      EXPECT_FALSE(group[list].empty()) << list;
      for (const Json& item : group[list]) {
        expectStockInfo(item);
        ++entries;
        // insert().second is false for a value already in the set, so a duplicate fails here with
        // the item printed. The inner code and the id are checked over all four lists together.
        EXPECT_TRUE(innerCodes.insert(item["innerCode"].get<std::string>()).second) << item.dump();
        EXPECT_TRUE(ids.insert(item["id"].get<std::int64_t>()).second) << item.dump();
        if (std::string(list) == "stockList") {
          ++stocks;
          families.insert(item["type"].get<int>());
          // The plain code has to be unique among stocks alone; an index or a plate may share one
          // with a stock.
          EXPECT_TRUE(stockCodes.insert(item["code"].get<std::string>()).second) << item.dump();
          EXPECT_GT(item["lastPrice"].get<double>(), 0);
        }
      }
    }
  }
  EXPECT_GE(stocks, 20000u);
  // Entries also count the indexes and plates, which the loop has required to be non-empty in each
  // market.
  EXPECT_GT(entries, stocks);
  // Together the stock lists must hold each of these three types and no other.
  EXPECT_EQ(families, (std::set<int>{1, 2, 3}));
  for (const char* index : {"000001_XSHG", "399001_XSHE", "000300_XSHG"}) EXPECT_TRUE(innerCodes.count(index)) << index;
}

TEST(SandboxMarket, TheSameSeedGivesTheSameListAndAnotherSeedAnother) {
  // Each call starts a process of its own and ends it on return, so equal lists come from the seed
  // and not from a shared state. A failed start gives an empty body, because a fatal assertion
  // can't be used in a lambda that returns a value.
  auto listOf = [](quint64 seed) {
    SandboxProcess sandbox(HCWT_SANDBOX_EXE);
    if (!sandbox.start({.seed = seed, .instruments = 500})) return QByteArray();
    sandbox_test::SandboxHttp http;
    return stockList(http, sandbox).body;
  };
  const QByteArray first = listOf(5);
  // Without this, two failed starts would compare as equal.
  ASSERT_FALSE(first.isEmpty());
  // The bodies are compared byte for byte, so every field has to repeat with the seed, modifyTime
  // included.
  EXPECT_EQ(first, listOf(5));
  EXPECT_NE(first, listOf(6));
}

TEST(SandboxMarket, MarketsRatesAndOptionListsFollowTheirRecords) {
  SandboxProcess sandbox(HCWT_SANDBOX_EXE);
  ASSERT_TRUE(sandbox.start({.instruments = 600})) << sandbox.error().toStdString();
  sandbox_test::SandboxHttp http;
  const QUrl base = sandbox.businessUrl();

  const HttpReply markets = http.post(base, QStringLiteral("FinanceAppAPI/trade/queryMarkets"));
  EXPECT_EQ(keysOf(markets.json), (std::vector<std::string>{"code", "data", "msg"}));
  std::set<std::string> marketIds;
  for (const Json& market : markets.json["data"]) {
    EXPECT_EQ(keysOf(market), (std::vector<std::string>{"id", "name", "code", "type", "businessType", "delayedState"}));
    EXPECT_TRUE(market["id"].is_string());
    EXPECT_TRUE(market["type"].is_number_integer());
    marketIds.insert(market["id"]);
  }
  // An exact set: a further market fails as much as a missing one. The ids are text here, unlike
  // the integer ids of the stock list.
  EXPECT_EQ(marketIds, (std::set<std::string>{"101", "102", "103", "104", "105", "106"}));

  const HttpReply rates = http.post(base, QStringLiteral("FinanceAppAPI/trade/queryRate"));
  EXPECT_EQ(keysOf(rates.json), (std::vector<std::string>{"code", "data", "msg"}));
  std::set<std::string> names;
  for (const Json& rate : rates.json["data"]) {
    EXPECT_EQ(keysOf(rate), (std::vector<std::string>{"name", "value"}));
    // The rate arrives as text. std::stod throws when no number can be read from it, which also
    // fails the test.
    EXPECT_GT(std::stod(rate["value"].get<std::string>()), 0);
    names.insert(rate["name"]);
  }
  // These names must be there, but others may stand beside them.
  for (const char* name : {"RATE_USD_HKD_STOCK_SELL", "RATE_USD_HKD_STOCK_BUY", "RATE_CNY_HKD_STOCK_SELL",
                           "RATE_CNY_HKD_STOCK_BUY", "RATE_CNY_CNH_STOCK_SELL", "RATE_CNY_CNH_STOCK_BUY"})
    EXPECT_TRUE(names.count(name)) << name;

  // The option lists are a GET without envelope, nested under data.data.
  const HttpReply lists = http.get(base, QStringLiteral("Customer/openaccount/v1/loadSelectList"));
  // value() falls back to an empty text when the code is missing, so such a reply ends the test
  // before the nested data is read.
  ASSERT_EQ(lists.json.value("code", ""), "0");
  const Json& inner = lists.json["data"]["data"];
  EXPECT_EQ(keysOf(inner), (std::vector<std::string>{"banktype", "countrytype"}));
  for (const Json& bank : inner["banktype"]) {
    EXPECT_EQ(keysOf(bank), (std::vector<std::string>{"id", "name", "code", "sort"}));
    EXPECT_TRUE(bank["id"].is_number_integer() && bank["sort"].is_number_integer());
  }
  for (const Json& country : inner["countrytype"]) {
    EXPECT_EQ(keysOf(country),
              (std::vector<std::string>{"id", "name", "en_name", "parent_area_id", "area_code", "country_code"}));
    EXPECT_TRUE(country["parent_area_id"].is_number_integer());
    EXPECT_TRUE(country["country_code"].is_string());
  }
}

// Keeps one stock of each market group, so the market-data requests below can use codes that this
// very sandbox knows.
class SandboxMarketData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    const HttpReply list = stockList(http_, sandbox_);
    // The tests use places 0 to 2, so they depend on the list having three groups, each with at
    // least one stock.
    for (const Json& group : list.json["data"]) stocks_.push_back(group["stockList"][0]);
  }
  // Goes to the market-data address, while the stock list and the trading periods come from the
  // business address.
  HttpReply get(const char* path, const QUrlQuery& q) { return http_.get(sandbox_.marketDataUrl(), QString::fromLatin1(path), q); }
  QString inner(int i) const { return QString::fromStdString(stocks_[std::size_t(i)]["innerCode"].get<std::string>()); }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  std::vector<Json> stocks_;  // the first stock of each market group
};

TEST_F(SandboxMarketData, TicksAnswerOneRowPerKnownCode) {
  // Four known codes, one unknown and a trailing comma. The unknown code and the empty piece after
  // the last comma give no row, so four rows come back in the order asked and the index is the
  // last of them, at place 3.
  const QString codes = inner(0) + "," + inner(1) + ",NOPE_X," + inner(2) + ",000001_XSHG,";
  const HttpReply reply = get("HqQueryApi/GetTick", query({{"businType", "5"}, {"contractNo", codes}, {"tickType", "1"}, {"isDelay", "1"}}));
  EXPECT_EQ(keysOf(reply.json), (std::vector<std::string>{"code", "msg", "count", "data"}));
  // The code is a number in this reply, where the K-line and intraday replies carry it as text.
  EXPECT_TRUE(reply.json["code"].is_number_integer());
  EXPECT_EQ(reply.json["code"], 0);
  ASSERT_EQ(reply.json["data"].size(), 4u);
  EXPECT_EQ(reply.json["count"], 4);
  const std::vector<std::string> keys{
      "ContractNo1",    "TAPIDTSTAMP",   "QOpeningPrice",  "QLastPrice",      "QHighPrice",        "QLowPrice",
      "QTotalQty",      "QTotalTurnover", "QAveragePrice", "QBidPrice",       "QBidQty",           "QAskPrice",
      "QAskQty",        "QChangeRate",   "QChangeValue",   "QPreClosingPrice", "QTurnoverRatio",   "QPeRate",
      "QDynPbRate",     "QVolRatio",     "QCirculationAmount", "QTotalShares", "QMarketValue",      "QMoneyType",
      "QEntrustRate",   "QAmplitude",    "QLimitUpPrice",  "QLimitDownPrice"};
  for (const Json& row : reply.json["data"]) {
    EXPECT_EQ(keysOf(row), keys);
    // Sorts the fields into three sorts: the named texts, the order book arrays, and single
    // numbers. Inside an array, a name ending in Qty requires integers and any other name accepts
    // prices with decimals. QTotalQty is no array and so is checked as a plain number.
    for (auto it = row.begin(); it != row.end(); ++it) {
      if (it.key() == "ContractNo1" || it.key() == "TAPIDTSTAMP" || it.key() == "QMoneyType")
        EXPECT_TRUE(it.value().is_string()) << it.key();
      else if (it.value().is_array())
        for (const Json& level : it.value())
          EXPECT_TRUE(it.key().ends_with("Qty") ? level.is_number_integer() : level.is_number()) << it.key();
      else
        EXPECT_TRUE(it.value().is_number()) << it.key();
    }
    // The whole text must match the pattern and be a real date, otherwise the result is invalid.
    EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(row["TAPIDTSTAMP"]), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    // The last price must lie within the day's range; it may equal either end.
    EXPECT_GE(row["QHighPrice"].get<double>(), row["QLastPrice"].get<double>());
    EXPECT_LE(row["QLowPrice"].get<double>(), row["QLastPrice"].get<double>());
  }
  EXPECT_EQ(reply.json["data"][0]["QBidPrice"].size(), 5u) << "five levels for a stock";
  EXPECT_TRUE(reply.json["data"][3]["QBidPrice"].empty()) << "no order book for an index";

  const HttpReply empty = get("HqQueryApi/GetTick", query({{"contractNo", ""}}));
  // The fallback is 0, the code of success, so a reply without a code fails as well.
  EXPECT_NE(empty.json.value("code", 0), 0);
}

TEST_F(SandboxMarketData, KlinesGiveTheBarsAskedForNewestFirst) {
  for (int period : {1, 5, 10, 30, 60, 24, 168, 720}) {
    const HttpReply reply = get("HqQueryApi/GetCurrentKline", query({{"businType", "2"},
                                                                     {"contractNo", inner(2)},
                                                                     {"klineType", QString::number(period)},
                                                                     {"limit", "200"},
                                                                     {"isDelay", "0"}}));
    ASSERT_EQ(keysOf(reply.json), (std::vector<std::string>{"code", "data", "msg"})) << period;
    EXPECT_EQ(reply.json["code"], "0");
    // The market must supply as many bars as asked for at every period, the longest included.
    ASSERT_EQ(reply.json["data"].size(), 200u) << period;
    QString previous;
    for (const Json& item : reply.json["data"]) {
      ASSERT_EQ(keysOf(item), (std::vector<std::string>{"strkline"}));
      // Seven fields parted by bars: close first, then high, with low at place 3, open at 4 and
      // the time stamp at 6. Close comes before open, so the places must not be read in the usual
      // order.
      const QStringList fields = QString::fromStdString(item["strkline"]).split(QLatin1Char('|'));
      // Fatal, since the fields are read by their place below.
      ASSERT_EQ(fields.size(), 7) << period;
      const double close = fields[0].toDouble(), high = fields[1].toDouble(), low = fields[3].toDouble(),
                   open = fields[4].toDouble();
      // The high must reach the greater of open and close, and the low the lesser: an open of 10
      // and a close of 12 need a high of at least 12 and a low of at most 10.
      EXPECT_GE(high, std::max(open, close)) << period << " " << item["strkline"];
      EXPECT_LE(low, std::min(open, close)) << period << " " << item["strkline"];
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(fields[6]).hasMatch());
      if (!previous.isEmpty()) {
        // Stamps of 14 digits sort as text just as they do as numbers. The comparison is strict,
        // so two bars with the same stamp fail.
        EXPECT_LT(fields[6], previous) << period << ": stamps run newest first";
      }
      previous = fields[6];
    }
  }
  const HttpReply unsupported = get("HqQueryApi/GetCurrentKline", query({{"contractNo", inner(0)}, {"klineType", "7"}, {"limit", "200"}}));
  // A period of 7 is refused with a code; it does not fall back to another period.
  EXPECT_EQ(unsupported.json.value("code", ""), "1");
}

TEST_F(SandboxMarketData, IntradayTextCarriesThePreviousCloseFirst) {
  const HttpReply reply = get("HqQueryApi/GetCurrentFenShi", query({{"businType", "5"}, {"contractNo", inner(0)}, {"isDelay", "1"}}));
  ASSERT_EQ(reply.json.value("code", ""), "0");
  ASSERT_EQ(reply.json["data"].size(), 1u);
  // Entries are joined by plus signs. The first has five fields and starts with the previous
  // close; each later one has four and ends with its time stamp.
  const QStringList entries = QString::fromStdString(reply.json["data"][0]["strkline"]).split(QLatin1Char('+'));
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries[0].split(QLatin1Char('|')).size(), 5);
  // Must equal the close of the stock list exactly, so both services have to give the same figure
  // for one stock.
  EXPECT_EQ(entries[0].split(QLatin1Char('|'))[0].toDouble(), stocks_[0]["closePrice"].get<double>());
  QString previous;
  // Starts at 1 to pass over the leading entry. If there are no later entries the loop does
  // nothing and the test passes.
  for (int i = 1; i < entries.size(); ++i) {
    const QStringList fields = entries[i].split(QLatin1Char('|'));
    ASSERT_EQ(fields.size(), 4);
    // The stamps rise here, oldest first, the opposite of the K-lines. The first comparison is
    // with an empty text, which any stamp exceeds.
    EXPECT_GT(fields[3], previous);
    previous = fields[3];
  }
}

TEST_F(SandboxMarketData, MainIndexesAndTradingPeriods) {
  const HttpReply reply = get("HqQueryApi/GetMainIndexMsg", query({{"isDelay", "0"}, {"marketType", "3"}}));
  EXPECT_EQ(keysOf(reply.json), (std::vector<std::string>{"code", "msg", "data"}));
  EXPECT_TRUE(reply.json["code"].is_number_integer());
  const Json& infos = reply.json["data"]["indexInfos"];
  // Fatal, because the first index is read by place below.
  ASSERT_GE(infos.size(), 3u);
  for (const Json& info : infos) {
    EXPECT_EQ(keysOf(info), (std::vector<std::string>{"code", "lastPrice", "changeValue", "changeRate"}));
    // Stricter than is_number(): a whole price must still be written with its decimal point, as
    // 3000.0, since 3000 would be read as an integer.
    EXPECT_TRUE(info["lastPrice"].is_number_float()) << info.dump();
  }
  EXPECT_EQ(infos[0]["code"], "000001_XSHG");

  for (int i = 0; i < 3; ++i) {
    // The id is sent as text although the stock list gives it as an integer.
    const HttpReply periods = http_.post(sandbox_.businessUrl(), QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime"),
                                         Json{{"type", 3}, {"id", std::to_string(stocks_[std::size_t(i)]["id"].get<qint64>())}});
    ASSERT_EQ(periods.json.value("code", ""), "0");
    // One or more sessions joined by bars, such as 09:30-12:00|13:00-16:00. The anchors make the
    // whole text match, so an empty answer or a trailing bar fails.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]-[0-2][0-9]:[0-5][0-9](\\|[0-2][0-9]:[0-5][0-9]-[0-2][0-9]:[0-5][0-9])*$"))
                    .match(QString::fromStdString(periods.json["data"]))
                    .hasMatch())
        << periods.body.toStdString();
  }
}

}  // namespace
