// The sandbox keeps the client's money as the house does: the demo client
// may use every fund action and the second seeded client (organisation type
// 1) is there for the restricted case; the client's own withdrawals,
// exchanges and deposit notices join the capital flow with their status; a
// frozen account moves no money; the capital flow lists at most 30 days.
#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <optional>
#include <QDate>
#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"

namespace {

using sandbox_test::Envelope;
using sandbox_test::HttpReply;
using sandbox_test::Json;
using testing_support::SandboxProcess;

const QString kUserInfo = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");
const char* const kCashFlow = "FinanceAppAPI/charge/queryUserCashFlow";
const char* const kTransfers = "FinanceAppAPI/charge/queryUserTransfer";
// What a refused caller reads when the session has its default language; the tests set lang to
// "en" on a copy to get the English text.
const std::string kFrozen = "账户已冻结，不能操作此功能";

// Each test starts with a sandbox of its own, the demo client signed in and its trade account
// logged in. The call() helper carries session_; a test that needs another client or language
// posts through http_ with its own envelope.
class SandboxFundMovements : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    session_ = sandbox_test::signInDemo(http_, sandbox_);
    ASSERT_FALSE(session_.token.isEmpty());
    // The trade login is made with session_, so it comes after the sign-in. A reply without a code
    // gives "" and fails.
    ASSERT_EQ(sandbox_test::loginDemoTradeAccount(http_, base(), session_).json.value("code", ""), "0");
  }
  QUrl base() const { return sandbox_.businessUrl(); }
  Json call(const char* path, const Json& fields = Json::object()) {
    return http_.post(base(), QString::fromLatin1(path), fields, session_).json;
  }
  // Control calls carry no session. "funds/credit" goes to __sandbox/funds/credit.
  Json control(const char* path, const Json& body) {
    return http_.postRaw(base(), QStringLiteral("__sandbox/") + QString::fromLatin1(path), body).json;
  }
  // On 2026-01-10, day(7) is 2026-01-03 and day(0) is 2026-01-10, in the local time zone.
  static std::string day(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate).toStdString(); }
  // One kind of the capital flow over the last week, as the client first asks.
  Json flow(const char* path, int type) {
    const Json reply = call(path, Json{{"startDate", day(7)}, {"endDate", day(0)}, {"type", type}});
    EXPECT_EQ(reply.value("code", ""), "0") << reply.dump();
    return reply.value("data", Json::array());
  }
  // The entries of `after` that `before` did not hold.
  static std::vector<Json> added(const Json& before, const Json& after) {
    // Entries are compared whole, so one whose status or checkdate changed counts as new. The
    // order of after is kept, which lets the tests check newest first.
    std::vector<Json> fresh;
    for (const Json& entry : after)
      if (std::find(before.begin(), before.end(), entry) == before.end()) fresh.push_back(entry);
    return fresh;
  }
  qint64 ownCard() {
    const Json cards = call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}});
    // EXPECT rather than ASSERT, because ASSERT may only stand in a function that returns void.
    // With no card the id is 0.
    EXPECT_FALSE(cards["data"].empty()) << cards.dump();
    return cards["data"].empty() ? 0 : cards["data"][0]["id"].get<qint64>();
  }
  // Uploads a small PNG picture as the deposit dialog does; its object id.
  std::string uploadPicture() {
    QImage image(8, 8, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // post() does not take ownership of the form, and the form must outlive the upload; making the
    // reply its parent below frees it together with the reply.
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto addPart = [&](const QByteArray& disposition, const QByteArray& body) {
      QHttpPart part;
      part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
      part.setBody(body);
      form->append(part);
    };
    addPart(R"(form-data; name="file"; filename="1700000000000.png")", buffer.data());
    // The upload is a form, not JSON, so the uid and token of the session travel as parts of their
    // own.
    addPart(R"(form-data; name="uid")", QByteArray::number(session_.uid));
    addPart(R"(form-data; name="token")", session_.token.toUtf8());
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.post(QNetworkRequest(base().resolved(QUrl("FinanceAppAPI/upload/uploadFile"))), form);
    form->setParent(reply);
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply->isFinished(); }, 10000));
    // The false argument turns a parse error into a discarded value instead of an exception, so a
    // broken body shows as "not JSON" in the check below.
    const Json body = Json::parse(reply->readAll().toStdString(), nullptr, false);
    reply->deleteLater();
    EXPECT_EQ(body.is_object() ? body.value("code", "") : "not JSON", "0") << body.dump();
    return body.is_object() && body["data"].is_object() ? body["data"].value("object_id", "") : "";
  }
  Json withdrawal(const char* money) {
    return Json{{"accountNo", testing_support::kDemoAccount}, {"money", money}, {"bankId", ownCard()}, {"currency", "HKD"}};
  }
  Json depositNotice(const char* money) {
    // Each notice uploads a picture of its own and names it by object id in files. The key is
    // bankid here but bankId in a withdrawal.
    return Json{{"bankid", ownCard()}, {"cyn", 2}, {"targetCurrency", "HKD"}, {"money", money}, {"files", uploadPicture()}};
  }

  SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
  Envelope session_;
};

TEST_F(SandboxFundMovements, TheDemoClientMayUseEveryFundActionAndTheSecondClientIsOfTypeOne) {
  // Organisation type -1 opens deposit, withdrawal, exchange and the
  // internal transfer, which needs accounts to move money between.
  const Json demo = call("FinanceAppAPI/user/queryLoginTradeAccount");
  EXPECT_EQ(demo["data"]["organUserType"], -1) << demo.dump();
  const Json organ = call("FinanceAppAPI/organ/queryOrganList", Json{{"userid", session_.uid}});
  EXPECT_GE(organ["data"].size(), 2u) << organ.dump();
  // An institution keeps a bank account, not a personal card.
  const Json cards = call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}});
  ASSERT_EQ(cards["data"].size(), 1u) << cards.dump();
  EXPECT_EQ(cards["data"][0]["cardType"], "机构账户");

  // The second client signs in with the demo's passwords and is of type 1.
  const Envelope second =
      sandbox_test::signIn(http_, sandbox_, QString::fromLatin1(testing_support::kInstitutionEmail));
  ASSERT_FALSE(second.token.isEmpty());
  EXPECT_EQ(second.uid, testing_support::kInstitutionUserId);
  EXPECT_EQ(http_.post(base(), kUserInfo, Json::object(), second).json["data"]["organUserType"], 1);
  // The trade login takes the MD5 hex of the password, not the password itself.
  const HttpReply login = http_.post(
      base(), QStringLiteral("FinanceAppAPI/user/loginByTradeAccount"),
      Json{{"account", testing_support::kInstitutionAccount},
           {"pwd", sandbox_test::md5Hex(QString::fromLatin1(testing_support::kDemoTradePassword)).toStdString()},
           {"type", 3}},
      second);
  EXPECT_EQ(login.json.value("code", ""), "0") << login.json.dump();
}

TEST_F(SandboxFundMovements, TheClientsOwnMovementsJoinTheCapitalFlowWithTheirStatus) {
  // Snapshots come before the first movement, so added() can tell the client's own entries from
  // the seeded ones. Type 28 of the transfers lists exchanges; types 4 and 3 of the cash flow list
  // withdrawals and deposits.
  const Json exchangesBefore = flow(kTransfers, 28);
  const Json withdrawalsBefore = flow(kCashFlow, 4);
  const Json depositsBefore = flow(kCashFlow, 3);

  const Json exchanged =
      call("FinanceAppAPI/charge/exchangeCurrency", Json{{"currency", "HKD"}, {"amount", "1085"}, {"remark", "换给内地子公司"}});
  ASSERT_EQ(exchanged.value("code", ""), "0") << exchanged.dump();
  for (const char* money : {"100", "250"}) {
    const Json done = call("FinanceAppAPI/charge/withdrawal", withdrawal(money));
    ASSERT_EQ(done.value("code", ""), "0") << done.dump();
  }
  // 7000.5 has one decimal, so the flow must pad it to "7000.50"; 5000 becomes "5000.00".
  for (const char* money : {"5000", "7000.5"}) {
    const Json done = call("FinanceAppAPI/charge/xianxia", depositNotice(money));
    ASSERT_EQ(done.value("code", ""), "0") << done.dump();
  }
  const std::string today = day(0);

  // The exchange, done at once.
  const std::vector<Json> exchanges = added(exchangesBefore, flow(kTransfers, 28));
  ASSERT_EQ(exchanges.size(), 1u);
  EXPECT_EQ(exchanges[0]["currency"], "HKD");
  EXPECT_EQ(exchanges[0]["money"], "1085.00");
  EXPECT_EQ(exchanges[0]["targetCurrency"], "CNH");
  // The reply gives the amount received as a number and the flow as text with two decimals, so the
  // number is formatted the same way before comparing.
  EXPECT_EQ(exchanges[0]["targetMoney"],
            QString::number(exchanged["data"]["received"].get<double>(), 'f', 2).toStdString());
  EXPECT_EQ(exchanges[0]["mark"], "换给内地子公司");
  EXPECT_EQ(exchanges[0]["statusStr"], "成功");
  EXPECT_EQ(exchanges[0]["type"], 28);
  EXPECT_EQ(exchanges[0]["createDate"].get<std::string>().substr(0, 10), today);

  // Both withdrawals, waiting for review, newest first.
  const std::vector<Json> withdrawals = added(withdrawalsBefore, flow(kCashFlow, 4));
  ASSERT_EQ(withdrawals.size(), 2u);
  EXPECT_EQ(withdrawals[0]["money"], "250.00");
  EXPECT_EQ(withdrawals[1]["money"], "100.00");
  for (const Json& w : withdrawals) {
    EXPECT_EQ(w["currency"], "HKD");
    EXPECT_EQ(w["statusStr"], "待审核");
    // Status 0 goes with waiting for review. In the deposits below, 2 means being credited and 1
    // done.
    EXPECT_EQ(w["status"], 0);
    EXPECT_EQ(w["createDate"].get<std::string>().substr(0, 10), today);
  }

  // Both notices, being credited until the house credits them.
  const std::vector<Json> deposits = added(depositsBefore, flow(kCashFlow, 3));
  ASSERT_EQ(deposits.size(), 2u);
  EXPECT_EQ(deposits[0]["money"], "7000.50");
  EXPECT_EQ(deposits[1]["money"], "5000.00");
  for (const Json& d : deposits) {
    EXPECT_EQ(d["currency"], "HKD");
    EXPECT_EQ(d["targetCurrency"], "HKD");
    EXPECT_EQ(d["statusStr"], "入账中");
    EXPECT_EQ(d["status"], 2);  // the code the client colours by
    // Empty until the house credits the notice; then it begins with the day of crediting.
    EXPECT_EQ(d["checkdate"], "");
  }
  // The control returns how many notices it credited: exactly the two made here, so no seeded one
  // was waiting.
  ASSERT_EQ(control("funds/credit", Json::object())["credited"], 2);
  // The same snapshot still serves: crediting changes the entries in place, and they were in
  // depositsBefore in neither state.
  const std::vector<Json> credited = added(depositsBefore, flow(kCashFlow, 3));
  ASSERT_EQ(credited.size(), 2u);
  // Both currencies are HKD, so the target amount equals the amount paid in.
  EXPECT_EQ(credited[0]["targetMoney"], "7000.50");
  EXPECT_EQ(credited[1]["targetMoney"], "5000.00");
  for (const Json& d : credited) {
    EXPECT_EQ(d["statusStr"], "成功");
    EXPECT_EQ(d["status"], 1);
    EXPECT_EQ(d["checkdate"].get<std::string>().substr(0, 10), today);
  }
  // The seeded entries are as they were.
  const Json depositsAfter = flow(kCashFlow, 3);
  EXPECT_EQ(depositsAfter.size(), depositsBefore.size() + 2);
  for (const Json& seeded : depositsBefore)
    EXPECT_NE(std::find(depositsAfter.begin(), depositsAfter.end(), seeded), depositsAfter.end());

  // In English the status speaks the caller's language.
  Envelope english = session_;
  // lang belongs to the envelope, so a copy with the same token asks for the same client in
  // another language.
  english.lang = QStringLiteral("en");
  const Json inEnglish = http_.post(base(), QString::fromLatin1(kCashFlow),
                                    Json{{"startDate", day(7)}, {"endDate", day(0)}, {"type", 4}}, english)
                             .json["data"];
  ASSERT_FALSE(inEnglish.empty());
  EXPECT_EQ(inEnglish[0]["statusStr"], "Pending review");
}

TEST_F(SandboxFundMovements, AFrozenAccountMovesNoMoney) {
  // For a numeric id dump() gives its digits, the text sent as sourceid below.
  const std::string account = call("FinanceAppAPI/organ/queryOrganList", Json{{"userid", session_.uid}})["data"][0]["id"].dump();
  const std::string other = call("FinanceAppAPI/organ/queryOrganList", Json{{"userid", session_.uid}})["data"][1]["id"].dump();
  const std::string card = std::to_string(ownCard());
  // The code is mailed before the freeze and used by three of the bodies below.
  ASSERT_EQ(call("FinanceAppAPI/util/sendEmailOrMsg", Json{{"email", testing_support::kDemoEmail}, {"type", "2"}})["code"], "0");
  const std::string code = sandbox_test::mailedCode(http_, base()).toStdString();
  const Json organBank{{"bankUser", "演示用户"},   {"bankAccount", "012877665544"}, {"bankName", "澜汀银行"},
                       {"swiftCode", "LTBKHKHH"}, {"pathCode", ""},               {"bankAddress", "香港"},
                       {"code", code}};
  // The bodies are built before the freeze, because some of them look up the card or upload a
  // picture. The same bodies are sent again after the thaw, so the state of the account is what
  // differs.
  const struct {
    const char* path;
    Json body;
  } requests[] = {
      {"FinanceAppAPI/charge/withdrawal", withdrawal("100")},
      {"FinanceAppAPI/charge/exchangeCurrency", Json{{"currency", "HKD"}, {"amount", "1085"}, {"remark", ""}}},
      {"FinanceAppAPI/charge/xianxia", depositNotice("5000")},
      {"FinanceAppAPI/organ/innerTransefer",
       Json{{"sourceid", account}, {"targetid", other}, {"money", 100}, {"mark", ""}, {"currency", "HKD"}}},
      {"FinanceAppAPI/user/saveOrganBank", organBank},
      {"FinanceAppAPI/user/saveUserBank",
       Json{{"cardNo", "6217000011112222"}, {"bankCode", "LTB"}, {"branchName", "福田支行"}, {"country", "86"},
            {"province", "44"}, {"city", "4403"}, {"code", code}}},
      {"FinanceAppAPI/user/unbundUserBank", Json{{"id", card}, {"code", code}}},
  };
  const Json withdrawals = flow(kCashFlow, 4);
  const Json exchanges = flow(kTransfers, 28);
  const Json transfers = flow(kTransfers, 27);
  const Json notices = call("FinanceAppAPI/charge/queryExchangeCharge")["data"];
  const Json cards = call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}})["data"];

  // State 2 freezes the client and state 1 thaws it.
  ASSERT_EQ(control("account/user", Json{{"state", 2}})["ok"], true);
  Envelope english = session_;
  english.lang = QStringLiteral("en");
  // Each request is refused twice, once in each language, so both attempts must leave the records
  // unchanged.
  for (const auto& r : requests) {
    SCOPED_TRACE(r.path);
    const Json refused = call(r.path, r.body);
    EXPECT_EQ(refused.value("code", ""), "1");
    EXPECT_EQ(refused.value("msg", ""), kFrozen);
    EXPECT_EQ(http_.post(base(), QString::fromLatin1(r.path), r.body, english).json.value("msg", ""),
              "The account is frozen");
  }
  // Nothing moved.
  EXPECT_EQ(flow(kCashFlow, 4), withdrawals);
  // The lists are compared whole: an added entry and a changed status would both show.
  EXPECT_EQ(flow(kTransfers, 28), exchanges);
  EXPECT_EQ(flow(kTransfers, 27), transfers);
  EXPECT_EQ(call("FinanceAppAPI/charge/queryExchangeCharge")["data"], notices);
  EXPECT_EQ(call("FinanceAppAPI/user/queryUsersBank", Json{{"type", "1"}})["data"], cards);

  // Thawed, the same requests go through: the freeze alone refused them.
  ASSERT_EQ(control("account/user", Json{{"state", 1}})["ok"], true);
  // Order matters now that the requests succeed: the card is removed last, since the withdrawal
  // and the deposit notice name it.
  for (const auto& r : requests) {
    const std::string path = r.path;
    SCOPED_TRACE(path);
    // The one mailed code serves the removal; the saves were refused with
    // their own wording above, not the code's.
    if (path == "FinanceAppAPI/user/saveUserBank" || path == "FinanceAppAPI/user/saveOrganBank") continue;
    const Json done = call(r.path, r.body);
    // The removal passes with the mailed code, so the refused attempts did not use it up.
    EXPECT_EQ(done.value("code", ""), "0") << done.dump();
  }
}

TEST_F(SandboxFundMovements, TheCapitalFlowListsAtMostThirtyDays) {
  const struct {
    const char* path;
    // Empty means that the request carries no type key at all.
    std::optional<int> type;
    // The equity list names its dates dateStart and dateEnd, the others startDate and endDate.
    const char* startKey;
    const char* endKey;
  } kinds[] = {
      {kCashFlow, 3, "startDate", "endDate"},
      {kCashFlow, 25, "startDate", "endDate"},
      {"FinanceAppAPI/trade/queryTradeSxf", std::nullopt, "startDate", "endDate"},
      {"FinanceAppAPI/trade/queryTradeYk", std::nullopt, "startDate", "endDate"},
      {kTransfers, std::nullopt, "startDate", "endDate"},
      {kTransfers, 27, "startDate", "endDate"},
      {kTransfers, 28, "startDate", "endDate"},
      {"FinanceAppAPI/charge/queryCashFlowEquity", std::nullopt, "dateStart", "dateEnd"},
  };
  // The span is the difference in days, not the number of dates: 1 to 31 January is 30 though it
  // touches 31 dates, and 15 February to 17 March 2026 is 13 + 17 = 30. A calendar month from 1
  // January is 31 and is refused.
  const struct {
    const char* start;
    const char* end;
    bool listed;
  } spans[] = {
      {"2026-01-01", "2026-01-31", true},   // 30 days, as the client's picker allows
      {"2026-01-01", "2026-02-01", false},  // 31 days
      {"2026-02-15", "2026-03-17", true},   // 30 days over a short month
      {"2026-02-15", "2026-03-18", false},
      {"1900-01-01", "2100-12-31", false},
  };
  for (const auto& k : kinds) {
    for (const auto& s : spans) {
      // Names the kind and the span in a failure, as the assertions alone do not tell the 8 x 5 =
      // 40 pairs apart.
      SCOPED_TRACE(std::string(k.path) + " " + s.start + ".." + s.end);
      Json body{{k.startKey, s.start}, {k.endKey, s.end}};
      if (k.type) body["type"] = *k.type;
      const Json reply = call(k.path, body);
      if (s.listed) {
        EXPECT_EQ(reply.value("code", ""), "0") << reply.dump();
        EXPECT_TRUE(reply["data"].is_array());
      } else {
        // The code is "1", as for a frozen account, so the message is what tells the reasons
        // apart.
        EXPECT_EQ(reply.value("code", ""), "1");
        EXPECT_EQ(reply.value("msg", ""), "时间跨度不能超过30天");
      }
    }
  }
  Envelope english = session_;
  english.lang = QStringLiteral("en");
  EXPECT_EQ(http_.post(base(), QString::fromLatin1(kCashFlow),
                       Json{{"startDate", "2026-01-01"}, {"endDate", "2026-02-01"}, {"type", 3}}, english)
                .json.value("msg", ""),
            "The time span cannot exceed 30 days");
}

}  // namespace
