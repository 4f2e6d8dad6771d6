// The financing record read strictly: every key but enRealCash must be there
// with its kind, and the writer gives the 23 keys in reader order; the
// configuration lists read one by one, and a ratio's line is found afresh.
#include <gtest/gtest.h>

#include "services/bean/configuration_item.h"
#include "services/bean/market/record_test_support.h"
#include "services/bean/resp_finance_record.h"

namespace {

using market_testing::j;
using market_testing::keysOf;
using market_testing::with;
using Json::ordered_json;

// Covers two ways of treating bad input in financing data. A financing record is read strictly,
// and one bad record spoils its list. The configuration lists are read by name from one object,
// and a list that can't be read just comes back empty. A line for a ratio is then looked up in
// such a list. The fixture is a complete record with its keys in writer order, which the order
// check depends on.
const char* const kRecord = R"({"id": 7002, "businessType": "3", "accountNo": "88000001", "leverRate": "1:3",
    "yearRate": "7.20%", "closeLine": "110%", "warnLine": "125%", "effectMonth": "6个月",
    "takeEffectDate": "2026-10-16", "expireDate": "2027-04-16", "status": "生效中", "statusVal": "effect",
    "applyDate": "2026-10-15 15:10:00", "enCreditCash": 400000, "enRealCash": "200000.00",
    "enCreditCashCurrency": "HKD", "enRealCashCurrency": "HKD", "stopCheckDate": "", "stopSubmitDate": "",
    "changeContractButton": 1, "stopContractButton": 1, "renewalType": 1, "renewalTypeStr": "自动续期"})";

// The written keys are compared with those of the fixture, so reordering the fixture breaks this
// test just as reordering the writer does.
TEST(RespFinanceRecordRecord, ReadsEveryFieldAndWritesTheSameKeysInOrder) {
  auto record = RespFinanceRecord::fromJson(j(kRecord));
  ASSERT_TRUE(record.ok()) << record.error().toString().toStdString();
  EXPECT_EQ(record->id, 7002);
  EXPECT_EQ(record->leverRate, QStringLiteral("1:3"));
  EXPECT_EQ(record->statusVal, QStringLiteral("effect"));
  EXPECT_DOUBLE_EQ(record->enCreditCash, 400000.0);
  // The two amounts have different types: enCreditCash is a double and enRealCash stays text, with
  // its trailing zeros kept.
  EXPECT_EQ(record->enRealCash, QStringLiteral("200000.00"));
  EXPECT_EQ(record->renewalType, 1);
  // selected is a field of the record that starts false. It isn't part of the JSON, so it must not
  // turn up in the output either.
  EXPECT_FALSE(record->selected);
  const ordered_json written = record->toJson();
  EXPECT_EQ(keysOf(written), keysOf(j(kRecord)));
  EXPECT_EQ(written.size(), 23u);
  EXPECT_FALSE(written.contains("selected"));
}

// enRealCash is lenient in kind as well as presence: the number 200000.5 is accepted. enCreditCash
// takes decimals but not text, and id takes neither text nor 7002.0.
TEST(RespFinanceRecordRecord, OnlyEnRealCashMayBeAbsentAndEveryKindIsChecked) {
  const struct {
    const char* name;
    const char* key;
    const char* value;  // nullptr removes the key
    bool reads;
  } cases[] = {
      {"enRealCash absent gives null", "enRealCash", nullptr, true},
      {"enRealCash as a number", "enRealCash", "200000.5", true},
      {"enCreditCash as a decimal", "enCreditCash", "400000.25", true},
      {"id as text", "id", R"("7002")", false},
      {"id as a decimal", "id", "7002.0", false},
      {"id absent", "id", nullptr, false},
      {"status absent", "status", nullptr, false},
      {"status null", "status", "null", false},
      {"takeEffectDate as a number", "takeEffectDate", "20261016", false},
      {"enCreditCash as text", "enCreditCash", R"("400000")", false},
      {"renewalType as text", "renewalType", R"("1")", false},
      {"changeContractButton absent", "changeContractButton", nullptr, false},
      {"renewalTypeStr absent", "renewalTypeStr", nullptr, false},
      {"stopSubmitDate null", "stopSubmitDate", "null", false},
  };
  for (const auto& c : cases) {
    auto record = RespFinanceRecord::fromJson(with(j(kRecord), c.key, c.value));
    EXPECT_EQ(record.ok(), c.reads) << c.name;
  }
  // A missing enRealCash reads as the text "null", not as an empty string, so code that shows or
  // parses the amount has to expect that word.
  auto absent = RespFinanceRecord::fromJson(with(j(kRecord), "enRealCash", nullptr));
  ASSERT_TRUE(absent.ok());
  EXPECT_EQ(absent->enRealCash, QStringLiteral("null"));
}

// Reading stops being partial at list level: one id in quotes loses both records. Replacing just
// that entry with a numeric id makes the same list read with two.
TEST(RespFinanceRecordRecord, OneUnreadableRecordFailsTheWholeList) {
  ordered_json list = ordered_json::array({j(kRecord), with(j(kRecord), "id", R"("7003")")});
  EXPECT_FALSE(Json::readList<RespFinanceRecord>(list).ok());
  list[1] = with(j(kRecord), "id", "7003");
  auto read = Json::readList<RespFinanceRecord>(list);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read->size(), 2);
}

// Failure here means an empty list and not an error. A numeric Content empties levelRateList, yet
// effectMonthList in the same object still gives its one entry. A caller can't tell a damaged list
// from an absent one.
TEST(ConfigurationLists, EachListReadsOnItsOwn) {
  const ordered_json data = j(R"({"effectMonthList": [{"ID": "3", "Content": "3个月"}],
      "levelRateList": [{"ID": "1", "Content": 12}],
      "warnLineList": "none"})");
  EXPECT_EQ(ConfigurationItem::listOf(data, "effectMonthList").size(), 1);
  EXPECT_TRUE(ConfigurationItem::listOf(data, "levelRateList").isEmpty()) << "an entry that does not read";
  EXPECT_TRUE(ConfigurationItem::listOf(data, "warnLineList").isEmpty()) << "no list";
  EXPECT_TRUE(ConfigurationItem::listOf(data, "closeLineList").isEmpty()) << "absent";
  // A default-constructed JSON value is null, not an object, so the lookup also has to cope with
  // data that has no keys.
  EXPECT_TRUE(ConfigurationItem::listOf(ordered_json(), "effectMonthList").isEmpty()) << "no data";
}

TEST(ConfigurationLists, ARatiosLineIsTheLastMatchAndNothingWithoutOne) {
  // Each pair fills ID and then Content, so the ratio is the key and the percentage is the line.
  // "1:2" appears twice on purpose: the later entry wins and gives "131%", while an unknown or
  // empty ratio gives an empty text.
  const QList<ConfigurationItem> lines = {{"1:2", "130%"}, {"1:3", "125%"}, {"1:2", "131%"}};
  const struct {
    const char* ratio;
    const char* line;
  } cases[] = {{"1:2", "131%"}, {"1:3", "125%"}, {"1:4", ""}, {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ConfigurationItem::lineOf(lines, QString::fromUtf8(c.ratio)), QString::fromUtf8(c.line)) << c.ratio;
}

}  // namespace
