/*
 * Checks three ways of passing on change: watchers on a controller picked by identifier, listeners
 * on an observable value, and actions held back for a delay under a key. Watchers, listeners and
 * some delayed actions are bound to a QObject, and the tests destroy such owners to show that
 * their callbacks stop with them. The debounce tests have to wait before they look at what ran,
 * while the update and listener tests count calls straight after the trigger.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/controller.h"
#include "platform/debounce.h"
#include "platform/rx.h"
#include "support/test_helpers.h"

namespace {

TEST(ControllerUpdates, WatchersRebuildForTheirIdentifiersOnly) {
  platform::Controller logic;
  QObject view;
  int account = 0, network = 0, any = 0;  // `any` watches no identifier
  logic.watch(&view, {"UserAccount"}, [&] { ++account; });
  logic.watch(&view, {"network", "message_btn"}, [&] { ++network; });
  logic.watch(&view, {}, [&] { ++any; });

  logic.update({"UserAccount"});
  logic.update({"message_btn"});
  logic.update();  // the general watchers only
  EXPECT_EQ(account, 1);
  EXPECT_EQ(network, 1);
  EXPECT_EQ(any, 1);
}

TEST(ControllerUpdates, AClosedViewIsNeverCalled) {
  platform::Controller logic;
  int calls = 0;
  {
    // The view dies at the end of this block, before the update, so a watcher kept past its owner
    // would raise the count.
    QObject view;
    logic.watch(&view, {"UnitAsset"}, [&] { ++calls; });
  }
  logic.update({"UnitAsset"});
  EXPECT_EQ(calls, 0);
}

TEST(Observable, NotifiesOnChangeOnly) {
  platform::Rx<int> value(1);
  QObject view;
  int calls = 0;
  value.listen(&view, [&] { ++calls; });
  // Assigning the value already held calls nobody; the change to 2 and the explicit refresh make
  // the two calls.
  value = 1;
  value = 2;
  value.refresh();
  EXPECT_EQ(value(), 2);
  EXPECT_EQ(calls, 2);
}

TEST(KeyedDebounce, RunsTheLastActionOncePerKey) {
  platform::Debouncer debouncer;
  QStringList ran;
  // Each call replaces the action pending under the same key, so only i = 4 survives. The index is
  // captured by value because the loop has ended when the action runs.
  for (int i = 0; i < 5; ++i) debouncer.debounce("order", 30, [&, i] { ran << QStringLiteral("order%1").arg(i); });
  debouncer.debounce("asset", 30, [&] { ran << "asset"; });
  debouncer.debounce("gone", 30, [&] { ran << "gone"; });
  debouncer.cancel("gone");
  ASSERT_TRUE(testing_support::waitUntil([&] { return ran.size() == 2; }));
  // Twice the delay again, so that a replaced or cancelled action still pending would run and show
  // up in the list.
  testing_support::spin(60);
  ran.sort();
  EXPECT_EQ(ran, (QStringList{"asset", "order4"}));
  EXPECT_FALSE(debouncer.isPending("order"));
}

TEST(KeyedDebounce, KeysBelongToTheirOwner) {
  platform::Debouncer debouncer;
  QStringList ran;
  QObject market, watchlist;
  // Held by pointer so that it can be destroyed while its action is still pending.
  auto other = std::make_unique<QObject>();
  debouncer.debounce("tag", 30, [&] { ran << "market"; }, &market);
  debouncer.debounce("tag", 30, [&] { ran << "watchlist"; }, &watchlist);
  debouncer.debounce("tag", 30, [&] { ran << "other"; }, other.get());
  debouncer.debounce("order", 30, [&] { ran << "ownerless"; });
  // Closing one owner cancels its own action only; a destroyed owner's
  // action never runs.
  debouncer.cancelOwnedBy(&market);
  other.reset();
  EXPECT_FALSE(debouncer.isPending("tag", &market));
  EXPECT_TRUE(debouncer.isPending("tag", &watchlist));
  ASSERT_TRUE(testing_support::waitUntil([&] { return ran.size() == 2; }));
  testing_support::spin(60);
  ran.sort();
  EXPECT_EQ(ran, (QStringList{"ownerless", "watchlist"}));
}

}  // namespace
