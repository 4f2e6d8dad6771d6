// The message centre, statements and option desk over HTTP: they need a
// session, answer in the caller's language, and come back seeded after a
// reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using testing_support::SandboxProcess;

// Runs the sandbox as a real process and talks to it over HTTP the way a client does. Each test
// gets a fresh fixture, so it starts its own process and signs in before its body runs, and
// nothing a test changes reaches the next. `call` posts with the session kept in `session_` and
// the tests judge the reply by its `code`, `msg` and `data`. Paths under `__sandbox/` act as test
// controls: they give the ids of seeded records, reset the state, add messages or move orders on.
// A test that resets the sandbox and then goes on with session-bound calls signs in again first.
class SandboxMessageAndOptionDomains : public ::testing::Test {
 protected:
  // The process has to be up before the sign-in, which needs its URL. The assertions are fatal on
  // purpose: googletest skips the test body when SetUp fails fatally, so a sandbox that did not
  // start is reported once here and not as a string of odd replies.
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    // Without this check a failed sign-in would show up later as session refusals in tests about
    // something else.
    ASSERT_FALSE(session_.token.isEmpty());
  }
  // `as` replaces the signed-in session for this one request; null means `session_`. The pointer
  // is borrowed, so a local envelope on the caller's stack will do. Paths are read as Latin-1.
  HttpReply call(const char* path, const Json& fields = Json::object(), const Envelope* as = nullptr) {
    return http_.post(sandbox_.businessUrl(), QString::fromLatin1(path), fields, as ? *as : session_);
  }
  // Goes past `call`, so no session is handed over. The answer groups what the demo user owns
  // under `enquiries`, `positions` and `orders`; the last two are lists of plain ids, so a change
  // in an order's state does not show here and has to be read from its detail.
  Json ownedOptions() { return http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/options/owned")).json; }

  // Members are destroyed in reverse order, so the process object declared first outlives the HTTP
  // client that talks to it.
  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
};

TEST_F(SandboxMessageAndOptionDomains, EveryPathNeedsASession) {
  // A default envelope that went through no sign-in.
  const Envelope nobody;
  for (const char* path :
       {"FinanceAppAPI/sysnotice/query", "FinanceAppAPI/sysnotice/update", "FinanceAppAPI/trade/querysettlement",
        "FinanceAppAPI/trade/sendBill", "FinanceAppAPI/trade/getUsersOption", "FinanceAppAPI/trade/getEndUsersOption",
        "FinanceAppAPI/trade/getUsersOptionInfo", "FinanceAppAPI/option/optionQueryPrice",
        "FinanceAppAPI/option/optionQueryQueryPrice", "FinanceAppAPI/option/optionQueryQueryPriceItem",
        "FinanceAppAPI/option/optionCreateOrder", "FinanceAppAPI/option/optionUpdateOrder",
        "FinanceAppAPI/option/optionRevokeOrder", "FinanceAppAPI/option/optionQueryOrder",
        "FinanceAppAPI/option/optionQueryOrderInfo", "FinanceAppAPI/option/addOptionFile",
        "FinanceAppAPI/upload/uploadFile", "FinanceAppAPI/option/queryPiceImport"}) {
    // The body is empty as well, so the session has to be checked before the fields: a handler
    // that validated its fields first would answer with another code and fail here. A new path
    // that needs a session belongs in the list above.
    EXPECT_EQ(call(path, Json::object(), &nobody).json["code"], "000003") << path;
  }
}

TEST_F(SandboxMessageAndOptionDomains, RefusalsSpeakTheCallersLanguage) {
  // A copy, so that `session_` keeps its own language for the second call. Both calls ask for the
  // same absent order and differ in nothing but the language.
  Envelope english = session_;
  english.lang = QStringLiteral("en");
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", 1}}, &english).json["msg"], "No such order");
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", 1}}).json["msg"], "订单不存在");
}

TEST_F(SandboxMessageAndOptionDomains, AResetBringsTheSeededStateBack) {
  const Json messages = call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json;
  // Fatal, because the first message is picked by index below.
  ASSERT_EQ(messages["data"].size(), 5u);
  const Json options = ownedOptions();
  // Remembered across the reset: the same id must name the same order afterwards.
  const qint64 order = options["orders"][0].get<qint64>();
  // This change and the revocation below must both succeed. If either were refused, the state
  // would still be the seeded one and the comparison after the reset would prove nothing. The id
  // goes as text, the form in which the ownership test below joins several with commas.
  ASSERT_EQ(call("FinanceAppAPI/sysnotice/update",
                 Json{{"id", std::to_string(messages["data"][0]["id"].get<qint64>())}, {"state", 2}})
                .json["code"],
            "0");
  ASSERT_EQ(call("FinanceAppAPI/option/optionRevokeOrder", Json{{"id", order}}).json["code"], "0");

  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).json["ok"]);
  // Signs in afresh so that nothing below leans on a session from before the reset.
  session_ = sandbox_test::signInDemo(http_, sandbox_);
  const Json again = call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json["data"];
  // Equal sizes keep the loop's index valid in both lists. The message updated above has to be
  // back among them.
  ASSERT_EQ(again.size(), messages["data"].size());
  // Ids are compared by position, so the reset must restore the order of the list and hand out the
  // same ids, not merely the same number of messages.
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i]["id"], messages["data"][i]["id"]);
    EXPECT_EQ(again[i]["isRead"], messages["data"][i]["isRead"]);
  }
  EXPECT_EQ(ownedOptions(), options);
  const Json detail = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json;
  // The owned lists hold the order's id whether or not it was revoked. That it can be changed
  // again is what shows the revocation undone.
  EXPECT_EQ(detail["data"]["canUpdate"], 1);
}

TEST_F(SandboxMessageAndOptionDomains, OptionOrdersAndChangesTakeOnlyAPositiveLimitPrice) {
  const Json owned = ownedOptions();
  // The replied enquiry's first quote, the position in force, the open order.
  const Json quote = call("FinanceAppAPI/option/optionQueryQueryPriceItem",
                          Json{{"uids", owned["enquiries"][0]["uids"]}, {"start", 0}, {"size", 10}})
                         .json["data"][0];
  ASSERT_TRUE(quote.is_object());
  // Zero stands for "none found" and is caught by the assertion after the loop. Should several
  // positions have status 2, the last one is used.
  qint64 inForce = 0;
  for (const Json& id : owned["positions"])
    if (call("FinanceAppAPI/trade/getUsersOptionInfo", Json{{"id", id}}).json["data"]["status"] == 2) inForce = id.get<qint64>();
  ASSERT_NE(inForce, 0);
  const qint64 order = owned["orders"][0].get<qint64>();
  // Read before any request is sent, as the yardstick for the comparison after the refusals.
  const Json placed = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"];
  // An order that cannot be changed would be refused for that reason, and the price check would go
  // untested.
  ASSERT_EQ(placed["canUpdate"], 1);

  // The three senders below vary nothing but the price, so a refusal can be put down to it. This
  // one opens a position: `orderType` 1, with the quote's uid, stock and rate taken from the
  // sandbox's own reply and no position id.
  const auto open = [&](const std::string& price) {
    return call("FinanceAppAPI/option/optionCreateOrder",
                Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "1000000"}, {"orderType", 1},
                     {"orderPrice", price}, {"priceType", 1}, {"frozenFee", "5000.0"}, {"inquiryItemUid", quote["uids"]},
                     {"commodityId", quote["stockId"]}, {"id", nullptr}, {"cny", "HKD"}, {"optionRate", quote["optionRate"]},
                     {"principalEn", "1000000"}, {"ykMoney", nullptr}})
        .json;
  };
  // Exercises a position: `orderType` 2, with the position's id in `id` and the quote fields left
  // null.
  const auto exercise = [&](const std::string& price) {
    return call("FinanceAppAPI/option/optionCreateOrder",
                Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "100000"}, {"orderType", 2},
                     {"orderPrice", price}, {"priceType", 1}, {"frozenFee", nullptr}, {"inquiryItemUid", nullptr},
                     {"commodityId", nullptr}, {"id", inForce}, {"cny", "HKD"}, {"optionRate", nullptr},
                     {"principalEn", nullptr}, {"ykMoney", "--"}})
        .json;
  };
  // Changes the seeded order in place. It goes to another path than the two above, so its price
  // check needs its own proof.
  const auto change = [&](const std::string& price) {
    return call("FinanceAppAPI/option/optionUpdateOrder",
                Json{{"id", order}, {"principal", "1000000"}, {"orderPrice", price}, {"priceType", 1},
                     {"orderTime", nullptr}, {"frozenFee", "5000.0"}, {"exerciseIncome", nullptr}})
        .json;
  };
  // Each lambda has a type of its own; `std::function` lets them share one array. They capture
  // locals by reference and must not outlive this test.
  const std::pair<const char*, std::function<Json(const std::string&)>> requests[] = {
      {"open order", open}, {"exercise order", exercise}, {"order change", change}};
  for (const auto& [name, send] : requests) {
    // Each text fails in its own way. "1e308", "nan" and "inf" are ones a general floating-point
    // parser would accept, "0.00" is zero in another spelling, "12.555" has a third decimal, and
    // "+12.5" and "12.5.0" hold a good price with something too much.
    for (const char* price : {"-5", "abc", "1e308", "0", "0.00", "12.555", "nan", "inf", "+12.5", "12.5.0"}) {
      SCOPED_TRACE(std::string(name) + " at \"" + price + "\"");
      const Json refused = send(price);
      EXPECT_EQ(refused["code"], "1");
      EXPECT_EQ(refused["msg"], "请输入正确的价格");
    }
  }
  // Nothing of the refusals stuck: no new order, the order keeps its terms,
  // the position stays in force. (Its `principalEn` is the client's
  // available principal, which moves with the prices.)
  const auto terms = [](Json detail) {
    // `detail` is a copy, so `placed` keeps its field. Erasing a key that is not there does
    // nothing.
    detail.erase("principalEn");
    return detail;
  };
  // Ten prices through two creating requests make twenty attempts at a new order; not one may have
  // left an id behind.
  EXPECT_EQ(ownedOptions()["orders"], owned["orders"]);
  EXPECT_EQ(terms(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"]), terms(placed));
  EXPECT_EQ(call("FinanceAppAPI/trade/getUsersOptionInfo", Json{{"id", inForce}}).json["data"]["status"], 2);

  // The counter-check: the same three requests with a proper price are taken, so the refusals
  // above came from the price and not from another field. It has to follow the comparisons, since
  // it creates orders and changes the seeded one.
  for (const auto& [name, send] : requests) {
    SCOPED_TRACE(name);
    const Json taken = send("12.5");
    EXPECT_EQ(taken["code"], "0") << taken["msg"];
  }
  // The price comes back as text just as it was sent, so "12.50" would fail here.
  EXPECT_EQ(call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"]["orderPrice"], "12.5");
}

}  // namespace

namespace {

// An update is all or nothing: one foreign id in the list refuses the whole request, even when the
// caller's own id stands before it.
TEST_F(SandboxMessageAndOptionDomains, NoticesOfAnotherUserAreNeitherReadNorDeleted) {
  // Messages added for someone else, and the demo user's own.
  const Json theirs = http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/messages/add"),
                                    Json{{"userId", 424242}, {"title", "别人的"}, {"html", "<p>x</p>"}})
                          .json;
  ASSERT_TRUE(theirs["ok"].get<bool>()) << theirs.dump();
  const qint64 other = theirs["ids"][0].get<qint64>();
  const Json mine = call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json["data"];
  ASSERT_EQ(mine.size(), 5u);
  // The demo user's own message goes first in the mixed list, so a handler that applied ids one by
  // one would already have touched it before meeting the foreign one.
  const std::string own = std::to_string(mine[0]["id"].get<qint64>());
  for (int state : {1, 2}) {
    for (const std::string& ids : {std::to_string(other), own + "," + std::to_string(other)}) {
      const Json reply = call("FinanceAppAPI/sysnotice/update", Json{{"id", ids}, {"state", state}}).json;
      // The message is pinned exactly, the code only as not being success. The text is the one for
      // a message that does not exist, so the reply does not give away that the id belongs to
      // someone else.
      EXPECT_NE(reply["code"], "0") << ids;
      EXPECT_EQ(reply["msg"], "消息不存在") << ids;
    }
  }
  // Nothing of the demo user's changed either.
  EXPECT_EQ(call("FinanceAppAPI/sysnotice/query", Json{{"start", 0}, {"size", 100}, {"state", 0}}).json["data"], mine);
  const Json owned = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/messages/owned"),
                               QUrlQuery{{QStringLiteral("userId"), QStringLiteral("424242")}})
                         .json;
  // The added message is expected at the front of the list, and its presence shows that neither
  // update removed it.
  EXPECT_EQ(owned["ids"][0], other);
  EXPECT_EQ(owned["ids"].size(), 6u);  // above the five every user finds
}

TEST_F(SandboxMessageAndOptionDomains, TheOfferedVersionIsATestControl) {
  // Asks anew on each call with the same version number, 20004, so a different answer can only
  // come from what the sandbox offers at that moment.
  const auto offer = [&] {
    return call("FinanceAppAPI/version/queryAppVersion", Json{{"versionNo", 20004}}).json["data"];
  };
  EXPECT_EQ(offer()["hasNewVersion"], "0");
  // 99999 lies above the 20004 that `offer` reports. The other values are arbitrary and must come
  // back unchanged.
  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/version/offer"),
                            Json{{"versionNo", 99999}, {"versionName", "9.9.9"}, {"forceUpdate", "1"}, {"url", "u"}})
                  .json["ok"]
                  .get<bool>());
  const Json data = offer();
  EXPECT_EQ(data["hasNewVersion"], "1");
  EXPECT_EQ(data["versionName"], "9.9.9");
  EXPECT_EQ(data["forceUpdate"], "1");
  EXPECT_EQ(data["url"], "u");
  // The offer is part of the state a reset clears. No new sign-in follows, unlike in the reset
  // test: the version query is not among the paths listed there as needing a session.
  ASSERT_TRUE(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/reset"), Json::object()).json["ok"]);
  EXPECT_EQ(offer()["hasNewVersion"], "0");
}

}  // namespace

namespace {

// The enquiry takes exactly what the terminal's enquiry form offers: its
// listed structures and terms, a custom structure of 80 % to 120 % or term
// of 1 to 24 months, at most three of each and none twice, and a principal
// of at least 100 (ten thousands) in steps of 10.
TEST_F(SandboxMessageAndOptionDomains, TheEnquiryTakesWhatTheFormOffers) {
  const Json stocks = call("FinanceAppAPI/option/optionQueryQueryPrice", Json::object()).json["data"];
  ASSERT_FALSE(stocks.empty());
  // A stock taken from an existing enquiry is one the sandbox knows, so no case can fail over the
  // stock.
  const std::string stock = std::to_string(stocks[0]["stockId"].get<qint64>());
  struct Case {
    const char* principal;
    const char* structs;
    const char* terms;
    const char* refusal;  // nullptr when taken
  };
  // Every refused row has just one field wrong, so its message tells which check spoke. The bounds
  // are tried from both sides: 80% and 120% pass, 79% and 121% do not; 24M passes, 25M does not; a
  // principal of 100 passes, 90 is too low and 105 is off the step of 10. "8080" and "0.5M" are
  // listed values that the custom rules would refuse, while "100" without its percent sign and
  // "0.25M" are not listed.
  const Case cases[] = {
      {"100", "8080", "0.5M", nullptr},
      {"100", "9090/90%/95%", "1M/2M/3M", nullptr},
      {"110", "100%/103%/105%", "6M/12M", nullptr},
      {"1000", "110%", "3M", nullptr},
      {"100", "80%/120%", "1M/24M", nullptr},  // the custom bounds
      {"100", "115%", "18M", nullptr},
      {"100", "79%", "3M", "结构不正确"},
      {"100", "121%", "3M", "结构不正确"},
      {"100", "100", "3M", "结构不正确"},
      {"100", "150%", "3M", "结构不正确"},
      {"100", "100.5%", "3M", "结构不正确"},
      {"100", "90%/95%/100%/105%", "3M", "结构不正确"},
      {"100", "100%/100%", "3M", "结构不正确"},
      {"100", "", "3M", "结构不正确"},
      {"100", "100%", "25M", "期限不正确"},
      {"100", "100%", "0.25M", "期限不正确"},
      {"100", "100%", "3", "期限不正确"},
      {"100", "100%", "1M/2M/3M/6M", "期限不正确"},
      {"100", "100%", "3M/3M", "期限不正确"},
      {"90", "100%", "3M", "请输入正确的名义本金"},
      {"105", "100%", "3M", "请输入正确的名义本金"},
      {"100.5", "100%", "3M", "请输入正确的名义本金"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.principal) + " / " + c.structs + " / " + c.terms);
    const Json reply = call("FinanceAppAPI/option/optionQueryPrice",
                            Json{{"userid", session_.uid}, {"commodityId", stock}, {"principal", c.principal},
                                 {"structs", c.structs}, {"timeLimit", c.terms}, {"optionStyle", "2"},
                                 {"optionCate", "1"}, {"exerciseDate", "5"}, {"remark", ""}})
                           .json;
    if (c.refusal) {
      EXPECT_EQ(reply["code"], "1");
      EXPECT_EQ(reply["msg"], c.refusal);
    } else {
      EXPECT_EQ(reply["code"], "0") << reply["msg"];
    }
  }
  // The guaranteed structure and the half month are quoted like any other.
  ASSERT_EQ(http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/options/quote")).json["ok"], true);
  // Read after the quote control has run, so the rows include the enquiries taken above.
  const Json enquiries = call("FinanceAppAPI/option/optionQueryQueryPrice", Json::object()).json["data"];
  Json guaranteed;
  for (const Json& row : enquiries)
    if (row["structs"] == "8080") guaranteed = row;
  ASSERT_TRUE(guaranteed.is_object());
  const Json quotes = call("FinanceAppAPI/option/optionQueryQueryPriceItem", Json{{"uids", guaranteed["uids"]}}).json["data"];
  // That enquiry asked for one structure and one term, which makes a single quote.
  ASSERT_EQ(quotes.size(), 1u);
  EXPECT_EQ(quotes[0]["structs"], "8080");
  EXPECT_EQ(quotes[0]["timeLimit"], "0.5M");
  EXPECT_NE(quotes[0]["optionRate"], "");
}

// A new option order is checked, confirmed and then trades: only then may
// it be changed or revoked. A change is worked on before the order trades
// again.
TEST_F(SandboxMessageAndOptionDomains, ANewOrderMovesOnToTradingWhereItMayBeChangedOrRevoked) {
  // The order's state runs 1, 3, 4, 3, 7 in this test: risk check, trading, change being worked
  // on, trading again, revoked. `canUpdate` is 1 in state 3 and 0 in the others seen here.
  const Json owned = ownedOptions();
  const Json quote = call("FinanceAppAPI/option/optionQueryQueryPriceItem",
                          Json{{"uids", owned["enquiries"][0]["uids"]}, {"start", 0}, {"size", 10}})
                         .json["data"][0];
  ASSERT_TRUE(quote.is_object());
  const Json created =
      call("FinanceAppAPI/option/optionCreateOrder",
           Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "1000000"}, {"orderType", 1},
                {"orderPrice", "12.5"}, {"priceType", 1}, {"frozenFee", "5000.0"}, {"inquiryItemUid", quote["uids"]},
                {"commodityId", quote["stockId"]}, {"id", nullptr}, {"cny", "HKD"}, {"optionRate", quote["optionRate"]},
                {"principalEn", "1000000"}, {"ykMoney", nullptr}})
          .json;
  ASSERT_EQ(created["code"], "0") << created.dump();
  const qint64 order = created["data"]["id"].get<qint64>();
  // Reads the order afresh on each call, so it can serve as a polling condition. State and flag
  // come from one reply and cannot belong to different moments.
  const auto state = [&] {
    const Json detail = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"];
    return std::pair{detail["orderState"].get<int>(), detail["canUpdate"].get<int>()};
  };
  // Sends 13 where the order was opened at 12.5, so the request asks for a real change.
  const auto change = [&] {
    return call("FinanceAppAPI/option/optionUpdateOrder",
                Json{{"id", order}, {"principal", "1000000"}, {"orderPrice", "13"}, {"priceType", 1},
                     {"orderTime", nullptr}, {"frozenFee", "5000.0"}, {"exerciseIncome", nullptr}})
        .json;
  };
  const auto revoke = [&] { return call("FinanceAppAPI/option/optionRevokeOrder", Json{{"id", order}}).json; };

  // In risk check: neither changed nor revoked.
  EXPECT_EQ(state(), (std::pair{1, 0}));
  // Must run right after the creation, while the order is still in its check: the sandbox moves it
  // on by itself, and then both requests would be accepted.
  EXPECT_EQ(change()["msg"], "该订单不可修改");
  EXPECT_EQ(revoke()["msg"], "该订单不可撤销");
  // It moves on by itself, through confirmation, to trading.
  ASSERT_TRUE(testing_support::waitUntil([&] { return state() == std::pair{3, 1}; }, 20000));
  // A change is worked on, then the order trades again.
  ASSERT_EQ(change()["code"], "0");
  EXPECT_EQ(state(), (std::pair{4, 0}));
  EXPECT_EQ(revoke()["msg"], "该订单不可撤销");
  // The order has to be seen trading again before the revocation, which was refused a moment ago
  // in state 4.
  ASSERT_TRUE(testing_support::waitUntil([&] { return state() == std::pair{3, 1}; }, 20000));
  EXPECT_EQ(revoke()["code"], "0");
  EXPECT_EQ(state(), (std::pair{7, 0}));

  // The test control moves a new order on at once.
  const Json exercise =
      call("FinanceAppAPI/option/optionCreateOrder",
           Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "100000"}, {"orderType", 2},
                {"orderPrice", "12.5"}, {"priceType", 1}, {"id", owned["positions"][1]}, {"cny", "HKD"}})
          .json;
  ASSERT_EQ(exercise["code"], "0") << exercise.dump();
  // The count is 1 because the exercise order alone is waiting: the order above is already
  // revoked. The revocation that follows is sent without any wait, so one advance must carry a new
  // order all the way to trading.
  EXPECT_EQ(http_.postRaw(sandbox_.businessUrl(), QStringLiteral("__sandbox/options/advance"), Json::object()).json["advanced"], 1);
  EXPECT_EQ(call("FinanceAppAPI/option/optionRevokeOrder", Json{{"id", exercise["data"]["id"]}}).json["code"], "0");
}

}  // namespace

namespace {

// An option order answers as `principalEn` what the client may spend now,
// the available principal of its currency, never the notional it was sent
// with; the seeded orders and positions carry their notional in currency
// units.
TEST_F(SandboxMessageAndOptionDomains, AnOrderAnswersTheAvailablePrincipalNotItsNotional) {
  const Json owned = ownedOptions();
  // An empty list would let the loop below pass without checking a thing.
  ASSERT_FALSE(owned["orders"].empty());
  for (const Json& id : owned["orders"]) {
    const Json detail = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", id}}).json["data"];
    // The floor tells the units apart. A notional of 100 ten thousands is 1000000 in currency
    // units; a seeded order still carrying the bare 100 would fail.
    EXPECT_GE(std::stod(detail["principal"].get<std::string>()), 1000000.0) << detail.dump();
  }
  for (const Json& id : owned["positions"]) {
    const Json detail = call("FinanceAppAPI/trade/getUsersOptionInfo", Json{{"id", id}}).json["data"];
    EXPECT_GE(std::stod(detail["principal"].get<std::string>()), 500000.0) << detail.dump();
    // The comparison below is made for positions in force alone; with nothing exercised, the
    // notional left to exercise equals the whole.
    if (detail["status"] != 2) continue;
    EXPECT_EQ(detail["canNominalPrincipal"], detail["principal"]) << "none exercised yet";
  }
  const Json quote = call("FinanceAppAPI/option/optionQueryQueryPriceItem",
                          Json{{"uids", owned["enquiries"][0]["uids"]}, {"start", 0}, {"size", 10}})
                         .json["data"][0];
  ASSERT_TRUE(quote.is_object());
  const Json created =
      call("FinanceAppAPI/option/optionCreateOrder",
           Json{{"userid", session_.uid}, {"orderTime", nullptr}, {"principal", "1000000"}, {"orderType", 1},
                {"orderPrice", "12.5"}, {"priceType", 1}, {"frozenFee", "5000.0"}, {"inquiryItemUid", quote["uids"]},
                {"commodityId", quote["stockId"]}, {"id", nullptr}, {"cny", "HKD"}, {"optionRate", quote["optionRate"]},
                {"principalEn", "1000000"}, {"ykMoney", nullptr}})
          .json;
  ASSERT_EQ(created["code"], "0") << created.dump();
  // Kept as JSON so that it goes back into requests and compares with the listed ids without a
  // conversion.
  const Json order = created["data"]["id"];

  // Gives -1 when there is no HKD record, which the check for a positive amount further down turns
  // into a failure.
  const auto available = [&] {
    const Json records = call("FinanceAppAPI/cash/queryUnitAssetsList").json["data"];
    for (const Json& record : records)
      if (record["currency"] == "HKD") return record["fycash"].get<double>();
    return -1.0;
  };
  // Finds the order in the list as opposed to its detail, since both must answer the same figures.
  // A null result means it is not listed.
  const auto listed = [&] {
    const Json rows = call("FinanceAppAPI/option/optionQueryOrder",
                           Json{{"status", 0}, {"orderType", 0}, {"pageNum", 1}, {"pageSize", 100}})
                          .json["data"];
    for (const Json& row : rows)
      if (row["id"] == order) return row;
    return Json();
  };
  // Prices move by the minute: the figures are compared where the available
  // principal held still around the order's readings.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const double before = available();
    const Json detail = call("FinanceAppAPI/option/optionQueryOrderInfo", Json{{"id", order}}).json["data"];
    const Json row = listed();
    // The two readings enclose the detail and the list row. If they differ, prices moved in
    // between and the attempt says nothing, so it is dropped and not failed. The exact comparison
    // of doubles is meant: any movement at all calls for a new attempt.
    if (available() != before) continue;
    ASSERT_GT(before, 0);
    ASSERT_TRUE(row.is_object()) << "the new order is listed";
    for (const Json& shown : {detail, row}) {
      // The order was sent with 1000000 as its `principalEn`. That figure must come back as
      // `principalAppleEn`, while `principalEn` follows the available cash. The tolerance, a tenth
      // of a cent, covers the way from text to double.
      EXPECT_NEAR(std::stod(shown["principalEn"].get<std::string>()), before, 0.001) << shown.dump();
      EXPECT_EQ(shown["principalAppleEn"], "1000000") << "the notional opened with bounds a change";
    }
    // One steady attempt is enough; falling out of the loop means that all three were disturbed.
    return;
  }
  FAIL() << "the available principal never held still";
}

}  // namespace
