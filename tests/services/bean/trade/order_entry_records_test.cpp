// Records of the order forms and the funds dialogs: trading rules with their
// defaults and price-step lookup, algorithmic orders, withdrawal interest,
// the deposit notice and uploads.
#include <gtest/gtest.h>

#include <cmath>

#include "services/bean/algo_order_model.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/min_change_model.h"
#include "services/bean/req_trade_offline_golden.h"
#include "services/bean/resp_algo_time_configure.h"
#include "services/bean/resp_algorithm_list.h"
#include "services/bean/resp_upload_picture.h"
#include "../market/record_test_support.h"

namespace {

using market_testing::j;
using market_testing::keysOf;
using market_testing::with;
using Json::ordered_json;

// Covers the records behind the order forms and the funds dialogs: reading with defaults, writing
// in a fixed key order, and small helpers that work on text. MinChangeModel has the most rules, as
// its keys differ between reading and writing and its price step comes from a table kept as one
// string. The algorithmic order and deposit notice are only written, while the lists, the
// configuration, the withdrawal interest and the upload are read, mostly with one key broken at a
// time. A result is tested as a bool before its record is used.
TEST(MinChangeModel, OnlyTheMarginRateIsRequired) {
  auto rules = MinChangeModel::fromJson(j(R"({"marginRate":0.5})"));
  ASSERT_TRUE(rules) << rules.error().toString().toStdString();
  EXPECT_EQ(rules->configId, 0);
  EXPECT_EQ(rules->currency, QStringLiteral("CNY"));
  EXPECT_EQ(rules->handsNum, 100);
  EXPECT_EQ(rules->maxNum, 1000000);
  EXPECT_EQ(rules->maxValue, 100000);
  EXPECT_EQ(rules->minValue, 100);
  EXPECT_EQ(rules->qifiState, 0);
  EXPECT_EQ(rules->stockType, 1);
  EXPECT_EQ(rules->minUnitStr, QString());
  EXPECT_EQ(rules->isTradeTime, 0);
  EXPECT_EQ(rules->rate, 0.5);
  EXPECT_EQ(rules->kynum, 0);

  // A reply with other rules but no marginRate fails, as do a null rate and a rate in quotes: the
  // default rule does not extend to this key.
  EXPECT_FALSE(MinChangeModel::fromJson(j(R"({"handsnum":500})")));
  EXPECT_FALSE(MinChangeModel::fromJson(j(R"({"marginRate":null})")));
  EXPECT_FALSE(MinChangeModel::fromJson(j(R"({"marginRate":"0.5"})")));
  // Null takes the default like a missing key.
  EXPECT_EQ(MinChangeModel::fromJson(j(R"({"marginRate":1,"handsnum":null})"))->handsNum, 100);
  // handsnum refuses 100.0 though it is whole, while marginRate takes the integer 1.
  EXPECT_FALSE(MinChangeModel::fromJson(j(R"({"marginRate":1,"handsnum":100.0})")));
}

TEST(MinChangeModel, ReadsTheLowerCaseKeysAndWritesTheOtherSpelling) {
  // Both spellings are present with different values: handsnum 500 beside handsNum 1, and maxvalue
  // 80000 beside maxValue 1. The reader must take the lower-case ones and ignore the decoys.
  auto rules = MinChangeModel::fromJson(j(R"({"configId":7,"currency":"HKD","handsnum":500,"maxNum":2000000,
    "maxvalue":80000,"minValue":500,"qifiState":1,"stockType":5,"minUnitStr":"0,10,0.01","isTradeTime":2,
    "marginRate":1,"kynum":300,"handsNum":1,"maxValue":1})"));
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->handsNum, 500);
  EXPECT_EQ(rules->maxValue, 80000);
  EXPECT_EQ(rules->rate, 1.0);
  // The writer uses handsNum, maxValue and rate. marginRate is not among its keys, so the reader
  // would refuse this text.
  EXPECT_EQ(rules->toJson().dump(),
            R"({"configId":7,"currency":"HKD","handsNum":500,"maxNum":2000000,"maxValue":80000,"minValue":500,)"
            R"("qifiState":1,"stockType":5,"minUnitStr":"0,10,0.01","isTradeTime":2,"rate":1.0,"kynum":300})");
}

TEST(MinChangeModel, PriceStepLookup) {
  struct Case {
    const char* table;
    double price;
    double step;
  };
  // A table is a list of segments "low,high,step" parted by ";". The scan goes from left to right:
  // price 50 is outside 0 to 10, lies in 10 to 100 and gets 0.5. With no match, or a matched step
  // of 0, the last segment's step is used. If that segment lacks three parts or its step is 0 too,
  // the answer is 0.01. A segment without exactly three parts is never matched.
  const Case cases[] = {
      {"0,10,0.01;10,100,0.5", 10, 0.01},     // both bounds inclusive: the first match wins
      {"0,10,0.01;10,100,0.5", 50, 0.5},
      {"0,10,0.01;10,100,0.5", 100, 0.5},
      {"0,10,0.01;10,100,0.5", 200, 0.5},     // no match: the last segment's step
      {"0,10,0.01;10,100,0.5", 100.5, 0.5},
      {"0,10,0.01;10,100,0.5", 0, 0.01},
      {"", 50, 0.01},                         // empty table
      {"", 0, 0.01},
      {"0,10,0;10,100,0.5", 5, 0.5},          // a matching step of 0: the last segment's
      {"0,10,0.02;", 50, 0.01},               // trailing ";": the last segment is empty
      {"0,10,0.02;", 5, 0.02},
      {"0,100,0.05,9;10,100,0.5", 5, 0.5},    // four parts: skipped, the last segment gives the step
      {"0,100;10,20,0.5", 5, 0.5},            // two parts: skipped
      {"10,100,0.5;0,10,0.01,1", 5, 0.01},    // nothing matches and the last segment is not three parts
      {" 0 , 10 , 0.01 ; 10 , 100 , 0.5 ", 20, 0.5},  // white space around numbers
      {"0,10,0;10,100,0", 5, 0.01},           // steps of 0 everywhere
  };
  for (const Case& c : cases) {
    const std::optional<double> step = MinChangeModel::getMinChangeResult(QString::fromLatin1(c.table), c.price);
    // An empty result means that the lookup failed, which none of these tables may cause. The
    // check also guards the dereference below.
    ASSERT_TRUE(step.has_value()) << c.table << " @ " << c.price;
    EXPECT_DOUBLE_EQ(*step, c.step) << c.table << " @ " << c.price;
  }
}

TEST(MinChangeModel, ANonNumberOnTheWayFailsTheLookup) {
  struct Case {
    const char* table;
    double price;
  };
  // Text that is not a number fails the lookup if the scan has to read it; it does not fall back
  // to 0.01. In the last row, 200 matches nothing, so the "x" of the last segment is needed.
  const Case failing[] = {
      {"a,10,0.01;10,100,0.5", 50},   // a bound scanned before the match
      {"0,10,x;10,100,0.5", 5},       // the matched step
      {"0,10,0.01;10,100,x", 200},    // the last segment's step taken on no match
  };
  for (const Case& c : failing)
    EXPECT_FALSE(MinChangeModel::getMinChangeResult(QString::fromLatin1(c.table), c.price).has_value()) << c.table;
  // A bad step after the first match is never looked at.
  EXPECT_EQ(MinChangeModel::getMinChangeResult(QStringLiteral("0,10,0.01;10,100,x"), 5), 0.01);
  // Price 5 matches the first segment, so the scan ends before it reaches the bound "b".
  EXPECT_EQ(MinChangeModel::getMinChangeResult(QStringLiteral("0,10,0.01;b,100,0.5"), 5), 0.01);
}

TEST(AlgoRecords, AnOrderWritesItsTenKeysInOrderUnsetAsNull) {
  AlgoOrderModel twap;
  twap.algoType = AlgoOrderModel::kTwap;
  twap.name = QStringLiteral("100001");
  twap.startTime = QStringLiteral("10:00:00");
  twap.endTime = QStringLiteral("11:00:00");
  twap.priceType = AlgoOrderModel::kLimit;
  twap.price = QStringLiteral("12.50");
  twap.num = QStringLiteral("1000");
  twap.tradeType = AlgoOrderModel::kBuy;
  // The two trigger keys are still written, as null, so an order has the same ten keys whatever
  // its type.
  EXPECT_EQ(twap.toJson().dump(),
            R"({"algoType":1,"name":"100001","startTime":"10:00:00","endTime":"11:00:00","priceType":1,)"
            R"("price":"12.50","num":"1000","tradeType":1,"trigger":null,"triggerPrice":null})");
  // Starts as a copy of the first order, so times, prices and side carry over and just three
  // fields are changed.
  AlgoOrderModel trigger = twap;
  trigger.algoType = AlgoOrderModel::kTrigger;
  trigger.trigger = QStringLiteral(">=");
  trigger.triggerPrice = QStringLiteral("13");
  EXPECT_EQ(keysOf(trigger.toJson()), "algoType,name,startTime,endTime,priceType,price,num,tradeType,trigger,triggerPrice");
  EXPECT_EQ(trigger.toJson()["trigger"], ">=");
}

TEST(AlgoRecords, TheListNeedsItsEnvelopeButEveryDetailFieldIsOptional) {
  auto list = TradeAlgorithmList::fromJson(j(R"({"code":"0","data":[{}],"msg":"ok"})"));
  ASSERT_TRUE(list);
  // A reference into the list, valid as long as list lives and its data is not changed.
  const TradeAlgorithmDetail& bare = list->data[0];
  EXPECT_FALSE(bare.id.has_value());
  // Two kinds of empty: algoName has no value, while innerCode is an empty text. The writer keeps
  // them apart, as null and "".
  EXPECT_FALSE(bare.algoName.has_value());
  EXPECT_EQ(bare.innerCode, QString());
  EXPECT_FALSE(bare.selected);
  const ordered_json written = bare.toJson();
  EXPECT_EQ(written.size(), 21u);
  // selected is not among these keys; it stays on the record and is not written.
  EXPECT_EQ(keysOf(written),
            "id,uid,algoName,name,code,innerCode,price,num,tradeType,tradeTypeName,startTime,endTime,weiTuoRate,"
            "cengJiaoRate,status,statusName,priceTypeName,createTime,mark,trigger_condition,trigger_price");
  EXPECT_TRUE(written["id"].is_null());
  EXPECT_EQ(written["innerCode"], "");

  // An empty array is a valid list, but missing or null data fails, so the reader does not pass
  // off a reply without data as "no orders".
  EXPECT_TRUE(TradeAlgorithmList::fromJson(j(R"({"code":"0","data":[],"msg":"ok"})"))->data.isEmpty());
  EXPECT_FALSE(TradeAlgorithmList::fromJson(j(R"({"code":"0","msg":"ok"})")));
  EXPECT_FALSE(TradeAlgorithmList::fromJson(j(R"({"code":"0","data":null,"msg":"ok"})")));
  EXPECT_FALSE(TradeAlgorithmList::fromJson(j(R"({"code":"0","data":[]})")));
  EXPECT_FALSE(TradeAlgorithmList::fromJson(j(R"({"code":0,"data":[],"msg":"ok"})")));
  // Optional means that a field may be missing, not that it may be of any kind: an id in quotes
  // fails the whole list.
  EXPECT_FALSE(TradeAlgorithmList::fromJson(j(R"({"code":"0","data":[{"id":"7"}],"msg":"ok"})")));
}

TEST(AlgoRecords, TheConfigurationReadsNullsButNeedsItsData) {
  // data must be present but may be empty, and msg may be null. The envelope is looser than that
  // of the list above.
  auto empty = RespAlgoTimeConfigure::fromJson(j(R"({"code":"0","msg":null,"data":{}})"));
  ASSERT_TRUE(empty);
  // Walks over pointers to the six fields; the braced list works because all of them have the same
  // type.
  for (const auto* field : {&empty->data.twaptime, &empty->data.vwaptime, &empty->data.triggertime,
                            &empty->data.twapNumLimit, &empty->data.vwapNumLimit, &empty->data.triggerNumLimit})
    EXPECT_FALSE(field->has_value());
  EXPECT_FALSE(empty->msg.has_value());
  EXPECT_EQ(empty->toJson().dump(),
            R"({"code":"0","msg":null,"data":{"twaptime":null,"vwaptime":null,"triggertime":null,)"
            R"("twapNumLimit":null,"vwapNumLimit":null,"triggerNumLimit":null}})");
  EXPECT_FALSE(RespAlgoTimeConfigure::fromJson(j(R"({"code":"0","msg":"ok","data":null})")));
  EXPECT_FALSE(RespAlgoTimeConfigure::fromJson(j(R"({"code":"0","msg":"ok"})")));
  // The limits and times are texts, so the number 20 is refused even though the key may be left
  // out.
  EXPECT_FALSE(RespAlgoTimeConfigure::fromJson(j(R"({"code":"0","msg":"ok","data":{"twaptime":20}})")));
  // code and msg are both missing and the read still succeeds, so a caller has to check code
  // before using it.
  auto full = RespAlgoTimeConfigure::fromJson(j(R"({"data":{"twaptime":"30","twapNumLimit":"20000"}})"));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->data.twaptime, QStringLiteral("30"));
  EXPECT_FALSE(full->code.has_value());
}

TEST(FundsRecords, WithdrawalInterestNeedsFiveNumbers) {
  const ordered_json cash =
      j(R"({"currentCash":1000,"interest":0.05,"withDrawcash":500.5,"remainderCash":499.5,"levleRecordId":12})");
  auto read = FxCashModel::fromJson(cash);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->currentCash, 1000.0);
  // levleRecordId is held as a double like the other four, so the integer 12 reads as 12.0.
  EXPECT_EQ(read->levleRecordId, 12.0);
  EXPECT_EQ(keysOf(read->toJson()), keysOf(cash));
  // Loops over the sample's own keys, so a key added to cash is tested as required too. Each one
  // is tried missing, null and as a text.
  for (auto it = cash.begin(); it != cash.end(); ++it) {
    EXPECT_FALSE(FxCashModel::fromJson(with(cash, it.key(), nullptr))) << it.key();
    EXPECT_FALSE(FxCashModel::fromJson(with(cash, it.key(), "null"))) << it.key();
    EXPECT_FALSE(FxCashModel::fromJson(with(cash, it.key(), "\"1\""))) << it.key();
  }
}

TEST(FundsRecords, TheDepositNoticeAndItsPictures) {
  ReqTradeOfflineGolden notice;
  // A notice with nothing set still writes its five keys, all null.
  EXPECT_EQ(notice.toJson().dump(), R"({"bankid":null,"cyn":null,"money":null,"files":null,"targetCurrency":null})");
  notice.bankid = 5;
  notice.cyn = ReqTradeOfflineGolden::kCnh;
  notice.money = QStringLiteral("10000.50");
  // An empty second id is left out together with its comma, giving "obj-1". Two ids are joined as
  // "obj-1,obj-2".
  notice.files = ReqTradeOfflineGolden::filesOf(QStringLiteral("obj-1"), QString());
  notice.targetCurrency = QStringLiteral("CNH");
  EXPECT_EQ(notice.toJson().dump(),
            R"({"bankid":5,"cyn":4,"money":"10000.50","files":"obj-1","targetCurrency":"CNH"})");
  EXPECT_EQ(ReqTradeOfflineGolden::filesOf(QStringLiteral("obj-1"), QStringLiteral("obj-2")), QStringLiteral("obj-1,obj-2"));

  auto upload = RespUploadPicture::fromJson(j(R"({"url":"http://h/f/1.jpg","object_id":"obj-1"})"));
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->fileName, QString());
  EXPECT_EQ(upload->toJson().dump(), R"({"url":"http://h/f/1.jpg","object_id":"obj-1","fileName":""})");
  // A fileName does not make up for the missing object_id: url and object_id are both needed.
  EXPECT_FALSE(RespUploadPicture::fromJson(j(R"({"url":"http://h/f/1.jpg","fileName":"a.jpg"})")));
  EXPECT_FALSE(RespUploadPicture::fromJson(j(R"({"object_id":"obj-1"})")));
}

}  // namespace
