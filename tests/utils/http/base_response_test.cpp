// The common reply: code always text, msg "" when missing, data any value, and
// the business success test on the code.
#include <gtest/gtest.h>

#include "utils/http/base_response.h"

namespace {

// One reply text and what reading it must give. In rows whose read fails, the expected fields are
// null and are not looked at.
struct Case {
  const char* text;
  const char* code;  // nullptr: the read fails
  const char* msg;
  const char* data;  // compact JSON of data
  bool businessOk;
};

TEST(BaseResponse, ReadsCodeMsgAndData) {
  // The code keeps the spelling it was sent with: 0 and "0" both read as "0", but 0.0 reads as
  // "0.0" and "00" stays "00", so neither counts as success. A missing or null code becomes the
  // text "null".
  const Case cases[] = {
      {R"({"code":"0","msg":"ok","data":{"a":1}})", "0", "ok", R"({"a":1})", true},
      {R"({"code":0,"msg":"ok","data":[1,"x"]})", "0", "ok", R"([1,"x"])", true},
      {R"({"code":"00","msg":"","data":null})", "00", "", "null", false},
      {R"({"msg":"m"})", "null", "m", "null", false},
      {R"({"code":null})", "null", "", "null", false},
      {R"({"code":0.0})", "0.0", "", "null", false},
      {R"({"code":-1,"msg":null})", "-1", "", "null", false},
      {R"({"code":true,"data":"09:30-11:30|13:00-15:00"})", "true", "", R"("09:30-11:30|13:00-15:00")", false},
      {R"({"code":"999999","msg":"timed out","data":null})", "999999", "timed out", "null", false},
      {R"({"data":3.50,"code":"0"})", "0", "", "3.5", true},
      {R"({"data":12,"code":"0"})", "0", "", "12", true},
      {R"({"code":"0","msg":5})", nullptr, nullptr, nullptr, false},
      {R"({"code":"0","msg":{"t":"x"}})", nullptr, nullptr, nullptr, false},
      {R"({"code":"0","msg":false})", nullptr, nullptr, nullptr, false},
      {"", nullptr, nullptr, nullptr, false},
      {"<html>502</html>", nullptr, nullptr, nullptr, false},
      {R"(["code","0"])", nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json::Result<BaseResponse> r = baseResponseFromJson(c.text);
    // Leaves before the field checks, since a failed result holds no reply to read.
    if (!c.code) {
      EXPECT_FALSE(r.ok());
      continue;
    }
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->code, QString::fromUtf8(c.code));
    EXPECT_EQ(r->msg, QString::fromUtf8(c.msg));
    // Compared as compact JSON, so 3.50 in the text is expected back as 3.5.
    EXPECT_EQ(r->data.dump(), c.data);
    EXPECT_EQ(isBusinessOK(*r), c.businessOk);
  }
}

TEST(BaseResponse, MsgOfAnotherKindNamesTheKey) {
  // A null or missing msg reads as empty text, but a number is an error, and its path must point
  // at the key.
  const auto r = baseResponseFromJson(R"({"code":"0","msg":5})");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().path, QStringLiteral("msg"));
}

TEST(BaseResponse, WritesCodeMsgDataInOrder) {
  // `data` is left unset and must still be written, as null.
  BaseResponse transportFailure;
  transportFailure.code = QStringLiteral("999999");
  transportFailure.msg = QStringLiteral("连接超时");
  EXPECT_EQ(transportFailure.toJson().dump(), R"({"code":"999999","msg":"连接超时","data":null})");

  // The input has its keys in reverse. The output puts code, msg and data in fixed order and turns
  // the number 0 into "0", while inside data "z" stays ahead of "a" and 2.0 keeps its fraction.
  const auto r = BaseResponse::fromJson(*Json::parse(R"({"data":{"z":1,"a":[2.0]},"msg":"m","code":0})"));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(Json::dump(r->toJson()), QByteArray(R"({"code":"0","msg":"m","data":{"z":1,"a":[2.0]}})"));
}

}  // namespace
