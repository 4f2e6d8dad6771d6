// TradeOrderApi and TradeSubmitApi against the sandbox: trading rules,
// algorithmic configuration, withdrawals with their penalty, exchange, the
// deposit notice with its uploaded pictures.
#include "services/api/trade_info_api.h"
#include "services/api/trade_order_api.h"
#include "services/api/trade_submit_api.h"
#include "trade_sandbox_fixture.h"

namespace {

using api_testing::shapeOf;
using api_testing::withEnvelope;
using trade_testing::Json;
using trade_testing::TradeSandboxTest;

const QString kInterest = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
const QString kUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");

// Money is read through two separate queries, the withdrawable figures and the asset row of a
// currency, so that a test can check that both reflect the same operation.
class TradeSubmitApiTest : public TradeSandboxTest {
 protected:
  // No user id is sent here, only the currency. A failed call reports the server's message and
  // gives back a default model, so the caller goes on with default figures.
  FxCashModel withdrawable(const char* currency) {
    std::optional<FxCashModel> cash;
    TradeSubmitApi::queryCanCashMoney(&context_, Json{{"currency", currency}}, [&](const FxCashModel& r) { cash = r; },
                                      [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
    EXPECT_TRUE(arrived(cash));
    return cash.value_or(FxCashModel{});
  }
  // Returns a copy, so rows taken before and after an operation can be kept side by side after
  // their replies are gone. A currency that is missing fails the test and yields a default row.
  UnitAssetInfo asset(const char* currency) {
    std::optional<RespUnitAsset> reply;
    TradeInfoApi::getTradeInfo(&context_, [&](const RespUnitAsset& r) { reply = r; }, true);
    EXPECT_TRUE(answered());
    if (reply)
      for (const UnitAssetInfo& item : reply->data)
        if (item.currency == QLatin1String(currency)) return item;
    ADD_FAILURE() << "no " << currency;
    return {};
  }
  RespUploadPicture upload(const QString& path) {
    std::optional<RespUploadPicture> reply;
    TradeSubmitApi::getUploadPicture(&context_, path, [&](const RespUploadPicture& r) { reply = r; },
                                     [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
    // The indicator must already be up when the call returns, so this check comes before the wait.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(answered());
    EXPECT_TRUE(reply.has_value());
    return reply.value_or(RespUploadPicture{});
  }
  qint64 someStockId() {
    std::optional<RespTradePoolList> pool;
    TradeInfoApi::getTradePoolList(&context_, [&](const RespTradePoolList& r) { pool = r; }, {});
    EXPECT_TRUE(answered());
    // 0 stands for "no stock found", and the caller has to check for it before using the id.
    return pool && !pool->data.isEmpty() ? pool->data[0].stockid : 0;
  }
};

TEST_F(TradeSubmitApiTest, TradingRulesComeAsDataAndTheSecondFormAnswersWhateverTheCode) {
  const qint64 id = someStockId();
  ASSERT_NE(id, 0);
  ReqMinChange req;
  req.id = QString::number(id);
  std::optional<Json> data;
  // This form passes on only the data part of the reply, so the callback takes plain JSON and the
  // test parses it.
  TradeOrderApi::getMinChange(&context_, req, [&](const Json& d) { data = d; });
  EXPECT_FALSE(loadingShown());
  ASSERT_TRUE(arrived(data));
  auto rules = MinChangeModel::fromJson(*data);
  ASSERT_TRUE(rules) << rules.error().toString().toStdString();
  EXPECT_GT(rules->handsNum, 0);
  // The smallest order must be a whole number of lots: with 100 shares a lot, 200 leaves 0 but 250
  // would leave 50.
  EXPECT_EQ(rules->minValue % rules->handsNum, 0);
  EXPECT_GT(rules->rate, 0);
  // The step table answers the price steps of this stock.
  const auto step = MinChangeModel::getMinChangeResult(rules->minUnitStr, 15.0);
  // The result is optional, so the test makes sure that the table covers a price of 15 before
  // reading the step.
  ASSERT_TRUE(step.has_value());
  EXPECT_GT(*step, 0);
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/trade/queryMinChange"))["json"]),
            withEnvelope("id:text"));

  // No trading rules exist under this id, which makes the server refuse the request.
  req.id = QStringLiteral("1");
  std::optional<BaseResponse> refused;
  TradeOrderApi::getMinChange2(&context_, req, [&](const BaseResponse& r) { refused = r; });
  ASSERT_TRUE(arrived(refused));
  // The refusal comes through the same callback as a success would, so users of this form have to
  // look at the code themselves.
  EXPECT_EQ(refused->code, QStringLiteral("1"));
  EXPECT_FALSE(refused->msg.isEmpty());
  // The first form drops a failure: nothing is called.
  bool called = false;
  TradeOrderApi::getMinChange(&context_, req, [&](const Json&) { called = true; });
  // There is no callback to wait for when a failure is dropped. A second request sent afterwards
  // serves as a clock: once its answer is in, the first one has had its time to come back and the
  // flag can be checked.
  std::optional<BaseResponse> marker;
  TradeOrderApi::getMinChange2(&context_, req, [&](const BaseResponse& r) { marker = r; });
  ASSERT_TRUE(arrived(marker));
  EXPECT_FALSE(called);
}

TEST_F(TradeSubmitApiTest, AlgorithmicConfiguration) {
  std::optional<RespAlgoTimeConfigure> reply;
  TradeOrderApi::queryAlgoTimeConfigure(&context_, [&](const RespAlgoTimeConfigure& r) { reply = r; });
  ASSERT_TRUE(arrived(reply));
  EXPECT_EQ(reply->code, QStringLiteral("0"));
  // The limits are text in this model. They repeat the sandbox's own configuration, so a change
  // there has to be made here as well.
  EXPECT_EQ(reply->data.twaptime, QStringLiteral("20"));
  EXPECT_EQ(reply->data.twapNumLimit, QStringLiteral("30000"));
  EXPECT_EQ(reply->data.triggerNumLimit, QStringLiteral("300000"));
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"))["json"]), withEnvelope(""));
}

TEST_F(TradeSubmitApiTest, AWithdrawalFreezesTheAmountItsPenaltyIsDeductedFrom) {
  // The figures before the withdrawal are the base for each comparison below, so they must be read
  // before cash() is called.
  const FxCashModel before = withdrawable("HKD");
  // The account needs more than the 1000 withdrawn below, or the request would be refused for lack
  // of cash.
  EXPECT_GT(before.currentCash, 1000);
  // A penalty must be due, otherwise the test could not tell whether the amount alone is held or
  // the amount plus the penalty.
  EXPECT_GT(before.interest, 0) << "the seeded account runs a financing";
  EXPECT_GT(before.levleRecordId, 0);
  EXPECT_EQ(shapeOf(lastRequest(kInterest)["json"]), withEnvelope("currency:text"));
  const double frozenBefore = asset("HKD").frozencash;
  const qint64 card = ownCardId();

  std::optional<BaseResponse> done;
  // The amount is passed as text, as typed by the user, and must reach the server as text. The
  // second withdrawal below passes a number instead.
  TradeSubmitApi::cash(&context_, trade_testing::withdrawal(api_testing::kDemoAccount.toStdString(), "1000", card, "HKD"),
                       [&](const BaseResponse& r) { done = r; },
                       [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->code, QStringLiteral("0"));
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/charge/withdrawal"))["json"]),
            withEnvelope("accountNo:text money:text bankId:int currency:text"));

  // The penalty is deducted from the amount paid out: the amount alone is held.
  const double held = 1000;
  const FxCashModel after = withdrawable("HKD");
  // Starting from 50000, a withdrawal of 1000 must leave 49000, with no penalty taken on top. The
  // margin is just over one cent, so a rounding difference of 0.01 passes and one of 0.02 does
  // not.
  EXPECT_NEAR(after.currentCash, before.currentCash - held, 0.011);
  // The held amount shows up on the other side: what leaves the usable cash is added to the
  // pending withdrawals, and below to the frozen cash of the asset row.
  EXPECT_NEAR(after.withDrawcash, before.withDrawcash + held, 0.011);
  const UnitAssetInfo hkd = asset("HKD");
  EXPECT_NEAR(hkd.frozencash, frozenBefore + held, 0.011);
  // Frozen until paid out, it is not yet a withdrawal made today.
  EXPECT_NEAR(hkd.todayWithdrawal, 0, 0.001);

  // The penalty prompt sends the amount as a number; too much is refused
  // with the server's message.
  std::optional<QString> refused;
  TradeSubmitApi::cash(&context_,
                       trade_testing::withdrawal(api_testing::kDemoAccount.toStdString(), after.currentCash + 1, card, "HKD"),
                       [](const BaseResponse&) { ADD_FAILURE(); }, [&](const QString& msg) { refused = msg; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/charge/withdrawal"))["json"]),
            withEnvelope("accountNo:text money:real bankId:int currency:text"));
  // The server answers in the language named in the request, so the expected text is picked from
  // the request actually sent. Anything other than "en" counts as Chinese.
  const bool chinese = lastRequest(QStringLiteral("FinanceAppAPI/charge/withdrawal"))["json"]["lang"] != "en";
  EXPECT_EQ(*refused, chinese ? QStringLiteral("可提现金额不足") : QStringLiteral("Not enough withdrawable cash"));
}

TEST_F(TradeSubmitApiTest, TheTransferAsksAboutTheUsersOwnInstitutionAccountAndNoFinancingMeansNoPenalty) {
  // The demo user has to be switched to this user type first, as the test relies on the
  // institution accounts listed next.
  ASSERT_TRUE(control(QStringLiteral("account/user"), Json{{"organUserType", 1}}).value("ok", false));
  const Json owned = control(QStringLiteral("accountcentre/owned"), Json{{"userId", testing_support::kDemoUserId}});
  // Checked before the second entry is read. The reply is printed when the count differs.
  ASSERT_EQ(owned["organAccounts"].size(), 3u) << owned.dump();
  const std::string second = std::to_string(owned["organAccounts"][1].get<qint64>());
  std::optional<FxCashModel> cash;
  // Unlike withdrawable(), this call names a user id, and the figures must be those of that
  // account and not of the signed-in user.
  TradeSubmitApi::queryCanCashMoney(&context_, Json{{"userid", second}, {"currency", "CNH"}},
                                    [&](const FxCashModel& r) { cash = r; },
                                    [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  ASSERT_TRUE(arrived(cash));
  // An exact comparison works because the seeded amount is a whole number, which a double holds
  // without rounding.
  EXPECT_EQ(cash->currentCash, 12000.0) << "the seeded second account's CNH";
  EXPECT_GT(cash->interest, 0);

  // Financing is turned off only now, after the check above that needs a penalty above 0. With
  // level 0 the same query must report none.
  ASSERT_TRUE(control(QStringLiteral("funds/financing"), Json{{"level", 0}}).value("ok", false));
  EXPECT_EQ(withdrawable("HKD").interest, 0);
}

TEST_F(TradeSubmitApiTest, AnExchangeMovesCashBetweenHkdAndCnh) {
  // Both rows are read first, because an exchange has to change the two currencies by matching
  // amounts.
  const UnitAssetInfo hkdBefore = asset("HKD");
  const UnitAssetInfo cnhBefore = asset("CNH");
  std::optional<BaseResponse> done;
  // 1085 HKD are expected to become 1000 CNH, a rate of 1.085 HKD for one CNH. If the sandbox rate
  // changes, the 1000 below must change with it.
  TradeSubmitApi::exchange(&context_, Json{{"currency", "HKD"}, {"amount", "1085"}, {"remark", "换汇"}},
                           [&](const BaseResponse& r) { done = r; },
                           [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
  EXPECT_TRUE(loadingShown());
  ASSERT_TRUE(answered());
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(shapeOf(lastRequest(QStringLiteral("FinanceAppAPI/charge/exchangeCurrency"))["json"]),
            withEnvelope("currency:text amount:text remark:text"));
  const UnitAssetInfo hkdAfter = asset("HKD");
  const UnitAssetInfo cnhAfter = asset("CNH");
  EXPECT_NEAR(hkdAfter.realcash, hkdBefore.realcash - 1085, 0.011);
  EXPECT_NEAR(cnhAfter.realcash, cnhBefore.realcash + 1000, 0.011);
  // This total carries a sign: it falls by 1085 in the currency given and rises by 1000 in the one
  // received.
  EXPECT_NEAR(hkdAfter.totalTransfercash, hkdBefore.totalTransfercash - 1085, 0.011);
  EXPECT_NEAR(cnhAfter.totalTransfercash, cnhBefore.totalTransfercash + 1000, 0.011);

  std::optional<QString> refused;
  // The opposite direction with more than the account holds. The failure callback receives just
  // the message, not a whole response.
  TradeSubmitApi::exchange(&context_, Json{{"currency", "CNH"}, {"amount", "999999999"}, {"remark", ""}},
                           [](const BaseResponse&) { ADD_FAILURE(); }, [&](const QString& msg) { refused = msg; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->isEmpty());
}

TEST_F(TradeSubmitApiTest, UploadsGoAsMultipartFormsAndTheNoticeListsThem) {
  const RespUploadPicture first = upload(picture(QStringLiteral("a.jpg")));
  EXPECT_FALSE(first.object_id.isEmpty());
  EXPECT_FALSE(first.url.isEmpty());
  // The house names the kept file itself.
  EXPECT_EQ(first.fileName, first.object_id + QStringLiteral(".jpg"));
  // Read before the second upload, because lastRequest() would then return that one.
  const Json request = lastRequest(kUpload);
  EXPECT_EQ(request["method"], "POST");
  const std::string contentType = request["contentType"];
  // rfind() with position 0 tests only the start of the text. The boundary after it differs
  // between requests and is not compared.
  EXPECT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;
  // The multipart body as it was sent, needed because a form has no JSON to compare.
  const std::string raw = request["raw"];
  // The file travels under the current time in milliseconds, ".jpg".
  EXPECT_TRUE(QRegularExpression(QStringLiteral("name=\"file\"; filename=\"[0-9]{13}\\.jpg\""))
                  .match(QString::fromStdString(raw))
                  .hasMatch())
      << raw.substr(0, 400);
  // The pattern takes in the blank line after the part's header and the line break after the
  // value, so a longer id that merely starts with the same digits would not match.
  EXPECT_NE(raw.find("name=\"uid\"\r\n\r\n" + std::to_string(testing_support::kDemoUserId) + "\r\n"), std::string::npos);
  // The form carries the session token in a part of its own, checked in the same way.
  EXPECT_NE(raw.find("name=\"token\"\r\n\r\n" + token_.toStdString() + "\r\n"), std::string::npos);
  const RespUploadPicture second = upload(picture(QStringLiteral("b.jpg")));
  // Both pictures have the same size and colour, so different ids show that each upload gets its
  // own and that equal content is not merged.
  EXPECT_NE(second.object_id, first.object_id);

  ReqTradeOfflineGolden notice;
  notice.bankid = ownCardId();
  notice.cyn = ReqTradeOfflineGolden::kHkd;
  notice.money = QStringLiteral("25000.50");
  // Both ids travel in one text field joined by a comma, first picture first, and the check of the
  // body below relies on that order.
  notice.files = ReqTradeOfflineGolden::filesOf(first.object_id, second.object_id);
  notice.targetCurrency = QStringLiteral("HKD");
  std::optional<Json> data;
  TradeSubmitApi::getOfflineGolden(&context_, notice, [&](const Json& d) { data = d; },
                                   [](const BaseResponse& r) { ADD_FAILURE() << r.msg.toStdString(); });
  // This call is awaited by its value. The order number in the reply is needed to find the notice
  // in the list.
  ASSERT_TRUE(arrived(data));
  const Json body = lastRequest(QStringLiteral("FinanceAppAPI/charge/xianxia"))["json"];
  EXPECT_EQ(shapeOf(body), withEnvelope("bankid:int cyn:int money:text files:text targetCurrency:text"));
  EXPECT_EQ(body["files"], (first.object_id + QLatin1Char(',') + second.object_id).toStdString());

  std::optional<RespTradeGoldenList> golden;
  TradeInfoApi::getGoldenList(&context_, [&](const RespTradeGoldenList& r) { golden = r; }, {});
  ASSERT_TRUE(arrived(golden));
  ASSERT_FALSE(golden->data.isEmpty());
  const CurrencyMoneyInfo& newest = golden->data[0];
  // The notice just filed must be the first row, so the list is expected to start with the newest.
  EXPECT_EQ(newest.orderNo, QString::fromStdString((*data)["orderNo"]));
  // The amount was sent as the text "25000.50" and comes back as a number. A half is exact in
  // binary, so no margin is needed.
  EXPECT_EQ(newest.price, 25000.5);
  EXPECT_EQ(newest.currency, QStringLiteral("HKD"));
  EXPECT_NE(newest.status, CurrencyMoneyInfo::kDeposited) << "still being credited";
}

// A file that cannot be read is refused before anything is sent: an empty
// upload would only come back as the house's refusal.
TEST_F(TradeSubmitApiTest, AnUploadWithoutAFileIsRefusedBeforeItIsSent) {
  std::optional<BaseResponse> refused;
  // The path lies in the test's temporary directory, but no picture was ever written under that
  // name.
  TradeSubmitApi::getUploadPicture(&context_, pictures_.filePath(QStringLiteral("missing.jpg")),
                                   [](const RespUploadPicture&) { ADD_FAILURE(); },
                                   [&](const BaseResponse& r) { refused = r; });
  ASSERT_TRUE(testing_support::waitUntil([&] { return refused.has_value(); }, 30000));
  // The code and message belong to the client itself, since no request is sent, and they reach the
  // same failure callback as a server refusal.
  EXPECT_EQ(refused->code, QStringLiteral("999999"));
  EXPECT_EQ(refused->msg, QStringLiteral("无法读取所选文件"));
  // A refused upload must not leave the loading indicator on the screen.
  EXPECT_FALSE(overlay_->isLoadingShown());
}

}  // namespace
