/*
 * Checks a registry that holds one instance per type and runs a controller's opening and closing
 * hooks as instances come and go. Whatever is put between beginScope and endScope belongs to the
 * scope that endScope returns, and goes when that scope is released, unless another live scope
 * holds the same type. The registry is static, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include "platform/get.h"

namespace {

// Static, so the record outlives the instances that write to it and can be read after they are
// removed.
struct Lifecycle {
  static inline QStringList log;
};

class TrackedLogic : public platform::Controller {
 public:
  explicit TrackedLogic(QString name) : name_(std::move(name)) {}
  void onInit() override { Lifecycle::log << "init " + name_; }
  void onClose() override { Lifecycle::log << "close " + name_; }

 private:
  QString name_;
};
struct Plain {
  int value = 0;
};

class Locator : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the clear, so that anything logged while leftovers are closed is
    // wiped too.
    platform::Get::reset();
    Lifecycle::log.clear();
  }
  void TearDown() override { platform::Get::reset(); }
};

TEST_F(Locator, PutFindRemoveByType) {
  EXPECT_FALSE(platform::Get::isRegistered<Plain>());
  // put returns a reference to the registered instance itself, so the 7 written through it is what
  // find reads below.
  platform::Get::put<Plain>().value = 7;
  EXPECT_TRUE(platform::Get::isRegistered<Plain>());
  EXPECT_EQ(platform::Get::find<Plain>().value, 7);
  EXPECT_TRUE(platform::Get::remove<Plain>());
  EXPECT_EQ(platform::Get::tryFind<Plain>(), nullptr);
  EXPECT_FALSE(platform::Get::remove<Plain>());
}

TEST_F(Locator, ControllersAreInitialisedOnPutAndClosedOnRemovalOrReplacement) {
  platform::Get::put<TrackedLogic>(QStringLiteral("a"));
  platform::Get::put<TrackedLogic>(QStringLiteral("b"));  // replaces a
  platform::Get::remove<TrackedLogic>();
  // On replacement the old instance closes before the new one is initialised, so the two are never
  // open together.
  EXPECT_EQ(Lifecycle::log, (QStringList{"init a", "close a", "init b", "close b"}));
}

TEST_F(Locator, AScopeOwnsWhatWasRegisteredWhileItWasOpen) {
  platform::Get::put<Plain>();  // outside any scope: stays
  platform::Get::beginScope();
  platform::Get::put<TrackedLogic>(QStringLiteral("route"));
  // Ending a scope only hands back its record; the instances stay registered until it is released.
  const auto scope = platform::Get::endScope();
  platform::Get::releaseScope(scope);
  EXPECT_FALSE(platform::Get::isRegistered<TrackedLogic>());
  EXPECT_TRUE(platform::Get::isRegistered<Plain>());
}

TEST_F(Locator, ATypeHeldByTwoLiveScopesStaysUntilBothAreReleased) {
  platform::Get::beginScope();
  platform::Get::put<TrackedLogic>(QStringLiteral("first"));
  const auto first = platform::Get::endScope();
  platform::Get::beginScope();
  // Replaces the first scope's instance, yet that scope still counts as a holder of the type.
  platform::Get::put<TrackedLogic>(QStringLiteral("second"));
  const auto second = platform::Get::endScope();

  // Releasing the older scope must not take away the instance the newer one registered.
  platform::Get::releaseScope(first);
  EXPECT_TRUE(platform::Get::isRegistered<TrackedLogic>());
  platform::Get::releaseScope(second);
  EXPECT_FALSE(platform::Get::isRegistered<TrackedLogic>());
}

}  // namespace
