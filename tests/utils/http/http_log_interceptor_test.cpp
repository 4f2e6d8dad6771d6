/*
 * Checks the text that the HTTP log is built from, by calling the static formatters of
 * HttpLogInterceptor on literal JSON with no network or event loop. The first tests fix the exact
 * layout of maps, lists and wrapped lines. The later ones build whole request and reply texts and
 * check which values are masked, which stay readable and which bodies are left out.
 */
#include <gtest/gtest.h>

#include "utils/http/http_log_interceptor.h"

namespace {

using Json = HttpLogInterceptor::Json;

TEST(HttpLog, MapStructureStringIndentsNestedMapsAndClosesAfterOneSpaceLess) {
  Json body = Json::parse(R"({"a":"1","n":2,"inner":{"x":"y"}})");
  EXPECT_EQ(HttpLogInterceptor::mapToStructureString(body),
            "{\n  \"a\" : \"1\",\n  \"n\" : \"2\",\n  \"inner\" : {\n    \"x\" : \"y\"\n   }\n}");
}

TEST(HttpLog, ListStructureStringQuotesItemsAndNestedMaps) {
  // A map inside a list is printed between quotes like a string item, yet with the deeper indent
  // of a nested map: four spaces for its fields, three for its closing brace.
  Json list = Json::parse(R"(["a",{"k":"v"}])");
  EXPECT_EQ(HttpLogInterceptor::listToStructureString(list),
            "  [\n  \"a\",\n  \"{\n    \"k\" : \"v\"\n   }\"\n  ]");
}

TEST(HttpLog, WrapsLongLinesInPiecesOf800AndSkipsEmptyLines) {
  // 2000 characters give pieces of 800, 800 and 400. The blank line and the end after the last
  // newline add none, so "short" is the fourth.
  const QString text = QString(2000, 'x') + "\n\nshort\n";
  const QStringList pieces = HttpLogInterceptor::wrapped(text);
  ASSERT_EQ(pieces.size(), 4);
  EXPECT_EQ(pieces[0].size(), 800);
  EXPECT_EQ(pieces[1].size(), 800);
  EXPECT_EQ(pieces[2].size(), 400);
  EXPECT_EQ(pieces[3], "short");
}

TEST(HttpLog, MasksSecretsAtAnyDepthOfARequest) {
  HttpLogInterceptor::Request request{"http://h:1/", "FinanceAppAPI/login", "POST", {}, Json::parse(R"({
      "account":"a@b.c","pwd":"5f4dcc3b","captcha":"AB12","code":"123456",
      "nested":{"token":"tok-secret","list":[{"newPwd":"n1"}]}})"),
                                      std::nullopt, {}};
  const QString text = HttpLogInterceptor::requestText(request);
  for (const char* secret : {"5f4dcc3b", "AB12", "123456", "tok-secret", "n1"}) {
    EXPECT_FALSE(text.contains(secret)) << secret;
  }
  EXPECT_TRUE(text.contains("\"pwd\" : \"******\""));
  // The account a login names is an account number: its tail only.
  EXPECT_TRUE(text.contains("\"account\" : \"******@b.c\""));
}

TEST(HttpLog, MasksTheTokenInAReplyUrlAndKeepsTheReplyCode) {
  // The same key is treated by direction: "code" is masked in the request above, but in a reply it
  // is the result and stays readable.
  const QUrl url("http://h:1/FinanceAppAPI/x?uid=7&token=tok-secret&lang=zh");
  const QString text = HttpLogInterceptor::responseText(url, {{"Content-Type", "application/json"}}, 200,
                                                        Json::parse(R"({"code":"0","msg":"ok","data":null})"));
  EXPECT_FALSE(text.contains("tok-secret"));
  EXPECT_TRUE(text.contains("uid=7"));
  EXPECT_TRUE(text.contains("\"code\" : \"0\""));
  EXPECT_TRUE(text.contains("- HEADER:\n{\n  \"Content-Type\" : \"[application/json]\",\n}\n- STATUS: 200\n"));
}

TEST(HttpLog, NeverPrintsTheBodiesOfTheBigLists) {
  for (const char* path : {"/FinanceAppAPI/stock/index", "/HqQueryApi/GetTick", "/Customer/openaccount/v1/loadSelectList"}) {
    const QString text = HttpLogInterceptor::responseText(QUrl(QString("http://h:1") + path), {}, 200,
                                                          Json::parse(R"({"code":"0","msg":"body-here"})"));
    EXPECT_FALSE(text.contains("body-here")) << path;
    EXPECT_TRUE(text.contains("- STATUS: 200")) << path;
  }
}

}  // namespace
