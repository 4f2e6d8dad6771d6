// Option-list and area-list records: every key required, the country id kept
// whole whatever number it arrives as, the e-mail code body.
#include <gtest/gtest.h>

#include <optional>

#include "services/bean/load_init_config.h"
#include "services/bean/province_model.h"
#include "services/bean/req_send_email_captcha.h"
#include "support/test_json.h"

namespace {

using Json::ordered_json;
using testing_support::j;

// Checks the records behind option lists and province lists, from JSON text to fields and back to
// dumped text. The fixture is one valid country, which the tests copy and then damage by replacing
// or erasing a key. Apart from the lenient country id, the readers are strict, and a fault in a
// nested entry makes the enclosing record fail.
const char* const kCountry =
    R"({"id": 86, "name": "中国", "en_name": "China", "parent_area_id": 0, "area_code": "CN", "country_code": "86"})";

// Both lists must be present but may be empty. The full input has countrytype first and the output
// has banktype first, so the dump also proves that the writer sets its own order.
TEST(LoadInitConfigRecord, ReadsBothListsAndEmptyOnes) {
  auto empty = LoadInitConfig::fromJson(j(R"({"banktype": [], "countrytype": []})"));
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->banktype.isEmpty());
  EXPECT_TRUE(empty->countrytype.isEmpty());

  auto full = LoadInitConfig::fromJson(j(R"({"countrytype": [{"id": 852, "name": "香港", "en_name": "Hong Kong",
      "parent_area_id": 0, "area_code": "HK", "country_code": "852"}],
      "banktype": [{"id": 1, "name": "样本银行", "code": "SB", "sort": 2}]})"));
  ASSERT_TRUE(full.ok()) << full.error().toString().toStdString();
  EXPECT_EQ(full->banktype.at(0).sort, 2);
  EXPECT_EQ(full->countrytype.at(0).country_code, QStringLiteral("852"));
  EXPECT_EQ(full->toJson().dump(),
            R"({"banktype":[{"id":1,"name":"样本银行","code":"SB","sort":2}],"countrytype":[{"id":852,"name":"香港",)"
            R"("en_name":"Hong Kong","parent_area_id":0,"area_code":"HK","country_code":"852"}]})");
}

// The fraction is cut off towards zero, not rounded: 86.9 gives 86 and -1.5 gives -1, where
// rounding down would give -2. Text is still refused, as the id "86" in quotes shows further down.
TEST(LoadCountryTypeRecord, IdIsAnyNumberKeptWhole) {
  const struct {
    const char* id;
    qint64 expected;
  } cases[] = {{"86", 86}, {"86.0", 86}, {"86.9", 86}, {"-1.5", -1}};
  for (const auto& c : cases) {
    ordered_json country = j(kCountry);
    // The case text is parsed first, so the id goes in as a number in the given spelling, 86.0
    // included.
    country["id"] = j(c.id);
    auto r = LoadCountryType::fromJson(country);
    ASSERT_TRUE(r.ok()) << c.id;
    EXPECT_EQ(r->id, c.expected) << c.id;
    // The record holds an integer, so the decimal spelling is lost on writing: 86.0 goes out as
    // 86.
    EXPECT_EQ(r->toJson()["id"].dump(), std::to_string(c.expected));
  }
}

// Erasing one key at a time from a valid country shows that each of the six is needed by itself.
TEST(LoadInitConfigRecord, EveryKeyIsRequired) {
  const char* countryKeys[] = {"id", "name", "en_name", "parent_area_id", "area_code", "country_code"};
  for (const char* key : countryKeys) {
    ordered_json country = j(kCountry);
    country.erase(key);
    EXPECT_FALSE(LoadCountryType::fromJson(country).ok()) << key;
  }
  // The first two cases leave out one list each, and a null list fails as well. The rest spoil one
  // entry: a bank id of 1.0 is refused although a country id of 86.0 is accepted, and
  // parent_area_id doesn't share that leniency either, since 0.5 fails.
  const char* bad[] = {
      R"({"banktype": []})",
      R"({"countrytype": []})",
      R"({"banktype": null, "countrytype": []})",
      R"({"banktype": [{"id": 1, "name": "a", "code": "b"}], "countrytype": []})",
      R"({"banktype": [{"id": 1.0, "name": "a", "code": "b", "sort": 1}], "countrytype": []})",
      R"({"banktype": [{"id": 1, "name": "a", "code": 2, "sort": 1}], "countrytype": []})",
      R"({"banktype": [], "countrytype": [{"id": "86", "name": "a", "en_name": "b", "parent_area_id": 0, "area_code": "c", "country_code": "d"}]})",
      R"({"banktype": [], "countrytype": [{"id": 86, "name": "a", "en_name": "b", "parent_area_id": 0.5, "area_code": "c", "country_code": "d"}]})",
      R"({"banktype": [], "countrytype": [{"id": 86, "name": "a", "en_name": "b", "parent_area_id": 0, "area_code": "c", "country_code": 86}]})",
  };
  for (const char* json : bad) EXPECT_FALSE(LoadInitConfig::fromJson(j(json)).ok()) << json;
}

// A province reads only if its cities do. Cities keep their input order, so the second one is
// 4403.
TEST(ProvinceModelRecord, ReadsCitiesAndFailsOnABadCity) {
  auto p = ProvinceModel::fromJson(j(
      R"({"label": "广东", "value": 44, "children": [{"label": "广州", "value": 4401}, {"label": "深圳", "value": 4403}]})"));
  ASSERT_TRUE(p.ok());
  // The size is asserted before children[1] is used, since indexing past the end of the list would
  // be invalid.
  ASSERT_EQ(p->children.size(), 2);
  EXPECT_EQ(p->children[1].value, 4403);
  EXPECT_EQ(p->toJson().dump(),
            R"({"label":"广东","value":44,"children":[{"label":"广州","value":4401},{"label":"深圳","value":4403}]})");

  // The first three cases drop children, value and label in turn. The others give a value as text
  // or damage a city, which fails the province too.
  for (const char* json : {R"({"label": "广东", "value": 44})", R"({"label": "广东", "children": []})",
                           R"({"value": 44, "children": []})", R"({"label": "广东", "value": "44", "children": []})",
                           R"({"label": "广东", "value": 44, "children": [{"label": "广州", "value": "4401"}]})",
                           R"({"label": "广东", "value": 44, "children": [{"value": 4401}]})"}) {
    EXPECT_FALSE(ProvinceModel::fromJson(j(json)).ok()) << json;
  }
}

// The body has a single key, and the dump shows that nothing else is sent with it.
TEST(ReqSendEmailCaptchaRecord, WritesTheAddress) {
  ReqSendEmailCaptcha req;
  req.email = QStringLiteral("client@example.com");
  EXPECT_EQ(req.toJson().dump(), R"({"email":"client@example.com"})");
}

}  // namespace
