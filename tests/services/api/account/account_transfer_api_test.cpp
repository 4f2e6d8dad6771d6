// AccountTransferApi against the sandbox: the institution's accounts, a
// transfer between two of them that shows in the capital flow, and another
// user's account refused.
#include "account_api_fixture.h"
#include "services/api/account_transfer_api.h"
#include "services/api/mine_api.h"

namespace {

using account_testing::AccountApiTest;
using account_testing::Json;
using api_testing::shapeOf;
using api_testing::withEnvelope;

// Wraps the two calls under test. accounts() goes through run(), which waits for a callback, while
// submit() makes its call directly so that it can check the loading state before the answer
// arrives.
class AccountTransferApiTest : public AccountApiTest {
 protected:
  // An empty result can mean a refusal, unreadable data or no accounts. Unreadable data also fails
  // the test; a refusal is told apart through `failure`, which is overwritten on every call and is
  // empty after a success.
  QList<MyTransferListModel> accounts(qint64 userId = testing_support::kDemoUserId, std::optional<BaseResponse>* failure = nullptr) {
    std::optional<Json> data;
    std::optional<BaseResponse> failed;
    run<Json, BaseResponse>(
        [&](auto ok, auto fail) { AccountTransferApi::getTransferList(&context_, Json{{"userid", userId}}, ok, fail); },
        data, failed);
    if (failure) *failure = failed;
    if (!data) return {};
    // The leading :: picks the application's own Json reader; plain Json in this namespace is the
    // alias from account_testing.
    auto list = ::Json::readList<MyTransferListModel>(*data);
    EXPECT_TRUE(list.ok());
    return list.ok() ? *list : QList<MyTransferListModel>();
  }

  std::pair<std::optional<Json>, std::optional<BaseResponse>> submit(const ReqAccountTransfer& req) {
    std::optional<Json> data;
    std::optional<BaseResponse> failure;
    // The callbacks write into locals of this method, so the answer has to be in before the pair
    // is returned.
    AccountTransferApi::transferSubmit(&context_, req, [&](const Json& d) { data = d; },
                                       [&](const BaseResponse& r) { failure = r; });
    // Checked straight after the call, while the request is still under way.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(answered());
    return {data, failure};
  }
};

TEST_F(AccountTransferApiTest, ATransferBetweenTwoAccountsShowsInTheCapitalFlow) {
  const QList<MyTransferListModel> list = accounts();
  // The transfer runs from the first account to the second, so fewer than two would make the
  // indexing below invalid.
  ASSERT_GE(list.size(), 2);
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/organ/queryOrganList")), withEnvelope("userid:int"));
  // A missing name must not turn into the text "null".
  EXPECT_NE(list.first().name, QStringLiteral("null"));

  ReqAccountTransfer req;
  req.sourceid = list.at(0).id;
  req.targetid = list.at(1).id;
  req.money = 1234.5;
  req.mark = QStringLiteral("月度调拨");
  req.currency = QStringLiteral("HKD");
  auto [data, failure] = submit(req);
  ASSERT_TRUE(data.has_value()) << (failure ? failure->msg.toStdString() : "");
  EXPECT_EQ(shapeOf(sent("FinanceAppAPI/organ/innerTransefer")),
            withEnvelope("sourceid:text targetid:text money:real mark:text currency:text"));

  std::optional<RespFundTransferDetails> flow;
  std::optional<BaseResponse> flowFailure;
  const QDate today = QDate::currentDate();
  // Looks for the transfer in the last thirty days with type 27, the same type the newest entry is
  // checked for.
  run<RespFundTransferDetails, BaseResponse>(
      [&](auto ok, auto fail) {
        MineApi::transferAccount(&context_,
                                 Json{{"startDate", today.addDays(-30).toString(Qt::ISODate).toStdString()},
                                      {"endDate", today.toString(Qt::ISODate).toStdString()},
                                      {"type", 27}},
                                 ok, fail);
      },
      flow, flowFailure);
  ASSERT_TRUE(flow.has_value());
  ASSERT_FALSE(flow->data.isEmpty());
  const FundDetailsInfo& newest = flow->data.first();
  // The amount was sent as the number 1234.5 and comes back as text with two decimals.
  EXPECT_EQ(newest.money, QStringLiteral("1234.50"));
  // The flow names accounts by `organCode`, though the request named them by id.
  EXPECT_EQ(newest.sourceAccount, list.at(0).organCode);
  EXPECT_EQ(newest.targetAccount, list.at(1).organCode);
  EXPECT_EQ(newest.type, 27);

  // More than the account holds is refused.
  req.money = 1e9;
  // The same request with only the amount raised to 1e9, so the accounts, remark and currency that
  // worked before can't be the cause of the refusal.
  auto [tooMuch, tooMuchFailure] = submit(req);
  EXPECT_FALSE(tooMuch.has_value());
  ASSERT_TRUE(tooMuchFailure.has_value());
  EXPECT_EQ(tooMuchFailure->code, QStringLiteral("1"));
}

TEST_F(AccountTransferApiTest, AnotherUsersAccountsAreRefused) {
  std::optional<BaseResponse> failure;
  // The demo user stays signed in and only the id in the request is someone else's.
  EXPECT_TRUE(accounts(kOtherUser, &failure).isEmpty());
  ASSERT_TRUE(failure.has_value()) << "the list of someone else";

  // The foreign ids come from the sandbox's control call, since the list call has just refused to
  // give them.
  const Json others = idsOf(kOtherUser)["organAccounts"];
  ASSERT_FALSE(others.empty());
  const QList<MyTransferListModel> mine = accounts();
  ASSERT_FALSE(mine.isEmpty());
  ReqAccountTransfer req;
  // The source is the user's own account and only the target is foreign, so the refusal concerns
  // the target. The amount is a small 100, unlike the oversized one in the other test.
  req.sourceid = mine.first().id;
  req.targetid = QString::number(others[0].get<qint64>());
  req.money = 100;
  req.mark = QString();
  req.currency = QStringLiteral("HKD");
  auto [data, refused] = submit(req);
  EXPECT_FALSE(data.has_value());
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->code, QStringLiteral("1"));
}

}  // namespace
