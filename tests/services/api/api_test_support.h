// The set-up the API tests share: temporary folders, a fresh preference
// store, fake business and market-data servers as this run's endpoints, and
// a screen object the callbacks are bound to.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QStringList>
#include <optional>

#include "services/api/fake_http_server.h"
#include "support/test_helpers.h"
#include "utils/common/file_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/http/http_manager.h"
#include "utils/json/json_record.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace api_testing {

class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-api"));
    ServerEndpoints::current().businessApiBaseUrl = business_.baseUrl();
    ServerEndpoints::current().marketDataApiBaseUrl = quotes_.baseUrl();
  }
  void TearDown() override { SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed")); }

  // The start-up log's lines; empty when there is no log.
  static QStringList logLines() {
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Waits until `server` has answered `count` requests, then until one more
  // request to it has come back: a reply that should call nothing has then
  // been handled (the client takes replies in the order they arrive).
  void drain(FakeHttpServer& server, qsizetype count) {
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.requests().size() >= count; }));
    bool back = false;
    HttpManager::getInstance().get(&screen_, server.baseUrl(), QStringLiteral("drain"), false, {},
                                   [&back](const HttpManager::Json&) { back = true; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return back; }));
  }

  static Json::ordered_json body(const SeenRequest& request) {
    return Json::parse(request.body).value_or(Json::ordered_json());
  }

  testing_support::TempRoots roots_;
  FakeHttpServer business_;
  FakeHttpServer quotes_;
  QObject screen_;
};

}  // namespace api_testing
