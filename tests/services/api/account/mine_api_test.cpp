// MineApi against the sandbox: the capital-flow queries read their entries,
// the financing contract goes through change, termination and signing, and
// another user's contract is refused.
#include <algorithm>

#include "platform/translations.h"
#include "account_api_fixture.h"
#include "services/api/mine_api.h"
#include "services/bean/configuration_item.h"

namespace {

using account_testing::AccountApiTest;
using account_testing::Json;
using api_testing::kEnvelopeShape;
using api_testing::shapeOf;
using api_testing::withEnvelope;

// Drives MineApi through a financing contract's life and the cash queries, comparing what the
// callback delivered, what JSON shape was sent and what the records show afterwards. flow() and
// replyOf() turn the callback calls into return values and report an unexpected failure
// themselves, so many steps need no check of their own. records() and contractIn() read the state
// back through the same API. The contract tests are ordered sequences: a change or termination is
// applied for, review() moves it on, and a termination then needs a signature.
class MineApiTest : public AccountApiTest {
 protected:
  // Runs a capital-flow query and returns what its success callback got.
  template <class Method>
  std::optional<RespFundDetails> flow(Method method, const Json& body) {
    std::optional<RespFundDetails> value;
    std::optional<BaseResponse> failure;
    run<RespFundDetails, BaseResponse>([&](auto ok, auto fail) { method(&context_, body, ok, fail); }, value,
                                       failure);
    // EXPECT rather than ASSERT, because the ASSERT macros need a void function. After a failure
    // the optional comes back empty, so callers check has_value() before reading it.
    EXPECT_FALSE(failure.has_value()) << (failure ? failure->msg.toStdString() : "");
    return value;
  }

  // Runs a call whose success value is the whole reply map.
  template <class Call>
  Json replyOf(Call call, std::optional<BaseResponse>* failure = nullptr) {
    std::optional<Json> value;
    std::optional<BaseResponse> failed;
    run<Json, BaseResponse>(call, value, failed);
    // A caller that passes a pointer expects a refusal and judges it itself; without one, a
    // failure fails the test here.
    if (failure) *failure = failed;
    else EXPECT_FALSE(failed.has_value()) << (failed ? failed->msg.toStdString() : "");
    return value.value_or(Json());
  }

  // An id in the body narrows the user's list to one record. A failed query gives null here, and
  // indexing a non-const null yields null again, so a comparison such as
  // records(...)[0]["statusVal"] fails without a crash.
  Json records(const Json& body = Json::object()) {
    return replyOf([&](auto ok, auto fail) { MineApi::queryFinanceRecord(&context_, body, false, ok, fail); })["data"];
  }
  // The demo user's contract in the given status.
  qint64 contractIn(const char* statusVal) {
    // Returns the first match in the order the server lists the records. With no match the failure
    // is recorded and 0 returned, which a check for an id above 0 can turn into an early stop.
    for (const Json& r : records())
      if (r["statusVal"] == statusVal) return r["id"].get<qint64>();
    ADD_FAILURE() << "no contract in " << statusVal;
    return 0;
  }
};

TEST_F(MineApiTest, CapitalFlowQueriesSendTheirDatesAndReadTheEntries) {
  const struct {
    const char* name;
    const char* path;
    std::function<void(QObject*, const Json&, MineApi::FundDetails, api::Failure)> method;
    Json extra;
    // The type each entry must carry; -1 means the query sends no type and the entries' type is
    // not compared. Deposits send type 3 and accept only entries of type 3, while fund transfers
    // send dates alone.
    int type;
  } cases[] = {
      {"deposits", "FinanceAppAPI/charge/queryUserCashFlow", MineApi::queryCashFlow, Json{{"type", 3}}, 3},
      {"withdrawals", "FinanceAppAPI/charge/queryUserCashFlow", MineApi::queryCashFlow, Json{{"type", 4}}, 4},
      {"interest", "FinanceAppAPI/charge/queryUserCashFlow", MineApi::queryCashFlow, Json{{"type", 9}}, 9},
      {"fees", "FinanceAppAPI/trade/queryTradeSxf", MineApi::queryTradeSxf, Json::object(), -1},
      {"profit and loss", "FinanceAppAPI/trade/queryTradeYk", MineApi::queryTradeYk, Json::object(), -1},
      {"fund transfers", "FinanceAppAPI/charge/queryUserTransfer", MineApi::transferAccount, Json::object(), -1},
      {"exchanges", "FinanceAppAPI/charge/queryUserTransfer", MineApi::transferAccount, Json{{"type", 28}}, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json body = lastThirtyDays();
    // Extras are added after the dates, which gives the key order startDate, endDate, type that
    // the expected shape lists.
    for (auto it = c.extra.begin(); it != c.extra.end(); ++it) body[it.key()] = it.value();
    const auto reply = flow(c.method, body);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->code, QStringLiteral("0"));
    // Without this stop an empty list would skip the loop below and pass with nothing checked.
    ASSERT_FALSE(reply->data.isEmpty()) << "the seeded history has entries of every kind";
    for (const FundDetailsInfo& entry : reply->data) {
      if (c.type > 0) {
        EXPECT_EQ(entry.type, c.type);
      }
      EXPECT_TRUE(entry.statusStr.has_value());
      EXPECT_TRUE(entry.createDate.has_value());
    }
    EXPECT_EQ(shapeOf(sent(c.path)),
              withEnvelope(c.extra.empty() ? "startDate:text endDate:text" : "startDate:text endDate:text type:int"));
  }

  // Dividends and taxes take their dates under other names.
  std::optional<RespFundTransferDetails> equity = flow(MineApi::queryCashFlowEquity, lastThirtyDays("dateStart", "dateEnd"));
  ASSERT_TRUE(equity.has_value());
  EXPECT_FALSE(equity->data.isEmpty());
  EXPECT_TRUE(equity->data.first().targetMoney.has_value());
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/charge/queryCashFlowEquity")), withEnvelope("dateStart:text dateEnd:text"));

  // A transfer leaving the account is marked.
  const auto transfers = flow(MineApi::transferAccount, lastThirtyDays());
  ASSERT_TRUE(transfers.has_value());
  EXPECT_TRUE(std::any_of(transfers->data.begin(), transfers->data.end(),
                          [](const FundDetailsInfo& e) { return e.direction == 2; }));
}

TEST_F(MineApiTest, CapitalFlowFailuresReachTheFailureCallback) {
  std::optional<RespFundDetails> value;
  std::optional<BaseResponse> failure;
  run<RespFundDetails, BaseResponse>(
      [&](auto ok, auto fail) {
        // Month 13 makes the start date invalid, so the server answers with a business refusal:
        // code 1 and a message.
        MineApi::queryCashFlow(&context_, Json{{"startDate", "2026-13-01"}, {"endDate", "2026-01-01"}, {"type", 3}},
                               ok, fail);
      },
      value, failure);
  EXPECT_FALSE(value.has_value());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("1"));
  EXPECT_FALSE(failure->msg.isEmpty());

  // A transport failure arrives the same way with the client's own code.
  fault(QStringLiteral("FinanceAppAPI/trade/queryTradeYk"), Json{{"httpStatus", 502}});
  // Both are cleared because the first refusal is still held in failure and would satisfy the
  // check below without a new answer.
  value.reset();
  failure.reset();
  run<RespFundDetails, BaseResponse>(
      [&](auto ok, auto fail) { MineApi::queryTradeYk(&context_, lastThirtyDays(), ok, fail); }, value, failure);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("999999"));
}

TEST_F(MineApiTest, AReplyWithoutAListOfEntriesReachesTheFailureCallback) {
  // Code 0 marks the reply as a success, but data is an object where a list is needed. The failure
  // therefore comes from reading data, and it must reach the failure callback rather than deliver
  // an empty list.
  fault(QStringLiteral("FinanceAppAPI/trade/queryTradeSxf"), Json{{"code", 0}, {"data", Json{{"rows", 1}}}});
  std::optional<BaseResponse> failure;
  MineApi::queryTradeSxf(
      &context_, lastThirtyDays(), [&](const RespFundDetails&) { ADD_FAILURE(); },
      [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return failure.has_value(); }, 30000));
  EXPECT_EQ(failure->code, QStringLiteral("999999"));
  EXPECT_EQ(failure->msg, translate(QStringLiteral("服务器返回的数据无法读取")));
  // The path answers normally again afterwards.
  const auto after = flow(MineApi::queryTradeSxf, lastThirtyDays());
  // The fault is not cleared in this test, so a normal answer also shows that it no longer applies
  // after the one request.
  ASSERT_TRUE(after.has_value());
}

TEST_F(MineApiTest, ConfigurationListsReadAsItems) {
  std::optional<Json> data;
  std::optional<BaseResponse> failure;
  run<Json, BaseResponse>([&](auto ok, auto fail) { MineApi::queryConfigure(&context_, Json::object(), ok, fail); },
                          data, failure);
  ASSERT_TRUE(data.has_value());
  for (const char* list : {"effectMonthList", "levelRateList", "warnLineList", "closeLineList"}) {
    // The leading :: picks the global Json namespace, since Json alone names the value type in
    // this file. ok() tells whether the list could be read as items.
    auto items = ::Json::readList<ConfigurationItem>((*data)[list]);
    ASSERT_TRUE(items.ok()) << list;
    EXPECT_FALSE(items->isEmpty()) << list;
  }
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/recordPullList")), kEnvelopeShape);
}

TEST_F(MineApiTest, TheContractInForceChangesEndsAndIsSigned) {
  const qint64 id = contractIn("effect");
  ASSERT_GT(id, 0);

  // One contract by id, with the loading indicator this time.
  std::optional<Json> one;
  std::optional<BaseResponse> failure;
  // Called directly instead of through replyOf(), because the loading indicator has to be looked
  // at between sending the request and waiting in answered() for the reply.
  MineApi::queryFinanceRecord(&context_, Json{{"id", id}}, true, [&](const Json& r) { one = r; },
                              [&](const BaseResponse& r) { failure = r; });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(one.has_value());
  ASSERT_EQ((*one)["data"].size(), 1u);
  EXPECT_EQ((*one)["data"][0]["id"], id);
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/queryRecord")), withEnvelope("id:int"));

  const Json last = replyOf([&](auto ok, auto fail) { MineApi::queryLastTradeDate(&context_, Json{{"id", id}}, ok, fail); });
  EXPECT_TRUE(QDate::fromString(QString::fromStdString(last["data"].get<std::string>()), Qt::ISODate).isValid());

  // The returned Json is dropped: replyOf() already fails the test on a refusal, and the effect is
  // checked by reading the record again, where types 2 shows up as renewalType 2.
  replyOf([&](auto ok, auto fail) { MineApi::renewalLevelRecord(&context_, Json{{"id", id}, {"types", 2}}, ok, fail); });
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/renewalLevelRecord")), withEnvelope("id:int types:int"));
  EXPECT_EQ(records(Json{{"id", id}})[0]["renewalType"], 2);

  // financeNoRemind() hands its success callback a BaseResponse instead of a Json map, so
  // replyOf() does not fit and run() is used with both types equal.
  std::optional<BaseResponse> noRemind;
  std::optional<BaseResponse> noRemindFailure;
  run<BaseResponse, BaseResponse>(
      [&](auto ok, auto fail) { MineApi::financeNoRemind(&context_, Json{{"id", id}}, ok, fail); }, noRemind,
      noRemindFailure);
  ASSERT_TRUE(noRemind.has_value());
  EXPECT_EQ(noRemind->code, QStringLiteral("0"));

  // The ratio is changed by its display text; the house reviews it.
  const std::string current = records(Json{{"id", id}})[0]["leverRate"];
  // Picks a ratio that differs from the current one: 1:4 becomes 1:2, and anything else becomes
  // 1:4. With the current ratio the last check of this step would pass without a change.
  const std::string other = current == "1:4" ? "1:2" : "1:4";
  replyOf([&](auto ok, auto fail) { MineApi::changeContractRate(&context_, Json{{"rate", other}}, ok, fail); });
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/changeContractRate")), withEnvelope("rate:text"));
  // The application alone moves the status; the new ratio is compared after review() has let it
  // through.
  EXPECT_EQ(records(Json{{"id", id}})[0]["statusVal"], "changeCheck");
  review();
  EXPECT_EQ(records(Json{{"id", id}})[0]["leverRate"], other);

  // Early termination: the estimate, the application, the letter, the signature.
  std::optional<Json> estimate;
  std::optional<BaseResponse> estimateFailure;
  MineApi::queryStopLevelDetail(&context_, [&](const Json& r) { estimate = r; },
                                [&](const BaseResponse& r) { estimateFailure = r; });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(estimate.has_value());
  EXPECT_EQ(shapeOf((*estimate)["data"]), "currentMoney:real penaltyInterest:real drawTotal:real");
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/queryStopLevelDetail")), kEnvelopeShape);

  // Review does not end the contract but leads to stopSign, the status in which the letter is read
  // and signed below.
  replyOf([&](auto ok, auto fail) { MineApi::stopLevelRecord(&context_, Json::object(), ok, fail); });
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/stopLevelRecord")), kEnvelopeShape);
  review();
  EXPECT_EQ(records(Json{{"id", id}})[0]["statusVal"], "stopSign");

  // The contract's id travels as applyId from here on. The letter is read before signing and kept,
  // so that the signed version can be compared with it.
  const Json letter =
      replyOf([&](auto ok, auto fail) { MineApi::signLevelRecordDetail(&context_, Json{{"applyId", id}}, ok, fail); });
  EXPECT_EQ(shapeOf(letter["data"]), "realName:text stopDate:text currentMoney:real penaltyInterest:real drawTotal:real");
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/signLevelRecordDetail")), withEnvelope("applyId:int"));

  replyOf([&](auto ok, auto fail) {
    MineApi::confirmSignLevelRecord(&context_, Json{{"applyId", id}, {"defaultDraw", 1}}, ok, fail);
  });
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord")),
            withEnvelope("applyId:int defaultDraw:int"));
  // The signature ends the contract at once, with no review() in between.
  EXPECT_EQ(records(Json{{"id", id}})[0]["statusVal"], "stop");

  const Json signedLetter =
      replyOf([&](auto ok, auto fail) { MineApi::queryHisSignRecord(&context_, Json{{"applyId", id}}, ok, fail); });
  EXPECT_EQ(signedLetter["data"], letter["data"]);
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/queryHisSignRecord")), withEnvelope("applyId:int"));
}

TEST_F(MineApiTest, ANewApplicationWaitsForTheEndOfTheContractInForce) {
  std::optional<Json> data;
  std::optional<BaseResponse> failure;
  run<Json, BaseResponse>([&](auto ok, auto fail) { MineApi::queryConfigure(&context_, Json::object(), ok, fail); },
                          data, failure);
  ASSERT_TRUE(data.has_value());
  // The ratio and the term are sent as IDs from the configuration lists, first and second entry,
  // and not as display text such as 1:4. The application is kept in one constant because it is
  // sent twice: refused first, accepted once the contract has ended.
  const Json application{{"businessType", "3"},
                         {"leverRate", (*data)["levelRateList"][0]["ID"]},
                         {"effectMonth", (*data)["effectMonthList"][1]["ID"]},
                         {"accountNo", api_testing::kDemoAccount.toStdString()}};

  std::optional<BaseResponse> refused;
  // Passing &refused keeps replyOf() from failing the test on the refusal expected here.
  replyOf([&](auto ok, auto fail) { MineApi::submitFinancing(&context_, application, ok, fail); }, &refused);
  ASSERT_TRUE(refused.has_value()) << "a contract is in force";
  EXPECT_EQ(refused->code, QStringLiteral("1"));

  // End the contract in force, then apply.
  replyOf([&](auto ok, auto fail) { MineApi::stopLevelRecord(&context_, Json::object(), ok, fail); });
  review();
  replyOf([&](auto ok, auto fail) {
    // contractIn() runs its own query while the body is being built, so it finishes before the
    // signature is sent. It finds the contract because review() has just moved it to stopSign.
    MineApi::confirmSignLevelRecord(&context_, Json{{"applyId", contractIn("stopSign")}, {"defaultDraw", 2}}, ok, fail);
  });
  const Json applied = replyOf([&](auto ok, auto fail) { MineApi::submitFinancing(&context_, application, ok, fail); });
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/userApplyRecord/saveRecord")),
            withEnvelope("businessType:text leverRate:text effectMonth:text accountNo:text"));
  const qint64 id = applied["data"]["id"].get<qint64>();
  EXPECT_EQ(records(Json{{"id", id}})[0]["statusVal"], "applyCheck");
  EXPECT_EQ(records()[0]["id"], id) << "the newest record comes first";
}

TEST_F(MineApiTest, AnotherUsersContractIsRefused) {
  const Json others = idsOf(kOtherUser)["contracts"];
  ASSERT_FALSE(others.empty());
  const qint64 foreign = others[0].get<qint64>();
  const struct {
    const char* name;
    // One signature for the calls that answer with a reply map; the generic lambdas bind the
    // foreign id under the key each call uses, id or applyId.
    std::function<void(MineApi::ReplyMap, api::Failure)> call;
  } cases[] = {
      {"record", [&](auto ok, auto fail) { MineApi::queryFinanceRecord(&context_, Json{{"id", foreign}}, false, ok, fail); }},
      {"last trade date",
       [&](auto ok, auto fail) { MineApi::queryLastTradeDate(&context_, Json{{"id", foreign}}, ok, fail); }},
      {"renewal",
       [&](auto ok, auto fail) { MineApi::renewalLevelRecord(&context_, Json{{"id", foreign}, {"types", 1}}, ok, fail); }},
      {"letter",
       [&](auto ok, auto fail) { MineApi::signLevelRecordDetail(&context_, Json{{"applyId", foreign}}, ok, fail); }},
      {"signature",
       [&](auto ok, auto fail) {
         MineApi::confirmSignLevelRecord(&context_, Json{{"applyId", foreign}, {"defaultDraw", 1}}, ok, fail);
       }},
      {"signed letter",
       [&](auto ok, auto fail) { MineApi::queryHisSignRecord(&context_, Json{{"applyId", foreign}}, ok, fail); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<BaseResponse> failure;
    const Json reply = replyOf(c.call, &failure);
    EXPECT_TRUE(reply.is_null());
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, QStringLiteral("1"));
    EXPECT_FALSE(failure->msg.isEmpty());
  }
  std::optional<BaseResponse> ok;
  std::optional<BaseResponse> failure;
  // Kept out of the table because its success type is BaseResponse, which does not fit the table's
  // callback signature.
  run<BaseResponse, BaseResponse>(
      [&](auto done, auto fail) { MineApi::financeNoRemind(&context_, Json{{"id", foreign}}, done, fail); }, ok,
      failure);
  EXPECT_FALSE(ok.has_value());
  ASSERT_TRUE(failure.has_value());
}

TEST_F(MineApiTest, OneClickUpdateSendsTheEnvelopeAlone) {
  std::optional<BaseResponse> reply;
  std::optional<BaseResponse> failure;
  MineApi::oneClickUpdate(&context_, [&](const BaseResponse& r) { reply = r; },
                          [&](const BaseResponse& r) { failure = r; });
  // Has to come before answered(), while the request is still open.
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->code, QStringLiteral("0"));
  EXPECT_EQ(shapeOf(sent("Customer/user/oneClickUpdate")), kEnvelopeShape);
}

}  // namespace
