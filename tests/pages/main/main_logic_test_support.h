// A main shell controller on its own: fresh preferences and database (no
// trading account logged in, so its loads ask no server), a splash state the
// test fills, a connectivity backend and two socket channels the test drives,
// and a window with the overlay layer for dialogs and toasts.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "platform/get.h"
#include "platform/network_monitor.h"
#include "platform/overlay.h"
#include "services/protobuf/HqMsg.pb.h"
#include "support/test_helpers.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/prefs_test_support.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_control.h"

namespace main_testing {

// Connectivity as the test says.
class FakeConnectivity final : public platform::NetworkMonitor::Backend {
 public:
  struct Shared {
    std::optional<platform::ConnectivityKinds> current = platform::ConnectivityKinds{platform::ConnectivityKind::Wifi};
    QString error = QStringLiteral("no backend");
    std::function<void(const platform::ConnectivityKinds&)> changed;
  };
  explicit FakeConnectivity(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::optional<platform::ConnectivityKinds> current(QString* error) override {
    if (!shared_->current) *error = shared_->error;
    return shared_->current;
  }
  void follow(std::function<void(const platform::ConnectivityKinds&)> changed) override {
    shared_->changed = std::move(changed);
  }

 private:
  std::shared_ptr<Shared> shared_;
};

// Socket actions counted instead of done.
struct SocketCounts {
  int reconnectTrade = 0, closeTrade = 0, reconnectMarket = 0, disconnectMarket = 0;
  // Every action in the order it came.
  QStringList order;
};

// Two channels that only count what they are told; the test says whether
// each is up and reports it with setLinks.
class FakeSockets final : public SocketControl {
 public:
  explicit FakeSockets(SocketCounts& counts) : counts_(counts) {}
  void connectAll() override { counts_.order.append(QStringLiteral("connectAll")); }
  void reconnectTrade() override { count(counts_.reconnectTrade, "reconnectTrade"); }
  void closeTrade() override { count(counts_.closeTrade, "closeTrade"); }
  void reconnectMarket() override { count(counts_.reconnectMarket, "reconnectMarket"); }
  void disconnectMarket() override { count(counts_.disconnectMarket, "disconnectMarket"); }
  bool isTradeUp() const override { return tradeUp_; }
  bool isMarketUp() const override { return marketUp_; }

  void setLinks(bool tradeUp, bool marketUp) {
    tradeUp_ = tradeUp;
    marketUp_ = marketUp;
    emit linksChanged();
  }

 private:
  void count(int& counter, const char* name) {
    ++counter;
    counts_.order.append(QString::fromLatin1(name));
  }
  SocketCounts& counts_;
  bool tradeUp_ = true;
  bool marketUp_ = true;
};

class MainLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(service_);
    DBManager::reopenForTests();
    platform::NetworkMonitor::instance().setBackend(std::make_unique<FakeConnectivity>(network_));
    fakeSockets_ = static_cast<FakeSockets*>(&platform::Get::put<SocketControl>(std::make_unique<FakeSockets>(sockets_)));
    window_.resize(800, 600);
    overlay_ = new platform::Overlay(&window_);
    window_.show();
  }

  void TearDown() override {
    platform::Get::reset();
    delete overlay_;
    platform::NetworkMonitor::instance().setBackend(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
    DBManager::reopenForTests();
  }

  // Registers a new controller (which runs its onInit).
  MainLogic& open() { return platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash_)); }
  MainLogic& logic() { return platform::Get::find<MainLogic>(); }

  // Lets queued bus events reach their listeners.
  static void deliver() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  static std::shared_ptr<const HqMsg::YsHqInfo> quote(const char* code, double last, double changeValue = 0,
                                                      double changeRate = 0) {
    auto q = std::make_shared<HqMsg::YsHqInfo>();
    q->set_contractno1(code);
    q->set_qlastprice(last);
    q->set_qchangevalue(changeValue);
    q->set_qchangerate(changeRate);
    return q;
  }

  testing_support::TempRoots roots_;
  QString service_ = prefs_testing::uniqueService();
  SplashState splash_;
  std::shared_ptr<FakeConnectivity::Shared> network_ = std::make_shared<FakeConnectivity::Shared>();
  SocketCounts sockets_;
  FakeSockets* fakeSockets_ = nullptr;  // owned by the locator
  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
};

}  // namespace main_testing
