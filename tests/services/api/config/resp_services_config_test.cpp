// The services configuration records: strict types, writer order.
#include <gtest/gtest.h>

#include "services/bean/resp_services_config.h"

namespace {

using Json::ordered_json;

// Checks that RespServicesConfig and ServicesConfigInfo accept only values of the right JSON kind
// and write their keys in a fixed order. entry() supplies one good record, which the first test
// wraps in a whole reply and the parameterized suite spoils one field at a time. The last test
// leaves the records out and spoils the reply's own code instead.
ordered_json entry() {
  return ordered_json::parse(R"({"cnf_name":"financeappapi","svr_name":"api","svr_type":3,
    "svr_addr":"http://10.1.2.3","svr_port":"8080","svr_user":"","svr_pwd":"","remark":"business"})");
}

TEST(RespServicesConfig, ReadsAndWritesInTheTablesOrder) {
  // The keys go in as data, message, code, and ordered_json keeps that order. The expected dump
  // starts with code, so it shows that toJson sets its own order and does not echo the input.
  ordered_json reply = ordered_json::object();
  reply["data"] = ordered_json::array({entry()});
  reply["message"] = "success";
  reply["code"] = 0;
  const auto config = RespServicesConfig::fromJson(reply);
  ASSERT_TRUE(config.ok()) << config.error().toString().toStdString();
  EXPECT_EQ(config->code, 0);
  ASSERT_EQ(config->data.size(), 1);
  EXPECT_EQ(config->data[0].svr_type, 3);
  EXPECT_EQ(config->data[0].svr_port, QStringLiteral("8080"));
  EXPECT_EQ(config->toJson().dump(),
            R"({"code":0,"message":"success","data":[{"cnf_name":"financeappapi","svr_name":"api","svr_type":3,)"
            R"("svr_addr":"http://10.1.2.3","svr_port":"8080","svr_user":"","svr_pwd":"","remark":"business"}]})");
}

struct Mutation {
  const char* name;
  const char* key;
  ordered_json value;
};

class ServicesConfigInfoTypes : public ::testing::TestWithParam<Mutation> {};

TEST_P(ServicesConfigInfoTypes, AValueOfAnotherKindFails) {
  ordered_json item = entry();
  // Assigning to an existing key replaces its value in place, so the other seven fields stay valid
  // and a failure can come only from this one. In the NumericPort case the text "8080" becomes the
  // number 8080.
  item[GetParam().key] = GetParam().value;
  EXPECT_FALSE(ServicesConfigInfo::fromJson(item).ok());
}

INSTANTIATE_TEST_SUITE_P(Fields, ServicesConfigInfoTypes,
                         ::testing::Values(Mutation{"NumericPort", "svr_port", 8080},
                                           Mutation{"TextType", "svr_type", "3"},
                                           Mutation{"DecimalType", "svr_type", 3.5},
                                           Mutation{"NullAddress", "svr_addr", nullptr},
                                           Mutation{"NumericName", "cnf_name", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RespServicesConfig, ACodeSentAsTextFails) {
  const auto reply = ordered_json::parse(R"({"code":"0","message":"","data":[]})");
  EXPECT_FALSE(RespServicesConfig::fromJson(reply).ok());
}

}  // namespace
