/*
 * Sends the application's event types over the four global buses and checks what a subscriber
 * receives. roundTrip() does the work for the payload and type-list cases: it subscribes for the
 * exact type, fires, turns the loop with flush() and returns the listener's copy. The other cases
 * subscribe by hand, one to listen on several buses at once and one to destroy the source of the
 * event before delivery. The buses outlast each test, so subscriptions are local handles that end
 * with their scope and leave no listener behind.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <optional>
#include <set>
#include <typeinfo>

#include "utils/eventbus/event_finance_select_result.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"

namespace {

void flush() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Fires `event` on `bus` and answers what a subscriber of its type received.
template <class E>
E roundTrip(EventBus& bus, E event) {
  // Copied inside the listener, since the bus's event need not live past delivery. Declared before
  // `sub`, so the listener goes first.
  std::optional<E> got;
  Subscription sub = bus.on<E>([&](const E& e) { got = e; });
  bus.fire(std::move(event));
  flush();
  // EXPECT rather than ASSERT, because an ASSERT can't return from a function with a result. If
  // nothing arrived, the default value below lets the caller's checks go on.
  EXPECT_TRUE(got.has_value()) << typeid(E).name();
  return got.value_or(E{});
}

// The comma fold makes the round trips one after another, from left to right. Each type must be
// default-constructible, and a failure names its type through the message in roundTrip().
template <class... E>
void expectEachHeard(EventBus& bus) {
  (roundTrip(bus, E{}), ...);
}

TEST(Events, TheFourBusesAreDistinctLastingGlobals) {
  // The set drops equal addresses, so two accessors returning the same bus would leave fewer than
  // 4.
  std::set<EventBus*> buses{&eventbus(), &settingEventBus(), &eventFinanceBus(), &eventPopBus()};
  EXPECT_EQ(buses.size(), 4u);
  // Firers and subscribers reach a bus through separate calls, so the accessor must give the same
  // object each time.
  EXPECT_EQ(&eventbus(), &eventbus());
  EXPECT_EQ(&eventPopBus(), &eventPopBus());

  // An event travels only on the bus it was fired on.
  int main = 0, others = 0;
  // The same event type is subscribed on all four buses, so only the choice of bus can keep the
  // other three silent.
  Subscription s1 = eventbus().on<EventLanguage>([&](const EventLanguage&) { ++main; });
  Subscription s2 = settingEventBus().on<EventLanguage>([&](const EventLanguage&) { ++others; });
  Subscription s3 = eventFinanceBus().on<EventLanguage>([&](const EventLanguage&) { ++others; });
  Subscription s4 = eventPopBus().on<EventLanguage>([&](const EventLanguage&) { ++others; });
  eventbus().fire(EventLanguage{});
  flush();
  EXPECT_EQ(main, 1);
  EXPECT_EQ(others, 0);
}

TEST(Events, PayloadsArriveWhole) {
  EXPECT_EQ(roundTrip(eventbus(), EventPageViewChange{.page = 3, .isReTap = true}).isReTap, true);
  EXPECT_EQ(roundTrip(eventbus(), EventPageViewChange{.page = 3, .isReTap = true}).page, 3.0);
  EXPECT_EQ(roundTrip(eventbus(), EventJumpPageView{.index = 5}).index, 5);
  // A null `stock` is a legal payload here, and the two flags must still arrive with it.
  auto chosen = roundTrip(eventbus(), EventChooseStock{.stock = nullptr, .onlyWhenEmpty = true, .isIndex = true});
  EXPECT_TRUE(chosen.onlyWhenEmpty);
  EXPECT_TRUE(chosen.isIndex);
  auto trade = roundTrip(eventbus(), EventTradePageViewChange{.page = 1, .algoId = 77});
  EXPECT_EQ(trade.page, 1.0);
  EXPECT_EQ(trade.algoId, 77);
  EXPECT_EQ(roundTrip(eventbus(), EventSkipToOrderPage{.algoId = 9}).algoId, 9);
  EXPECT_EQ(roundTrip(eventbus(), EventFinanceEffect{.id = 12}).id, 12);
  EXPECT_EQ(roundTrip(eventbus(), EventMarket{.hqInfo = nullptr}).hqInfo, nullptr);

  // The label is non-ASCII text, so this also checks that it is carried unchanged.
  auto flow = roundTrip(settingEventBus(), ProfitLossRecord{.label = "全部", .value = 4});
  EXPECT_EQ(flow.label, "全部");
  EXPECT_EQ(flow.value, 4);
  auto period = roundTrip(settingEventBus(), EventPopPeriodResult{.content = "3个月", .id = "p3"});
  EXPECT_EQ(period.content, "3个月");
  EXPECT_EQ(period.id, "p3");
  auto ratio = roundTrip(settingEventBus(), EventPopRatioResult{.content = "50%", .id = "r5"});
  EXPECT_EQ(ratio.content, "50%");
  EXPECT_EQ(ratio.id, "r5");

  EXPECT_EQ(roundTrip(eventFinanceBus(), EventFinancePortResult{.value = "60%"}).value, "60%");
  // Nothing is set here: a default-constructed result already carries true.
  EXPECT_TRUE(roundTrip(eventPopBus(), EventBankCardResult{}).value);
}

TEST(Events, EveryEventTypeTravelsOnItsBus) {
  // The events are default-constructed, so this covers delivery by type; the fields are checked in
  // PayloadsArriveWhole.
  expectEachHeard<EventMarket, EventPositionRefresh, EventOrderRefresh, EventAssetRefresh,
                  EventPositionRefreshRate, EventRQChange, EventMessageRefresh, EventPositionRefreshOver,
                  EventLoginOutRefresh, EventMQConnected, EventPageViewChange, EventJumpPageView,
                  EventChooseStock, EventKeyBoard, EventLanguage, EventAlgorithmSwitch, EventAlgoListRefresh,
                  EventTradeTypeRefresh, EventSkipToOrderPage, EventTradePageViewChange, EventFinanceEffect>(
      eventbus());
  expectEachHeard<RefreshBasicInfo, RefreshModifyEmail, RefreshModifyPhone, RefreshFinanceRecord,
                  ProfitLossRecord, EventPopPeriodResult, EventPopRatioResult>(settingEventBus());
  expectEachHeard<EventStartGoldenResult, EventWithDropResult, EventFinancePortResult>(eventFinanceBus());
  expectEachHeard<EventPopBankResult, EventPopCountryResult, EventPopProvinceResult, EventPopCityResult,
                  EventPopTransferResult, EventBankCardResult, EventOptionQuery>(eventPopBus());
}

TEST(Events, KeyBoardEventOutlivesTheToolkitsEvent) {
  struct Case {
    QEvent::Type type;
    int key;
    bool autoRepeat;
  } cases[] = {
      {QEvent::KeyPress, Qt::Key_Return, false},
      {QEvent::KeyPress, Qt::Key_Down, true},
      {QEvent::KeyRelease, Qt::Key_Tab, false},
  };
  for (const auto& c : cases) {
    std::optional<EventKeyBoard> got;
    Subscription sub = eventbus().on<EventKeyBoard>([&](const EventKeyBoard& e) { got = e; });
    {
      // Lives on the stack only until the closing brace, before flush(). Had the fired event kept
      // a pointer to it, the checks below would read a destroyed object.
      QKeyEvent original(c.type, c.key, Qt::ShiftModifier, QStringLiteral("x"), c.autoRepeat);
      eventbus().fire(EventKeyBoard::copyOf(original));
    }  // the toolkit's event is gone before delivery
    flush();
    // Guards both dereferences below: the optional is empty if nothing was heard, and the pointer
    // inside could be null.
    ASSERT_TRUE(got && got->event);
    EXPECT_EQ(got->event->type(), c.type);
    EXPECT_EQ(got->event->key(), c.key);
    EXPECT_EQ(got->event->isAutoRepeat(), c.autoRepeat);
    EXPECT_EQ(got->event->modifiers(), Qt::ShiftModifier);
    EXPECT_EQ(got->event->text(), QStringLiteral("x"));
  }
}

}  // namespace
