// A main shell controller on its own: fresh preferences and database (no
// trading account logged in, so its loads ask no server), a splash state the
// test fills, a connectivity backend the test drives, and a window with the
// overlay layer for dialogs and toasts.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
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
};

class MainLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(service_);
    DBManager::reopenForTests();
    platform::NetworkMonitor::instance().setBackend(std::make_unique<FakeConnectivity>(network_));
    MainLogic::setSocketActions({[this] { ++sockets_.reconnectTrade; }, [this] { ++sockets_.closeTrade; },
                                 [this] { ++sockets_.reconnectMarket; }, [this] { ++sockets_.disconnectMarket; }});
    window_.resize(800, 600);
    overlay_ = new platform::Overlay(&window_);
    window_.show();
  }

  void TearDown() override {
    platform::Get::reset();
    delete overlay_;
    MainLogic::setSocketActions({});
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
  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
};

}  // namespace main_testing
