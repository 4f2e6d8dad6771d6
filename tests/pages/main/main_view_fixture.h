// A main window for the view tests: a splash controller that waits (no
// configuration host), then the MainPage in a themed window of 1366 x 800.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "common/config/app_theme.h"
#include "common/config/deployment_settings.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "support/test_helpers.h"
#include "utils/translation/messages.h"

namespace main_view_test {

// Supplies the sample data and the window that view tests work on. index() builds one index
// record, and MainViewTest puts a splash controller in place before it creates MainPage, so a test
// can fill the state by hand and look widgets up by object name. Records share one code and differ
// by name: index("A", ...) carries "A_IDX".
inline std::shared_ptr<StockInfo> index(const char* name, double last, double change, double rate) {
  return std::make_shared<StockInfo>(1, QString::fromUtf8(name), QStringLiteral("000001"),
                                     QString::fromUtf8(name) + QStringLiteral("_IDX"), QStringLiteral("101"), 3,
                                     JsonNumber(last), JsonNumber(), JsonNumber(change), JsonNumber(rate), 1, 0, 0,
                                     std::nullopt);
}

class MainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // The path must be set before SplashLogic is created, so that the controller finds no settings
    // to load from.
    DeploymentSettings::setFilePathForTests(roots_.root() + QStringLiteral("/none.ini"));
    platform::Get::put<SplashLogic>();
    window_ = std::make_unique<QWidget>();
    AppTheme::apply(window_.get());
    page_ = new MainPage(window_.get());
    window_->resize(1366, 800);
    page_->resize(window_->size());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    // The window goes first and takes its child page with it, while the registered controllers
    // still exist.
    window_.reset();
    platform::Get::reset();
    DeploymentSettings::setFilePathForTests({});
  }

  MainLogic& logic() { return page_->logic(); }
  MainState& state() { return page_->logic().state(); }
  template <class T>
  T* child(const char* name) {
    T* found = page_->findChild<T*>(QString::fromLatin1(name));
    // EXPECT is used because ASSERT cannot return from a non-void function; a missing child
    // therefore comes back as null.
    EXPECT_TRUE(found) << name;
    return found;
  }

  testing_support::TempRoots roots_;
  std::unique_ptr<QWidget> window_;
  // Owned by window_ through Qt's parent link, so it must not be deleted here.
  MainPage* page_ = nullptr;
};

}  // namespace main_view_test
