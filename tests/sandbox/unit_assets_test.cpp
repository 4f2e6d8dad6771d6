// The sandbox's unit assets and holdings, read as the terminal reads them:
// decoded by its own records and recomputed by its own position book, the
// HKD record's today P/L is the positions' day results summed in HKD, a
// pending withdrawal moves neither today's nor the total result, and a day
// trade counts from its fill.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/tool/rate_util.h"
#include "pages/main/position_book.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_unit_asset.h"
#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::Json;
using testing_support::SandboxProcess;

// Each figure of the records is sent to the cent.
constexpr double kCents = 0.05;

// What the terminal holds after an asset and a holdings reload.
struct Terminal {
  UnitAssetInfo hkd;
  QList<StockPositionInfo> positions;  // with the figures the main shell fills
  double dayResultsHkd = 0;            // the positions' today P/L, in HKD
};

class SandboxUnitAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
    const auto rates = RespRate::fromJson(call("FinanceAppAPI/trade/queryRate", Json::object()));
    ASSERT_TRUE(rates);
    rates_ = rateMapOf(rates->data);
  }

  Json call(const char* path, const Json& fields) {
    return http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), fields, session_).json;
  }
  Json control(const char* name, const Json& body) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }

  // Both records read, and the HKD one recomputed over the positions, as
  // the main shell does it for the "me" page.
  std::optional<Terminal> reload() {
    const auto assets = RespUnitAsset::fromJson(call("FinanceAppAPI/cash/queryUnitAssetsList", Json::object()));
    const auto held = RespStockPositionList::fromJson(
        call("FinanceAppAPI/stock/queryStockHolding", Json{{"todayyk", 1}, {"ispush", 0}}));
    EXPECT_TRUE(assets && held);
    if (!assets || !held) return std::nullopt;
    Terminal t;
    bool hasHkd = false;
    for (const UnitAssetInfo& record : assets->data) {
      if (record.currency != QLatin1String("HKD")) continue;
      t.hkd = record;
      hasHkd = true;
    }
    EXPECT_TRUE(hasHkd);
    PositionBook book = PositionBook::of(held->data);
    book.valueAtCurrentPrices(rates_);
    book.recomputeHkdAsset(t.hkd);
    for (const auto& [code, p] : book) {
      const std::optional<double> rate =
          p->openType == 1 ? getSellRate(int(p->type), rates_) : getBuyRate(int(p->type), rates_);
      EXPECT_TRUE(rate.has_value()) << code.toStdString();
      t.dayResultsHkd += p->todayYk * rate.value_or(NAN);
      t.positions.append(*p);
    }
    return t;
  }

  const StockPositionInfo* heldOfType(const Terminal& t, int type) {
    for (const StockPositionInfo& p : t.positions)
      if (p.type == type) return &p;
    return nullptr;
  }

  // Buys one lot of the stock at the market through the order book.
  void buyLot(qint64 stockId) {
    const Json rules = call("FinanceAppAPI/trade/queryMinChange", Json{{"id", std::to_string(stockId)}});
    ASSERT_EQ(rules["code"], "0") << rules.dump();
    const Json placed = control("trading/place", Json{{"instrumentId", stockId},
                                                      {"direction", 1},
                                                      {"quantity", rules["data"]["handsnum"]}});
    ASSERT_TRUE(placed.value("ok", false)) << placed.dump();
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
  RateMap rates_;
};

TEST_F(SandboxUnitAssets, TodaysResultIsThePositionsDayResultsInHkdAcrossEveryMarket) {
  const std::optional<Terminal> t = reload();
  ASSERT_TRUE(t);
  // The seeded account holds stocks of all three markets.
  for (int type : {1, 2, 3}) EXPECT_NE(heldOfType(*t, type), nullptr) << "market " << type;
  EXPECT_NEAR(t->hkd.todayyk, t->dayResultsHkd, kCents);
  // Nothing was paid in or out since the positions were bought: the total
  // result is what they gained.
  EXPECT_NEAR(t->hkd.totalyk, t->hkd.holdyk, kCents);
}

TEST_F(SandboxUnitAssets, APendingWithdrawalMovesNeitherTodaysNorTheTotalResult) {
  const std::optional<Terminal> before = reload();
  ASSERT_TRUE(before);
  const Json cards = control("accountcentre/owned", Json{{"userId", testing_support::kDemoUserId}})["cards"];
  ASSERT_FALSE(cards.empty());
  const Json withdrawn = call("FinanceAppAPI/charge/withdrawal",
                              Json{{"accountNo", std::to_string(testing_support::kDemoAccountNumber)},
                                   {"money", "1000"},
                                   {"bankId", cards[0]},
                                   {"currency", "HKD"}});
  ASSERT_EQ(withdrawn["code"], "0") << withdrawn.dump();

  const std::optional<Terminal> after = reload();
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->hkd.frozencash, before->hkd.frozencash + 1000, kCents) << "the amount waits to be paid out";
  // Prices move between the reloads; what the withdrawal could move is the
  // results beside what the positions say.
  EXPECT_NEAR(after->hkd.todayyk - after->dayResultsHkd, before->hkd.todayyk - before->dayResultsHkd, kCents);
  EXPECT_NEAR(after->hkd.totalyk - after->hkd.holdyk, before->hkd.totalyk - before->hkd.holdyk, kCents);
  EXPECT_NEAR(after->hkd.currentCash - after->hkd.holdyk, before->hkd.currentCash - before->hkd.holdyk - 1000, kCents)
      << "the principal is less the frozen amount";
}

TEST_F(SandboxUnitAssets, ADayTradeCountsFromItsFill) {
  const std::optional<Terminal> before = reload();
  ASSERT_TRUE(before);
  // A Hong Kong stock not held before.
  const Json pool = call("FinanceAppAPI/trade/queryRqList", Json::object());
  qint64 fresh = 0;
  for (const Json& stock : pool["data"]) {
    bool owned = false;
    for (const StockPositionInfo& p : before->positions) owned = owned || p.stockId == stock["stockid"].get<qint64>();
    if (!owned && stock["currency"] == "HKD") fresh = stock["stockid"].get<qint64>();
  }
  ASSERT_NE(fresh, 0) << pool.dump();
  ASSERT_NO_FATAL_FAILURE(buyLot(fresh));

  const std::optional<Terminal> bought = reload();
  ASSERT_TRUE(bought);
  ASSERT_EQ(bought->positions.size(), before->positions.size() + 1);
  for (const StockPositionInfo& p : bought->positions) {
    if (p.stockId != fresh) continue;
    EXPECT_EQ(p.beginCount, 0) << "bought today";
  }
  EXPECT_NEAR(bought->hkd.todayyk, bought->dayResultsHkd, kCents);
  // Counted at what it cost: the total result moves by what the new shares
  // gained since, as their position's result does.
  EXPECT_NEAR(bought->hkd.totalyk - bought->hkd.holdyk, before->hkd.totalyk - before->hkd.holdyk, kCents);

  // More of a held stock of each market, the US and Shanghai ones paid from
  // their own currencies' cash.
  for (int type : {1, 2, 3}) {
    const StockPositionInfo* held = heldOfType(*before, type);
    ASSERT_NE(held, nullptr) << "market " << type;
    ASSERT_NO_FATAL_FAILURE(buyLot(held->stockId));
  }
  const std::optional<Terminal> after = reload();
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->hkd.todayyk, after->dayResultsHkd, kCents);
}

}  // namespace
