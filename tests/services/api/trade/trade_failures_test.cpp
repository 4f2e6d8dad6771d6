// How the trade and funds calls fail as the screens see them (the server's
// error, a transport failure, a success that does not read, a session code),
// and the sandbox refusing another client's records.
#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include "platform/translations.h"
#include "services/api/message_api.h"
#include "services/api/mine_api.h"
#include "services/api/statement_api.h"
#include "services/api/trade_info_api.h"
#include "services/api/trade_option_api.h"
#include "services/api/trade_order_api.h"
#include "services/api/trade_submit_api.h"
#include "trade_sandbox_fixture.h"

namespace {

using trade_testing::Json;
using trade_testing::TradeSandboxTest;

const QString kHolding = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
const QString kAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");

class TradeFailuresTest : public TradeSandboxTest {};

TEST_F(TradeFailuresTest, AnErrorCodeReachesTheFailureCallbackAndTheAssetsQueryDropsIt) {
  fault(kHolding, Json{{"code", "200100"}, {"msg", "持仓查询失败"}});
  std::optional<BaseResponse> failure;
  TradeInfoApi::getTradePositionList(&context_, [](const RespStockPositionList&) { ADD_FAILURE(); }, 1,
                                     [&](const BaseResponse& r) { failure = r; }, true);
  ASSERT_TRUE(answered());
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->code, QStringLiteral("200100"));
  EXPECT_EQ(failure->msg, QStringLiteral("持仓查询失败"));
  EXPECT_EQ(lastRequest(kHolding)["json"]["ispush"], 1);

  // The assets query has no failure callback: nothing runs, and a later
  // success still arrives.
  fault(kAssets, Json{{"code", "200100"}, {"msg", "失败"}});
  TradeInfoApi::getTradeInfo(&context_, [](const RespUnitAsset&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(answered());
  // Messages of failing calls that take only the text.
  fault(QStringLiteral("FinanceAppAPI/algo/algoTrade"), Json{{"code", "300"}, {"msg", "算法交易未开通"}});
  std::optional<QString> message;
  TradeOrderApi::algoOrderTrade(&context_, AlgoOrderModel{}, [](const Json&) { ADD_FAILURE(); },
                                [&](const QString& msg) { message = msg; });
  ASSERT_TRUE(arrived(message));
  EXPECT_EQ(*message, QStringLiteral("算法交易未开通"));
}

TEST_F(TradeFailuresTest, ATransportFailureArrivesAsCode999999) {
  fault(QStringLiteral("FinanceAppAPI/charge/withdrawal"), Json{{"httpStatus", 502}});
  std::optional<QString> message;
  TradeSubmitApi::cash(&context_, ReqWithdrawal{}, [](const BaseResponse&) { ADD_FAILURE(); },
                       [&](const QString& msg) { message = msg; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(message.has_value());
  EXPECT_FALSE(message->isEmpty());

  sandbox_.stop();
  std::optional<BaseResponse> failure;
  TradeSubmitApi::queryCanCashMoney(&context_, Json{{"currency", "HKD"}}, [](const FxCashModel&) { ADD_FAILURE(); },
                                    [&](const BaseResponse& r) { failure = r; });
  ASSERT_TRUE(arrived(failure));
  EXPECT_EQ(failure->code, QStringLiteral("999999"));
  // getMinChange2 hands the transport failure back too; getMinChange drops it.
  std::optional<BaseResponse> result;
  ReqMinChange req;
  req.id = QStringLiteral("100001");
  TradeOrderApi::getMinChange(&context_, req, [](const Json&) { ADD_FAILURE(); });
  TradeOrderApi::getMinChange2(&context_, req, [&](const BaseResponse& r) { result = r; });
  ASSERT_TRUE(arrived(result));
  EXPECT_EQ(result->code, QStringLiteral("999999"));
  testing_support::spin(50);
}

// The two queries without a failure callback drop a reply that does not
// read; a later call still arrives.
TEST_F(TradeFailuresTest, AQueryWithoutAFailureCallbackDropsAReplyThatDoesNotRead) {
  fault(QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig"), Json{{"code", "0"}, {"msg", "ok"}, {"data", nullptr}});
  TradeOrderApi::queryAlgoTimeConfigure(&context_, [](const RespAlgoTimeConfigure&) { ADD_FAILURE(); });
  // The assets query reads a reply that arrived as text only for its code.
  fault(kAssets, Json{{"malformed", true}});
  TradeInfoApi::getTradeInfo(&context_, [](const RespUnitAsset&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(answered());
  // A later call on the same paths (answered last) shows the earlier ones are done.
  std::optional<RespTradeGoldenList> fine;
  TradeInfoApi::getGoldenList(&context_, [&](const RespTradeGoldenList& r) { fine = r; }, {});
  ASSERT_TRUE(arrived(fine));
  testing_support::spin(100);
}

// Every call with a failure callback reaches it when its reply does not
// read: a body that is no JSON, or a success whose payload is not what the
// call reads. The user reads a sentence of the UI, in its language; why it
// did not read goes to the console only.
TEST_F(TradeFailuresTest, AReplyThatDoesNotReadReachesTheFailureCallback) {
  using Fail = std::function<void(const QString& msg)>;
  struct Case {
    const char* path;
    bool readsData;  // decodes its payload into records (else hands it on as it came)
    std::function<void(QObject*, Fail)> call;
  };
  const auto byMessage = [](Fail f) { return [f](const BaseResponse& r) { f(r.msg); }; };
  const Json period = {{"startDate", "2026-01-01"}, {"endDate", "2026-01-20"}};
  const Case cases[] = {
      {"FinanceAppAPI/stock/queryStockOrder", true,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getTradeOrderList(c, ReqStockOrderList{}, [](const RespStockOrderList&) { ADD_FAILURE(); },
                                         byMessage(f), false);
       }},
      {"FinanceAppAPI/stock/queryStockHolding", true,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getTradePositionList(c, [](const RespStockPositionList&) { ADD_FAILURE(); }, 0, byMessage(f),
                                            false);
       }},
      {"FinanceAppAPI/stock/queryStockDeal", true,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getOrderDealList(c, ReqStockOrderDealList{}, [](const RespStockOrderDealList&) { ADD_FAILURE(); },
                                        byMessage(f), false);
       }},
      {"FinanceAppAPI/algo/algoQuery", true,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getAlgorithmList(c, Json::object(), [](const TradeAlgorithmList&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/trade/queryRqList", true,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getTradePoolList(c, [](const RespTradePoolList&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/charge/queryExchangeCharge", true,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getGoldenList(c, [](const RespTradeGoldenList&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/charge/queryWithdrawalInterest", true,
       [&](QObject* c, Fail f) {
         TradeSubmitApi::queryCanCashMoney(c, Json{{"currency", "HKD"}}, [](const FxCashModel&) { ADD_FAILURE(); },
                                           byMessage(f));
       }},
      {"FinanceAppAPI/charge/queryUserCashFlow", true,
       [&](QObject* c, Fail f) {
         MineApi::queryCashFlow(c, period, [](const RespFundDetails&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/trade/queryTradeSxf", true,
       [&](QObject* c, Fail f) {
         MineApi::queryTradeSxf(c, period, [](const RespFundDetails&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/charge/queryUserTransfer", true,
       [&](QObject* c, Fail f) {
         MineApi::transferAccount(c, period, [](const RespFundTransferDetails&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/sysnotice/query", true,
       [&](QObject* c, Fail f) {
         MessageApi::getMessageList(c, ReqMessage{}, [](const RespMessage&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/option/optionQueryOrder", true,
       [&](QObject* c, Fail f) {
         TradeOptionApi::searchOrderList(c, ReqQueryOrderList{}, [](const RespUnderlyingOrder&) { ADD_FAILURE(); }, f,
                                         false);
       }},
      {"FinanceAppAPI/trade/getUsersOption", true,
       [&](QObject* c, Fail f) {
         TradeOptionApi::getOptionList(c, RepTradeOption{}, [](const QList<TradeOptionModel>&) { ADD_FAILURE(); },
                                       byMessage(f));
       }},
      {"FinanceAppAPI/trade/getTradeTotal", false,
       [&](QObject* c, Fail f) {
         TradeInfoApi::getHzOrderDealList(c, ReqStockOrderHzList{}, [](const Json&) { ADD_FAILURE(); }, byMessage(f),
                                          false);
       }},
      {"FinanceAppAPI/charge/xianxia", false,
       [&](QObject* c, Fail f) {
         TradeSubmitApi::getOfflineGolden(c, ReqTradeOfflineGolden{}, [](const Json&) { ADD_FAILURE(); }, byMessage(f));
       }},
      {"FinanceAppAPI/charge/withdrawal", false,
       [&](QObject* c, Fail f) {
         TradeSubmitApi::cash(c, ReqWithdrawal{}, [](const BaseResponse&) { ADD_FAILURE(); }, f);
       }},
      {"FinanceAppAPI/trade/querysettlement", false,
       [&](QObject* c, Fail f) {
         StatementApi::getStatementList(c, ReqStatement{}, [](const Json&) { ADD_FAILURE(); }, byMessage(f));
       }},
  };
  // A body that is no JSON; payloads that are not what a record reads.
  const Json bodies[] = {Json{{"malformed", true}}, Json{{"code", "0"}, {"msg", "ok"}, {"data", "rows"}},
                         Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array({1})}}};
  for (const char* locale : {"zh_CN", "en_US"}) {
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    const QString sentence = translate(QStringLiteral("服务器返回的数据无法读取"));
    for (const Case& c : cases) {
      for (const Json& body : bodies) {
        if (!c.readsData && !body.contains("malformed")) continue;
        SCOPED_TRACE(std::string(locale) + " " + c.path + " " + body.dump());
        fault(QString::fromLatin1(c.path), body);
        std::optional<QString> message;
        c.call(&context_, [&](const QString& msg) { message = msg; });
        ASSERT_TRUE(arrived(message));
        EXPECT_EQ(*message, sentence);
      }
    }
  }
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

// Where a reply's records are read, told by where a record that does not
// read is reported to the console.
struct ReadingThreads {
  static inline QMutex mutex;
  static inline int onUiThread = 0;
  static inline int offUiThread = 0;
  static void handler(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!text.startsWith(QStringLiteral("reply not read as"))) return;
    const bool ui = QThread::currentThread() == QCoreApplication::instance()->thread();
    const QMutexLocker lock(&mutex);
    ++(ui ? onUiThread : offUiThread);
  }
};

// The lists that may hold thousands of rows (positions, orders, deals, the
// capital flow) are read into their records on the reply worker, not on the
// UI thread; the failure still comes to the UI thread.
TEST_F(TradeFailuresTest, AListOfManyRowsIsReadOffTheUiThread) {
  using Fail = std::function<void(const BaseResponse&)>;
  const struct {
    const char* path;
    std::function<void(QObject*, Fail)> call;
  } cases[] = {
      {"FinanceAppAPI/stock/queryStockHolding",
       [](QObject* c, Fail f) {
         TradeInfoApi::getTradePositionList(c, [](const RespStockPositionList&) { ADD_FAILURE(); }, 0, f, false);
       }},
      {"FinanceAppAPI/stock/queryStockOrder",
       [](QObject* c, Fail f) {
         TradeInfoApi::getTradeOrderList(c, ReqStockOrderList{}, [](const RespStockOrderList&) { ADD_FAILURE(); }, f,
                                         false);
       }},
      {"FinanceAppAPI/stock/queryStockDeal",
       [](QObject* c, Fail f) {
         TradeInfoApi::getOrderDealList(c, ReqStockOrderDealList{},
                                        [](const RespStockOrderDealList&) { ADD_FAILURE(); }, f, false);
       }},
      {"FinanceAppAPI/charge/queryUserCashFlow",
       [](QObject* c, Fail f) {
         MineApi::queryCashFlow(c, Json::object(), [](const RespFundDetails&) { ADD_FAILURE(); }, f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A success whose first row is no record.
    fault(QString::fromLatin1(c.path), Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array({1})}});
    ReadingThreads::onUiThread = ReadingThreads::offUiThread = 0;
    const QtMessageHandler previous = qInstallMessageHandler(&ReadingThreads::handler);
    std::optional<BaseResponse> failure;
    bool failedOnUiThread = false;
    c.call(&context_, [&](const BaseResponse& r) {
      failure = r;
      failedOnUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    const bool came = arrived(failure);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(came);
    EXPECT_EQ(failure->code, QStringLiteral("999999"));
    EXPECT_TRUE(failedOnUiThread);
    const QMutexLocker lock(&ReadingThreads::mutex);
    EXPECT_EQ(ReadingThreads::offUiThread, 1);
    EXPECT_EQ(ReadingThreads::onUiThread, 0) << "the records were read on the UI thread";
  }
}

// The assets reply is read on the reply worker too, one handed over as text
// (which may be as large as any reply) included.
TEST_F(TradeFailuresTest, TheAssetsReplyIsReadOffTheUiThreadEvenAsText) {
  const Json cases[] = {Json{{"malformed", true}},
                        Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array({1})}}};
  for (const Json& reply : cases) {
    SCOPED_TRACE(reply.dump());
    fault(kAssets, reply);
    ReadingThreads::onUiThread = ReadingThreads::offUiThread = 0;
    const QtMessageHandler previous = qInstallMessageHandler(&ReadingThreads::handler);
    TradeInfoApi::getTradeInfo(&context_, [](const RespUnitAsset&) { ADD_FAILURE(); }, false);
    const bool read = testing_support::waitUntil([] {
      const QMutexLocker lock(&ReadingThreads::mutex);
      return ReadingThreads::offUiThread + ReadingThreads::onUiThread > 0;
    });
    qInstallMessageHandler(previous);
    ASSERT_TRUE(read);
    const QMutexLocker lock(&ReadingThreads::mutex);
    EXPECT_EQ(ReadingThreads::onUiThread, 0) << "the reply was read on the UI thread";
  }
}

TEST_F(TradeFailuresTest, WithoutASessionNothingIsCalled) {
  SharedPrefs::set(PrefKeys::token, QString());
  TradeInfoApi::getTradeOrderList(&context_, ReqStockOrderList{}, [](const RespStockOrderList&) { ADD_FAILURE(); },
                                  [](const BaseResponse&) { ADD_FAILURE(); }, true);
  ASSERT_TRUE(answered());
  EXPECT_EQ(lastRequest(QStringLiteral("FinanceAppAPI/stock/queryStockOrder"))["json"]["token"], "");
}

TEST_F(TradeFailuresTest, AnotherClientsRecordsAreRefused) {
  const Json other = control(QStringLiteral("trading/neighbour"));
  ASSERT_TRUE(other.value("ok", false)) << other.dump();
  const qint64 algoId = other["algoId"];
  const qint64 orderNo = other["orderNo"];
  const std::string uploadId = other["uploadId"];
  const std::string accountNo = other["accountNo"];
  const std::string userId = std::to_string(other["userId"].get<qint64>());
  ASSERT_GT(algoId, 0);
  ASSERT_GT(orderNo, 0);

  auto refusedBase = [&](auto call) {
    std::optional<BaseResponse> failure;
    call([&](const BaseResponse& r) { failure = r; });
    EXPECT_TRUE(arrived(failure));
    if (failure) {
      EXPECT_EQ(failure->code, QStringLiteral("1"));
      EXPECT_FALSE(failure->msg.isEmpty());
    }
  };
  // Its algorithmic order: neither its child orders nor a stop.
  ReqStockOrderList children;
  children.cancel = 1;
  children.type = 1;
  children.algoId = algoId;
  refusedBase([&](api::Failure f) {
    TradeInfoApi::getTradeOrderList(&context_, children, [](const RespStockOrderList&) { ADD_FAILURE(); }, f, false);
  });
  refusedBase([&](api::Failure f) {
    TradeInfoApi::tradeAlgoStopOperate(&context_, Json{{"stopType", 1}, {"id", algoId}},
                                       [](const BaseResponse&) { ADD_FAILURE(); }, f);
  });
  // Its trade summary and withdrawable amount.
  ReqStockOrderHzList summary;
  summary.userid = QString::fromStdString(userId);
  refusedBase([&](api::Failure f) {
    TradeInfoApi::getHzOrderDealList(&context_, summary, [](const Json&) { ADD_FAILURE(); }, f, false);
  });
  refusedBase([&](api::Failure f) {
    TradeSubmitApi::queryCanCashMoney(&context_, Json{{"currency", "HKD"}, {"userid", userId}},
                                      [](const FxCashModel&) { ADD_FAILURE(); }, f);
  });
  // Its uploaded picture in a deposit notice.
  ReqTradeOfflineGolden notice;
  notice.bankid = ownCardId();
  notice.cyn = ReqTradeOfflineGolden::kHkd;
  notice.money = QStringLiteral("100");
  notice.files = QString::fromStdString(uploadId);
  notice.targetCurrency = QStringLiteral("HKD");
  refusedBase([&](api::Failure f) {
    TradeSubmitApi::getOfflineGolden(&context_, notice, [](const Json&) { ADD_FAILURE(); }, f);
  });
  // A withdrawal from its account.
  std::optional<QString> message;
  TradeSubmitApi::cash(&context_, trade_testing::withdrawal(accountNo, "100", ownCardId(), "HKD"),
                       [](const BaseResponse&) { ADD_FAILURE(); }, [&](const QString& msg) { message = msg; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(message.has_value());
  EXPECT_FALSE(message->isEmpty());
  // Its bank card, in a withdrawal from the demo user's own account and in a
  // deposit notice.
  const qint64 theirCard = ownCardId(other["userId"].get<qint64>());
  message.reset();
  TradeSubmitApi::cash(&context_, trade_testing::withdrawal(api_testing::kDemoAccount.toStdString(), "100", theirCard, "HKD"),
                       [](const BaseResponse&) { ADD_FAILURE(); }, [&](const QString& msg) { message = msg; });
  ASSERT_TRUE(answered());
  ASSERT_TRUE(message.has_value());
  EXPECT_FALSE(message->isEmpty());
  const QString picture = [&] {
    std::optional<RespUploadPicture> uploaded;
    TradeSubmitApi::getUploadPicture(&context_, this->picture(QStringLiteral("own.jpg")),
                                     [&](const RespUploadPicture& r) { uploaded = r; }, {});
    EXPECT_TRUE(arrived(uploaded));
    return uploaded ? uploaded->object_id : QString();
  }();
  notice.files = picture;
  notice.bankid = theirCard;
  refusedBase([&](api::Failure f) {
    TradeSubmitApi::getOfflineGolden(&context_, notice, [](const Json&) { ADD_FAILURE(); }, f);
  });
  // Its institution account, asked about as the internal transfer asks.
  const Json theirAccounts = control(QStringLiteral("accountcentre/owned"), Json{{"userId", other["userId"]}});
  ASSERT_FALSE(theirAccounts["organAccounts"].empty()) << theirAccounts.dump();
  const std::string theirAccount = std::to_string(theirAccounts["organAccounts"][0].get<qint64>());
  refusedBase([&](api::Failure f) {
    TradeSubmitApi::queryCanCashMoney(&context_, Json{{"currency", "HKD"}, {"userid", theirAccount}},
                                      [](const FxCashModel&) { ADD_FAILURE(); }, f);
  });

  // Its orders never show in the demo user's lists.
  std::optional<RespStockOrderList> mine;
  ReqStockOrderList today;
  today.cancel = 1;
  today.type = 1;
  TradeInfoApi::getTradeOrderList(&context_, today, [&](const RespStockOrderList& r) { mine = r; }, {}, false);
  ASSERT_TRUE(arrived(mine));
  for (const StockOrderInfo& order : mine->data) {
    EXPECT_NE(order.orderNo, orderNo);
    EXPECT_EQ(order.userId, testing_support::kDemoUserId);
  }
}

}  // namespace
