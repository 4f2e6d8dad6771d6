/*
 * Pins down how EventBus behaves when driven by the Qt event loop: when an event is delivered, in
 * what order, and to which subscriptions. Most cases subscribe lambdas that record what they hear,
 * fire, call flush() to turn the loop, and compare the record with an exact sequence. The cases
 * about waking the loop go through fromARunningLoop() instead, because flush() pumps the loop
 * itself and would hide a missing wake-up. A Subscription ends its listening when destroyed, so
 * handles are kept in named variables or optionals, declared after the data their lambdas capture
 * by reference.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "utils/eventbus/event_bus.h"

namespace {

struct Ping {
  int n = 0;
};
struct Pong {
  int n = 0;
};
// Shares a layout with Ping and even derives from it: still another event type.
struct LoudPing : Ping {};

// Runs the posted work of a few loop turns: enough for events fired while
// delivering to be delivered too.
void flush() {
  // processEvents() returns when nothing is pending, so spare passes cost nothing and a case that
  // expects silence doesn't hang.
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

TEST(EventBus, DeliversInALaterTurnNeverInsideFire) {
  EventBus bus;
  std::vector<int> heard;
  Subscription sub = bus.on<Ping>([&](const Ping& e) { heard.push_back(e.n); });

  bus.fire(Ping{1});
  bus.fire(Ping{2});
  EXPECT_TRUE(heard.empty()) << "fire() must not call listeners";

  flush();
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  // An event left in the queue after its delivery would show up here as a size above 2.
  flush();
  EXPECT_EQ(heard.size(), 2u) << "each event is delivered once";
}

TEST(EventBus, DeliversInFiringOrderAcrossTypesAndBuses) {
  EventBus a, b;
  std::vector<std::string> heard;
  Subscription s1 = a.on<Ping>([&](const Ping& e) { heard.push_back("a.ping" + std::to_string(e.n)); });
  Subscription s2 = a.on<Pong>([&](const Pong& e) { heard.push_back("a.pong" + std::to_string(e.n)); });
  Subscription s3 = b.on<Ping>([&](const Ping& e) { heard.push_back("b.ping" + std::to_string(e.n)); });

  // The fires alternate between buses and types. A queue per bus would put a.ping3 ahead of
  // b.ping2, and a queue per type would part the pings from the pongs; only one order shared by
  // both buses gives 1 to 5.
  a.fire(Pong{1});
  b.fire(Ping{2});
  a.fire(Ping{3});
  a.fire(Pong{4});
  b.fire(Ping{5});
  flush();
  EXPECT_EQ(heard, (std::vector<std::string>{"a.pong1", "b.ping2", "a.ping3", "a.pong4", "b.ping5"}));
}

// One subscription, one event fired between `beforeFire` and `afterFire`.
struct Scenario {
  EventBus bus;
  std::optional<Subscription> sub;
  // Keeps a moved handle alive until delivery; a moved-to temporary would end the subscription at
  // once.
  std::optional<Subscription> other;
  // Held by pointer so that a row can destroy it while the event is still queued.
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
  int heard = 0;

  void subscribe() {
    // The listener captures `this`, so a Scenario must stay where it was built; the rows get it by
    // reference.
    sub = bus.on<Ping>([this](const Ping&) { ++heard; });
  }
  void subscribeWithContext() {
    sub = bus.on<Ping>(context.get(), [this](const Ping&) { ++heard; });
  }
};

TEST(EventBus, ReceiversAreThoseAliveBothAtFiringAndAtDelivery) {
  struct Case {
    const char* name;
    std::function<void(Scenario&)> beforeFire;
    std::function<void(Scenario&)> afterFire;
    int expected;
  } cases[] = {
      {"subscribed before the fire", [](Scenario& s) { s.subscribe(); }, [](Scenario&) {}, 1},
      {"subscribed after the fire (nothing is replayed)", [](Scenario&) {},
       [](Scenario& s) { s.subscribe(); }, 0},
      {"cancelled before delivery", [](Scenario& s) { s.subscribe(); },
       [](Scenario& s) { s.sub->cancel(); }, 0},
      {"handle destroyed before delivery", [](Scenario& s) { s.subscribe(); },
       [](Scenario& s) { s.sub.reset(); }, 0},
      {"handle overwritten before delivery", [](Scenario& s) { s.subscribe(); },
       [](Scenario& s) { *s.sub = Subscription(); }, 0},
      {"cancelled and subscribed again before delivery", [](Scenario& s) { s.subscribe(); },
       [](Scenario& s) {
         // The old subscription was alive at firing and the new one is alive at delivery, but
         // neither was at both, so the count stays 0. Matching by event type alone at delivery
         // would give 1.
         s.sub->cancel();
         s.subscribe();
       },
       0},
      {"handle moved before delivery keeps listening", [](Scenario& s) { s.subscribe(); },
       [](Scenario& s) { s.other = std::move(*s.sub); }, 1},
      {"context alive", [](Scenario& s) { s.subscribeWithContext(); }, [](Scenario&) {}, 1},
      {"context destroyed before delivery", [](Scenario& s) { s.subscribeWithContext(); },
       [](Scenario& s) { s.context.reset(); }, 0},
  };
  for (const auto& c : cases) {
    // A fresh bus and count for each row, so nothing carries over from the row before.
    Scenario s;
    c.beforeFire(s);
    s.bus.fire(Ping{});
    c.afterFire(s);
    flush();
    EXPECT_EQ(s.heard, c.expected) << c.name;
  }
}

TEST(EventBus, ASubscriptionHearsLaterEventsOnly) {
  EventBus bus;
  bus.fire(Ping{1});  // nobody listens: lost without a trace
  std::vector<int> heard;
  // No flush() has run since Ping 1 was fired, so this subscription exists before that event's
  // turn could come. Choosing receivers at delivery alone would let it hear 1 as well.
  Subscription sub = bus.on<Ping>([&](const Ping& e) { heard.push_back(e.n); });
  bus.fire(Ping{2});
  flush();
  EXPECT_EQ(heard, (std::vector<int>{2}));

  EXPECT_TRUE(sub.isActive());
  sub.cancel();
  EXPECT_FALSE(sub.isActive());
  bus.fire(Ping{3});
  flush();
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST(EventBus, ASubscriptionHearsExactlyItsType) {
  EventBus bus;
  int pings = 0, pongs = 0;
  Subscription s1 = bus.on<Ping>([&](const Ping&) { ++pings; });
  Subscription s2 = bus.on<Pong>([&](const Pong&) { ++pongs; });

  // A LoudPing would bind to `const Ping&`, yet the listener for Ping must not get it: the match
  // is on the exact type, not on the base class.
  bus.fire(LoudPing{});
  bus.fire(Pong{});
  bus.fire(std::make_shared<const Ping>());  // shared, const
  bus.fire(std::make_shared<Ping>());        // shared, mutable
  Ping lvalue;
  bus.fire(lvalue);
  flush();
  // One each from the const pointer, the mutable pointer and the lvalue; 4 would mean that
  // LoudPing got through.
  EXPECT_EQ(pings, 3);
  EXPECT_EQ(pongs, 1);
}

TEST(EventBus, ListenersSeeTheFirersObject) {
  struct Record {
    int value = 0;
  };
  struct Carrying {
    std::shared_ptr<Record> item;
  };
  EventBus bus;
  // Kept for comparing addresses only. The event fired by value need not outlive its delivery, so
  // these pointers must not be dereferenced after flush().
  std::vector<const Carrying*> events;
  std::vector<const Record*> items;
  auto listen = [&](const Carrying& e) {
    events.push_back(&e);
    items.push_back(e.item.get());
  };
  Subscription s1 = bus.on<Carrying>(listen);
  Subscription s2 = bus.on<Carrying>(listen);

  auto record = std::make_shared<Record>();
  auto event = std::make_shared<const Carrying>(Carrying{record});
  bus.fire(event);
  bus.fire(Carrying{record});
  flush();
  // Two events times two listeners. Both listeners hear the first event before either hears the
  // second, so indexes 0 and 1 belong to `event`, 2 and 3 to the one fired by value.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], event.get());
  EXPECT_EQ(events[1], event.get());
  EXPECT_EQ(events[2], events[3]) << "one object for all listeners";
  for (const Record* item : items) EXPECT_EQ(item, record.get());
}

TEST(EventBus, ListenersMayCancelDuringDelivery) {
  EventBus bus;
  std::vector<std::string> heard;
  // Declared ahead of the listeners because the first one captures these handles and ends two of
  // them while it runs.
  std::optional<Subscription> first, second, third;
  first = bus.on<Ping>([&](const Ping& e) {
    heard.push_back("first" + std::to_string(e.n));
    // The next line still reads a capture of this same lambda, so a running listener has to stay
    // alive past its own cancel.
    first->cancel();   // itself, while running
    second.reset();    // a later listener of the same event
  });
  second = bus.on<Ping>([&](const Ping& e) { heard.push_back("second" + std::to_string(e.n)); });
  third = bus.on<Ping>([&](const Ping& e) { heard.push_back("third" + std::to_string(e.n)); });

  bus.fire(Ping{1});
  bus.fire(Ping{2});
  flush();
  // "second" was subscribed at both fires but is gone before its turn for Ping 1, so it hears
  // neither event. "third" is untouched and hears both.
  EXPECT_EQ(heard, (std::vector<std::string>{"first1", "third1", "third2"}));
}

TEST(EventBus, ListenerDestroyingAnotherReceiverDuringDelivery) {
  EventBus bus;
  auto receiver = std::make_unique<QObject>();
  int late = 0;
  // Subscribed first so that it runs first: the receiver is then gone when the same event comes to
  // `victim`.
  Subscription killer = bus.on<Ping>([&](const Ping&) { receiver.reset(); });
  Subscription victim = bus.on<Ping>(receiver.get(), [&](const Ping&) { ++late; });
  bus.fire(Ping{});
  flush();
  EXPECT_EQ(late, 0);
  EXPECT_FALSE(victim.isActive());
}

TEST(EventBus, EventsFiredDuringDeliveryComeAfterThoseAlreadyQueued) {
  EventBus bus, other;
  std::vector<std::string> heard;
  Subscription s1 = bus.on<Ping>([&](const Ping& e) {
    heard.push_back("ping" + std::to_string(e.n));
    // Only Ping 1 fires more. Ping 2 is already queued by then, so both Pongs line up behind it,
    // in the order they were fired although they are on different buses.
    if (e.n == 1) {
      bus.fire(Pong{1});
      other.fire(Pong{2});
      heard.push_back("fired");  // nothing delivered inside fire()
    }
  });
  Subscription s2 = bus.on<Pong>([&](const Pong& e) { heard.push_back("pong" + std::to_string(e.n)); });
  Subscription s3 = other.on<Pong>([&](const Pong& e) { heard.push_back("other.pong" + std::to_string(e.n)); });

  bus.fire(Ping{1});
  bus.fire(Ping{2});
  flush();
  EXPECT_EQ(heard, (std::vector<std::string>{"ping1", "fired", "ping2", "pong1", "other.pong2"}));
}

TEST(EventBus, ListenerSubscribedDuringDeliveryHearsOnlyLaterEvents) {
  EventBus bus;
  std::vector<int> late;
  // Lives outside the listener, since a handle local to it would end the new subscription as soon
  // as the listener returned.
  std::optional<Subscription> added;
  Subscription s = bus.on<Ping>([&](const Ping& e) {
    // Without this guard Ping 3 would fire another Ping 3, and so on without end.
    if (e.n == 1) {
      added = bus.on<Ping>([&](const Ping& e2) { late.push_back(e2.n); });
      bus.fire(Ping{3});
    }
  });
  bus.fire(Ping{1});
  bus.fire(Ping{2});  // already queued when `added` was made
  flush();
  EXPECT_EQ(late, (std::vector<int>{3}));
}

// What a listener leaves for after the delivery runs once the events of the
// turn are all in (across buses), before any event fired meanwhile; outside a
// delivery at once; never for a context that went.
TEST(EventBus, ActionsLeftForAfterTheDeliveryRunWhenTheTurnsEventsAreAllIn) {
  EventBus bus, other;
  std::vector<std::string> heard;
  auto gone = std::make_unique<QObject>();
  QObject context;
  Subscription pings = bus.on<Ping>([&](const Ping& e) {
    heard.push_back("ping" + std::to_string(e.n));
    if (e.n == 1) {
      // The action runs after the listener has returned, so it may use the test's own variables
      // but not `e`, which it would hold by reference.
      EventBus::afterDelivery(&context, [&] {
        heard.push_back("after");
        bus.fire(Ping{3});
        EventBus::afterDelivery(&context, [&] { heard.push_back("after the after"); });
      });
      // Its context is destroyed two lines below, before the actions run, so "gone" must not
      // appear in the record.
      EventBus::afterDelivery(gone.get(), [&] { heard.push_back("gone"); });
      bus.fire(Ping{4});  // a later turn
      gone.reset();
    }
  });
  Subscription pongs = other.on<Pong>([&](const Pong& e) { heard.push_back("pong" + std::to_string(e.n)); });
  bus.fire(Ping{1});
  other.fire(Pong{2});
  flush();
  // Ping 1 and Pong 2 were queued together, so the actions wait for both. The action left by an
  // action still precedes the queued events. Then comes Ping 4, fired by the listener, ahead of
  // Ping 3, fired later by the action.
  EXPECT_EQ(heard, (std::vector<std::string>{"ping1", "pong2", "after", "after the after", "ping4", "ping3"}));

  heard.clear();
  EventBus::afterDelivery(&context, [&] { heard.push_back("at once"); });
  // No flush() in between: the action has to run inside the call itself.
  EXPECT_EQ(heard, (std::vector<std::string>{"at once"}));
}

// Runs `handler` from a timer of a running event loop (what woke the loop),
// and the loop until something quits it; false if it still ran after five
// seconds.
bool fromARunningLoop(const std::function<void(QEventLoop&)>& handler) {
  QEventLoop loop;
  bool quit = true;
  QTimer start;
  start.setSingleShot(true);
  start.setTimerType(Qt::PreciseTimer);
  QObject::connect(&start, &QTimer::timeout, [&] { handler(loop); });
  QTimer failsafe;
  failsafe.setSingleShot(true);
  // Until this fires at 5000 ms the timer doesn't wake the loop, so events queued without a
  // wake-up would leave the loop asleep and turn the result false.
  QObject::connect(&failsafe, &QTimer::timeout, [&] {
    quit = false;
    loop.quit();
  });
  start.start(1);
  failsafe.start(5000);
  loop.exec();
  return quit;
}

// Fired by what the loop woke for: heard once that handler is done, in
// firing order, with the after-delivery actions and the events fired while
// delivering in the turns after, and nothing else has to wake the loop for
// any of it.
TEST(EventBus, EventsFiredWhileTheLoopRunsAreHeardAfterTheirHandlerWithNothingElseWakingIt) {
  EventBus bus, other;
  QObject context;
  std::vector<std::string> heard;
  // The loop lives inside fromARunningLoop(), so its address is known only once the handler runs.
  // It is still valid in the listener, because exec() has not returned.
  QEventLoop* running = nullptr;
  Subscription pings = bus.on<Ping>([&](const Ping& e) {
    heard.push_back("ping" + std::to_string(e.n));
    if (e.n != 1) return;
    EventBus::afterDelivery(&context, [&] { heard.push_back("after"); });
    bus.fire(Pong{1});
    other.fire(Pong{2});
  });
  Subscription pongs = bus.on<Pong>([&](const Pong& e) { heard.push_back("pong" + std::to_string(e.n)); });
  Subscription others = other.on<Pong>([&](const Pong& e) {
    heard.push_back("other.pong" + std::to_string(e.n));
    // Quits on the last event expected; everything else in the sequence must have been heard by
    // then.
    running->quit();
  });
  EXPECT_TRUE(fromARunningLoop([&](QEventLoop& loop) {
    running = &loop;
    bus.fire(Ping{1});
    bus.fire(Ping{2});
    heard.push_back("handler done");
  }));
  EXPECT_EQ(heard,
            (std::vector<std::string>{"handler done", "ping1", "ping2", "after", "pong1", "other.pong2"}));
}

// A handler that fires and then opens a loop of its own (a modal dialog's)
// hears the event in that loop.
TEST(EventBus, AHandlerThatFiresAndOpensALoopHearsTheEventInIt) {
  EventBus bus;
  std::vector<std::string> heard;
  EXPECT_TRUE(fromARunningLoop([&](QEventLoop& loop) {
    QEventLoop nested;
    Subscription sub = bus.on<Ping>([&](const Ping&) {
      heard.push_back("ping");
      nested.quit();
    });
    // The outer handler doesn't return until nested.exec() does, so a delivery that waited for the
    // handler to finish would never come.
    bus.fire(Ping{});
    // With `nested` as its context, the timer is dropped when that loop object goes, so the lambda
    // can't run on dead captures.
    QTimer::singleShot(5000, &nested, [&] {
      heard.push_back("still waiting");
      nested.quit();
    });
    nested.exec();
    heard.push_back("nested loop done");
    loop.quit();
  }));
  EXPECT_EQ(heard, (std::vector<std::string>{"ping", "nested loop done"}));
}

TEST(EventBus, AThrowingListenerDoesNotStopTheOthers) {
  EventBus bus;
  int after = 0;
  // Subscribed first, so it throws before the second listener's turn. A count of 2 then shows that
  // neither the other listener nor the next event is lost.
  Subscription s1 = bus.on<Ping>([](const Ping&) { throw std::runtime_error("listener fault"); });
  Subscription s2 = bus.on<Ping>([&](const Ping&) { ++after; });
  bus.fire(Ping{});
  bus.fire(Ping{});
  flush();
  EXPECT_EQ(after, 2);
}

TEST(EventBus, ABusMayGoWhileItsEventsAndHandlesRemain) {
  int heard = 0;
  // Declared outside the block so that the handle outlives the bus, which goes with its event
  // still undelivered.
  Subscription sub;
  {
    EventBus bus;
    sub = bus.on<Ping>([&](const Ping&) { ++heard; });
    bus.fire(Ping{});
  }
  flush();
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(sub.isActive());
  sub.cancel();  // harmless after the bus went
}

TEST(EventBus, CancellingReleasesTheListenersCaptures) {
  EventBus bus;
  auto state = std::make_shared<int>(0);
  std::weak_ptr<int> watch = state;
  Subscription sub = bus.on<Ping>([state](const Ping&) { ++*state; });
  // From here the listener's copy is the only owner, so `watch` tells whether the bus still holds
  // the lambda.
  state.reset();
  EXPECT_FALSE(watch.expired());
  sub.cancel();
  // Checked with `sub` and `bus` both alive and no loop turn run: cancel() itself must release the
  // captures.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
