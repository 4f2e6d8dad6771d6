// Quote lists against the sandbox: the market-data base and socket pointed at
// it, real-time quotes, the start-up caches (stock list and markets) loaded
// from it, and what the sandbox saw: the last quote snapshot query and the
// keys each market-data connection subscribed.
//
// `Base` is api_testing::ApiSandboxTest, or SignedInSandboxTest for the
// calls that need a session.
#pragma once

#include <QStringList>
#include <QUrlQuery>

#include "pages/splash/splash_logic.h"
#include "services/api/market_api.h"
#include "support/fresh_channels.h"
#include "support/sandbox_api_fixture.h"
#include "utils/common/server_endpoints.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/mq_socket_manager.h"

namespace market_testing {

using sandbox_test::Json;
using testing_support::waitUntil;

template <class Base>
class MarketDataSandboxTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    ServerEndpoints& endpoints = ServerEndpoints::current();
    endpoints.marketDataApiBaseUrl = this->sandbox_.marketDataUrl().toString();
    endpoints.marketSocketHost = QStringLiteral("127.0.0.1");
    endpoints.marketSocketPort = this->sandbox_.marketSocketPort();

    bool listed = false, marketsIn = false;
    MarketApi::getStockIndex(&this->context_, [&](const RespStockIndex& reply) {
      splash_.onStockIndex(reply);
      listed = true;
    });
    MarketApi::queryMarkets(&this->context_, [&](const RespStockMarket& reply) {
      splash_.onMarkets(reply);
      marketsIn = true;
    });
    ASSERT_TRUE(waitUntil([&] { return listed && marketsIn; }, 30000));
    ASSERT_GE(splash_.state().hsStockListMaps.size(), 100);
  }

  void TearDown() override {
    MQSocketManager::getInstance().disconnect();
    ServerEndpoints::current().marketDataApiBaseUrl.clear();
    Base::TearDown();
  }

  void connectSocket() {
    MQSocketManager& socket = MQSocketManager::getInstance();
    socket.connect();
    ASSERT_TRUE(waitUntil([&] { return socket.connectStatus() == ConnectStatusEnum::connect; }, 10000));
  }

  // Each code followed by ",", as the snapshot query sends them.
  static QString contractOf(const QStringList& codes) {
    QString text;
    for (const QString& code : codes) text += code + QLatin1Char(',');
    return text;
  }

  // The last quote snapshot query the sandbox received.
  QUrlQuery lastTickQuery() {
    const Json last = this->lastRequest(QStringLiteral("HqQueryApi/GetTick"));
    if (!last.is_object() || !last.contains("query") || !last["query"].is_string()) return {};
    return QUrlQuery(QString::fromStdString(last["query"].template get<std::string>()));
  }
  QString lastContract() { return lastTickQuery().queryItemValue(QStringLiteral("contractNo"), QUrl::FullyDecoded); }
  QString lastBusinType() { return lastTickQuery().queryItemValue(QStringLiteral("businType")); }

  Json marketStatus() {
    return this->http_.get(this->base(), QStringLiteral("__sandbox/socket/status")).json["market"];
  }
  // The keys the sandbox holds for the (one) market-data connection, the
  // socket's own index keys left out.
  QStringList subscribedKeys() {
    const QStringList& indexes = MQSocketManager::getInstance().indexKeys();
    QStringList keys;
    const Json status = marketStatus();
    for (const Json& connection : status["connections"])
      for (const Json& key : connection["keys"]) {
        const QString code = QString::fromStdString(key.template get<std::string>());
        if (!indexes.contains(code)) keys.append(code);
      }
    return keys;
  }
  int unsubscribes() {
    int n = 0;
    const Json status = marketStatus();
    for (const Json& connection : status["connections"]) n += connection["unsubscribes"].template get<int>();
    return n;
  }

  // Declared before what the channels serve, so they go after it.
  testing_support::FreshChannels channels_;
  SplashLogic splash_;
};

}  // namespace market_testing
