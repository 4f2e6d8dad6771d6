/*
 * Drives a router through pushes, replacements and pops over three routes whose builders return
 * labels, and checks the route stack, the page shown and how long controllers stay registered. The
 * fixture empties the global registry, zeroes the build counter and opens "/" before each test, so
 * one page has been built when a test body starts. A page that leaves the stack is deleted in a
 * later turn of the event loop, so tests that look at its end must first run the loop.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/get.h"
#include "platform/router.h"
#include "support/test_helpers.h"

namespace {

struct PageCounter {
  static inline int built = 0;
};

class HomeLogic : public platform::Controller {};
class LoginLogic : public platform::Controller {};

QWidget* page(const QString& text) {
  ++PageCounter::built;
  return new QLabel(text);
}

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Get::reset();
    PageCounter::built = 0;
    router_ = std::make_unique<platform::Router>(QList<platform::RouteDefinition>{
        {"/", [] { platform::Get::put<HomeLogic>(); return page("home"); }},
        {"/login", [] { platform::Get::put<LoginLogic>(); return page("login"); }},
        {"/main", [] { return page("main"); }},
    });
    router_->toNamed("/");
  }
  void TearDown() override {
    // Tears down in the reverse of the setup order: the router goes while the registry is still
    // filled.
    router_.reset();
    platform::Get::reset();
  }
  // The unchecked cast holds because page() makes each page a QLabel; SetUp has already opened
  // "/", so there is a current page.
  QString shownText() const { return static_cast<QLabel*>(router_->currentPage())->text(); }

  std::unique_ptr<platform::Router> router_;
};

TEST_F(RouterTest, PushReplaceAndBackKeepTheBottomRoute) {
  router_->toNamed("/login");
  EXPECT_EQ(router_->routeStack(), (QStringList{"/", "/login"}));
  EXPECT_EQ(shownText(), "login");

  router_->offNamed("/main");
  EXPECT_EQ(router_->routeStack(), (QStringList{"/", "/main"}));
  EXPECT_EQ(router_->currentRoute(), "/main");

  router_->back();
  router_->back();  // "/" is never popped
  EXPECT_EQ(router_->routeStack(), (QStringList{"/"}));
  EXPECT_EQ(shownText(), "home");
}

TEST_F(RouterTest, EachEntryBuildsAFreshPage) {
  router_->toNamed("/login");
  QPointer<QWidget> first = router_->currentPage();
  router_->offNamed("/login");
  EXPECT_NE(router_->currentPage(), first.data());
  // Three builds: "/" in SetUp, then "/login" twice.
  EXPECT_EQ(PageCounter::built, 3);
  ASSERT_TRUE(testing_support::waitUntil([&] { return first.isNull(); }));
}

TEST_F(RouterTest, ARouteTakesItsControllersWithItOnlyOnceItsPageIsGone) {
  router_->toNamed("/login");
  EXPECT_TRUE(platform::Get::isRegistered<LoginLogic>());
  QPointer<QWidget> login = router_->currentPage();
  router_->back();
  // The page is deleted in a later turn; its controller goes with it.
  EXPECT_TRUE(platform::Get::isRegistered<LoginLogic>());
  ASSERT_TRUE(testing_support::waitUntil([&] { return login.isNull(); }));
  EXPECT_FALSE(platform::Get::isRegistered<LoginLogic>());
  EXPECT_TRUE(platform::Get::isRegistered<HomeLogic>());  // the bottom route's stays
}

TEST_F(RouterTest, ReplacingARouteByItselfKeepsTheNewControllerAlive) {
  router_->toNamed("/login");
  router_->offNamed("/login");
  // Gives the old page time to be deleted; that must not unregister the LoginLogic that the second
  // build put under the same type.
  testing_support::spin(50);
  EXPECT_TRUE(platform::Get::isRegistered<LoginLogic>());
  EXPECT_EQ(router_->routeStack(), (QStringList{"/", "/login"}));
}

TEST_F(RouterTest, AnUnknownRouteChangesNothing) {
  router_->toNamed("/nowhere");
  EXPECT_EQ(router_->routeStack(), (QStringList{"/"}));
}

}  // namespace
