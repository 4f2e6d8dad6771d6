// The money requests of the sandbox over HTTP: amounts are taken exactly or
// refused (a third decimal, nothing, beyond the house's limit), an exchange
// rounds in the house's favour, and the penalty of a running financing comes
// out of a withdrawal's or transfer's amount, so the whole amount may be asked.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using testing_support::SandboxProcess;

const char* const kWithdraw = "FinanceAppAPI/charge/withdrawal";
const char* const kExchange = "FinanceAppAPI/charge/exchangeCurrency";
const char* const kNotice = "FinanceAppAPI/charge/xianxia";
const char* const kInterest = "FinanceAppAPI/charge/queryWithdrawalInterest";
const char* const kTransfer = "FinanceAppAPI/organ/innerTransefer";

// Rounds to the nearest cent so that balances can be compared as exact integers. Cutting off would
// go wrong on ordinary amounts: 0.29 * 100 is 28.999999999999996 as a double, which must become 29
// and not 28.
qint64 cents(const Json& number) { return std::llround(number.get<double>() * 100); }

// GoogleTest builds a new fixture for each test, so each one runs its own sandbox process and
// money moved in one test is not missing in the next.
class SandboxFunds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
    // withdrawal() and notice() name the first card as the bank, so an empty list has to stop the
    // test here. A reply without "cards" stops it too, since the lookup then yields a null, which
    // counts as empty.
    owned_ = control("accountcentre/owned", Json{{"userId", testing_support::kDemoUserId}});
    ASSERT_FALSE(owned_["cards"].empty()) << owned_.dump();
  }
  Json call(const char* path, const Json& fields) {
    return http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), fields, session_).json;
  }
  // Unlike call(), this sends no session. It reaches the sandbox's own controls under __sandbox/,
  // with which a test reads or changes the state behind the API.
  Json control(const char* name, const Json& body) {
    return http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/") + QString::fromLatin1(name), body).json;
  }
  // The amount is passed on as JSON, so text stays text and a number stays a number on the wire.
  // The tests rely on this to send both "100.005" and 100.005.
  Json withdrawal(const Json& money) {
    return call(kWithdraw, Json{{"accountNo", std::to_string(testing_support::kDemoAccountNumber)},
                                {"money", money},
                                {"bankId", owned_["cards"][0]},
                                {"currency", "HKD"}});
  }
  Json exchange(const char* from, const Json& amount) {
    return call(kExchange, Json{{"currency", from}, {"amount", amount}, {"remark", ""}});
  }
  Json notice(const Json& money) {
    return call(kNotice, Json{{"bankid", owned_["cards"][0]}, {"cyn", 2}, {"money", money}, {"files", "none"},
                              {"targetCurrency", "HKD"}});
  }
  // What the withdrawal or transfer dialog is told: `currentCash`, `interest`...
  Json interest(const char* currency, const Json& account = nullptr) {
    // Without an account the userid field is left out altogether, not sent as null.
    Json fields{{"currency", currency}};
    if (!account.is_null()) fields["userid"] = account;
    const Json reply = call(kInterest, fields);
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_EQ(reply["code"], "0") << reply.dump();
    return reply["data"];
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
  Json owned_;
};

// Takes the balances and the notice list first, runs each refused request, then compares the
// complete replies, so a change in any field shows and not just one in the balance.
TEST_F(SandboxFunds, AmountsMoneyCannotHoldAreRefusedAndNothingMoves) {
  const Json hkdBefore = interest("HKD");
  const Json cnhBefore = interest("CNH");
  const Json noticesBefore = call("FinanceAppAPI/charge/queryExchangeCharge", Json::object())["data"];
  struct Case {
    const char* name;
    const char* kind;  // "w" withdrawal, "x" exchange, "d" deposit notice
    Json amount;
    const char* says;
  };
  // Text that is not a plain decimal gets the same words whatever the request; zero, a third
  // decimal or too large an amount gets the words of its own kind. 0.01 HKD has a valid form but
  // would buy about 0.0092 CNH, which rounds down to nothing. The notice "a cent beyond the limit"
  // puts the highest amount at 9999999999.99.
  const Case cases[] = {
      {"withdrawal of a third decimal in text", "w", "100.005", "提现金额不正确"},
      {"withdrawal of a third decimal as a number", "w", 100.005, "提现金额不正确"},
      {"withdrawal of nothing", "w", "0.00", "提现金额不正确"},
      {"withdrawal beyond the limit", "w", 1e308, "提现金额超过上限"},
      {"exchange of half a cent", "x", "0.005", "换汇金额不正确"},
      {"exchange of a tenth of a cent", "x", 0.001, "换汇金额不正确"},
      {"exchange that buys nothing", "x", "0.01", "换汇金额不正确"},
      {"exchange beyond the limit", "x", "10000000000.00", "换汇金额超过上限"},
      {"withdrawal in thousands groups", "w", "100,000", "请输入正确的金额"},
      {"withdrawal with spaces around", "w", " 100 ", "请输入正确的金额"},
      {"exchange in thousands groups", "x", "1,000", "请输入正确的金额"},
      {"deposit notice with a plus sign", "d", "+100", "请输入正确的金额"},
      {"deposit notice of a tenth of a cent", "d", "0.001", "入金金额不正确"},
      {"deposit notice of nothing", "d", "0", "入金金额不正确"},
      {"deposit notice of 1e308", "d", 1e308, "入金金额超过上限"},
      {"deposit notice of 1e300", "d", 1e300, "入金金额超过上限"},
      {"deposit notice a cent beyond the limit", "d", "10000000000.00", "入金金额超过上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied into a std::string because == between two C strings would compare their addresses.
    const std::string kind = c.kind;
    const Json reply = kind == "w" ? withdrawal(c.amount) : kind == "x" ? exchange("HKD", c.amount) : notice(c.amount);
    // Not fatal, so the remaining cases still run after one fails.
    EXPECT_EQ(reply["code"], "1") << reply.dump();
    EXPECT_EQ(reply["msg"], c.says);
  }
  // Both currencies are checked, since an exchange that went through would change the two of them.
  EXPECT_EQ(interest("HKD"), hkdBefore);
  EXPECT_EQ(interest("CNH"), cnhBefore);
  // The deposit list still answers, every amount a number.
  const Json notices = call("FinanceAppAPI/charge/queryExchangeCharge", Json::object());
  EXPECT_EQ(notices["code"], "0");
  EXPECT_EQ(notices["data"], noticesBefore);
  // JSON has no way to write infinity, so an amount that had overflowed could not come back as a
  // number here.
  for (const Json& row : notices["data"]) EXPECT_TRUE(row["price"].is_number()) << row.dump();

  // The English words of the same refusals.
  session_.lang = QStringLiteral("en");
  EXPECT_EQ(withdrawal("100.005")["msg"], "Invalid amount");
  EXPECT_EQ(notice(1e300)["msg"], "The amount exceeds the limit");
}

// A withdrawal's amount is a plain decimal: as the terminal sends it, a
// JSON number or the text of one in its usual form; any other text is
// refused and moves nothing.
TEST_F(SandboxFunds, AWithdrawalTakesAPlainDecimalOnly) {
  // Taken before the refusals and compared before the accepted amounts below begin to lower the
  // balance.
  const Json before = interest("HKD");
  for (const char* odd : {"100.", ".5", "00100", "0100.5", "-.5", "1.", "00.50"}) {
    SCOPED_TRACE(odd);
    const Json reply = withdrawal(odd);
    EXPECT_EQ(reply["code"], "1") << reply.dump();
    EXPECT_EQ(reply["msg"], "请输入正确的金额");
  }
  EXPECT_EQ(interest("HKD"), before);
  struct Taken {
    Json amount;
    qint64 cents;
  };
  // These withdrawals add up, so the account must hold at least 1,685.56 HKD for the last one to
  // pass.
  const Taken plain[] = {{"100", 10000}, {"0.5", 50}, {"1234.56", 123456}, {100.5, 10050}, {250, 25000}};
  for (const Taken& t : plain) {
    SCOPED_TRACE(t.amount.dump());
    const Json reply = withdrawal(t.amount);
    // Fatal, because the next line reads a field of a successful reply.
    ASSERT_EQ(reply["code"], "0") << reply.dump();
    EXPECT_EQ(cents(reply["data"]["money"]), t.cents);
  }
}

// Each trip turns 0.06 HKD into 0.05 CNH and that into 0.05 HKD, so fifty trips lose 50 cents of
// HKD and leave CNH as it was. Rounding to the nearest cent would instead give 0.06 CNH, worth
// about 0.065 HKD on the way back: a gain on every trip.
TEST_F(SandboxFunds, ExchangeRoundTripsNeverGain) {
  const qint64 hkd = cents(interest("HKD")["currentCash"]);
  const qint64 cnh = cents(interest("CNH")["currentCash"]);
  for (int trip = 0; trip < 50; ++trip) {
    SCOPED_TRACE(trip);
    const Json out = exchange("HKD", "0.06");
    ASSERT_EQ(out["code"], "0") << out.dump();
    // 0.06 HKD buys 0.0553 CNH: the house keeps the part of a cent.
    EXPECT_EQ(cents(out["data"]["received"]), 5);
    const Json back = exchange("CNH", out["data"]["received"]);
    ASSERT_EQ(back["code"], "0") << back.dump();
    EXPECT_EQ(cents(back["data"]["received"]), 5);
  }
  EXPECT_EQ(cents(interest("HKD")["currentCash"]), hkd - 50);
  EXPECT_EQ(cents(interest("CNH")["currentCash"]), cnh);
}

TEST_F(SandboxFunds, TheWholeWithdrawableAmountMayBeAskedAndThePenaltyComesOutOfIt) {
  const Json before = interest("HKD");
  // Without a running financing there would be no penalty and the checks below would prove
  // nothing.
  ASSERT_GT(before["interest"].get<double>(), 0) << "the seeded account runs a financing";
  const qint64 all = cents(before["currentCash"]);
  char text[32];
  // Written from whole cents, not from the double, so the text has exactly two decimals: 1205
  // becomes "12.05", where %02 keeps the zero.
  std::snprintf(text, sizeof text, "%lld.%02lld", all / 100, all % 100);

  // The next whole unit above the balance: with 123.45 available it asks for 124.
  EXPECT_EQ(withdrawal(std::to_string(all / 100 + 1))["msg"], "可提现金额不足") << "more than there is";
  const Json done = withdrawal(text);
  ASSERT_EQ(done["code"], "0") << done.dump();
  // The reply names the full amount asked. The penalty checked next is all * 3 / 1000 rounded half
  // up in integers: for 12345 cents, (74070 + 1000) / 2000 gives 37.
  EXPECT_EQ(cents(done["data"]["money"]), all);
  // 0.3 % of the amount, to the nearest cent, as the confirmation showed it.
  EXPECT_EQ(cents(done["data"]["interest"]), (all * 3 * 2 + 1000) / 2000);
  const Json after = interest("HKD");
  // Had the penalty been charged on top, the balance could not have covered it; the account falls
  // by exactly the amount asked.
  EXPECT_EQ(cents(after["currentCash"]), 0);
  EXPECT_EQ(cents(after["withDrawcash"]), cents(before["withDrawcash"]) + all);
  EXPECT_EQ(withdrawal("0.01")["msg"], "可提现金额不足") << "nothing is left to take";
}

TEST_F(SandboxFunds, ATransferCostsThePenaltyOutOfItsAmount) {
  ASSERT_EQ(control("account/user", Json{{"organUserType", 1}})["ok"], true);
  // Read again because SetUp fetched the list before the user type was changed.
  owned_ = control("accountcentre/owned", Json{{"userId", testing_support::kDemoUserId}});
  ASSERT_EQ(owned_["organAccounts"].size(), 3u) << owned_.dump();
  const std::string main = std::to_string(owned_["organAccounts"][0].get<qint64>());
  const std::string third = std::to_string(owned_["organAccounts"][2].get<qint64>());
  const qint64 mainBefore = cents(interest("HKD", main)["currentCash"]);
  const qint64 thirdBefore = cents(interest("HKD", third)["currentCash"]);
  const auto transfer = [&](const Json& money) {
    return call(kTransfer, Json{{"sourceid", main}, {"targetid", third}, {"money", money}, {"mark", ""},
                                {"currency", "HKD"}});
  };

  // 1000 HKD is 100000 cents and 0.3 % of it 300, so the source pays 1000.00 and the target
  // receives 997.00.
  ASSERT_EQ(transfer(1000)["code"], "0");
  EXPECT_EQ(cents(interest("HKD", main)["currentCash"]), mainBefore - 100000);
  EXPECT_EQ(cents(interest("HKD", third)["currentCash"]), thirdBefore + 100000 - 300) << "less the 3.00 penalty";

  // Amounts money cannot hold change nothing.
  EXPECT_EQ(transfer(0.001)["msg"], "转账金额不正确");
  EXPECT_EQ(transfer(1e308)["msg"], "转账金额超过上限");

  // Without a financing the whole amount arrives.
  ASSERT_EQ(control("funds/financing", Json{{"level", 0}})["ok"], true);
  ASSERT_EQ(transfer(1000)["code"], "0");
  // Both sums count from the balances at the start, so they cover the two transfers together and
  // would also show money moved by the refused ones. The 300 cents are taken once, for the first
  // transfer.
  EXPECT_EQ(cents(interest("HKD", main)["currentCash"]), mainBefore - 200000);
  EXPECT_EQ(cents(interest("HKD", third)["currentCash"]), thirdBefore + 200000 - 300);
}

}  // namespace
