// The order forms against the sandbox's real servers and trade socket, driven
// by clicks and keys: a confirmed limit buy reaches the trade server as the
// exact order request, the form clears and the pushes refresh; the order
// sent is the one confirmed, whatever the form shows meanwhile; sells refused
// by their rules; a TWAP order posted with its window; the keyboard chain;
// the frozen-account guard and a missing trade connection; late replies of a
// stock the form has left; the quick-order dialog opened with a stock, and a
// quick buy from the stock page's order button; a TWAP and a trigger order
// from the buy form in the algorithmic-order list, and the list's jump to a
// trigger order's child orders.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "utils/common/server_endpoints.h"
#include "dialog/mine/mine_today_rate/today_rate_logic.h"
#include "common/tool/app_tool.h"
#include "pages/main/demo_login_rows.h"
#include "pages/main/main_logic.h"
#include "widgets/stock_suggestion_popup.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order.h"
#include "pages/trade/algo/view/select_pop.h"
#include "pages/trade/order_trade/common/anchored_pop.h"
#include "pages/trade/order_trade/common/order_row.h"
#include "pages/trade/order_trade/common/trade_add_button_widget.h"
#include "pages/trade/quick_new_trade/quick_new_side.h"
#include "pages/trade/quick_new_trade/quick_new_trade_page.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_page.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "pages/trade/trade_new/trade_new_side_pages.h"
#include "pages/trade/trade_new/view/order_drop_row.h"
#include "pages/trade/trade_new/view/order_side_switch.h"
#include "pages/trade/trade_new/view/trade_num_select.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "pages/trade/trade_new/view/trade_time.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "platform/get.h"
#include "platform/hardware_keyboard.h"
#include "platform/time_picker.h"
#include "services/api/market_api.h"
#include "support/layout_check.h"
#include "support/sandbox_api_fixture.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"
#include "widgets/button_switch_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/trade_confirm_buy_sell.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
const QString kAlgoTrade = QStringLiteral("FinanceAppAPI/algo/algoTrade");
const QString kAddOptional = QStringLiteral("FinanceAppAPI/trade/addOptionalCommodity");

class OrderFormSandboxTest : public api_testing::ApiSandboxTest {
 protected:
  void SetUp() override {
    ApiSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(signIn());
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::set(PrefKeys::isDelayMarket, false);
    ServerEndpoints& endpoints = ServerEndpoints::current();
    endpoints.marketDataApiBaseUrl = sandbox_.marketDataUrl().toString();
    endpoints.tradeSocketHost = QStringLiteral("127.0.0.1");
    endpoints.tradeSocketPort = sandbox_.tradeSocketPort();
    SocketManager::Timing timing;
    timing.debounceMs = 50;
    timing.fireDelayMs = 20;
    SocketManager::getInstance().setTiming(timing);

    DBManager::reopenForTests();
    ASSERT_NO_FATAL_FAILURE(main_testing::storeDemoLoginRows(token_.toStdString(), true));
    storeUser(/*state=*/1, /*algorithmState=*/1);

    // The caches of the shell, as the splash and the main window hold them
    // (registered without their start-up loads).
    splash_ = &platform::Get::findOrPut<SplashLogic>([] { return new SplashLogic; });
    bool listed = false;
    MarketApi::getStockIndex(&context_, [&](const RespStockIndex& reply) {
      splash_->onStockIndex(reply);
      listed = true;
    });
    ASSERT_TRUE(waitUntil([&] { return listed; }, 30000));
    main_ = &platform::Get::findOrPut<MainLogic>([this] { return new MainLogic(splash_->state()); });
    // The record as the shell keeps it: available principal = cash, with no
    // position or margin to take from it (it is valued again when the rates
    // change).
    auto asset = std::make_shared<UnitAssetInfo>();
    asset->realcash = 5000000;
    asset->currentCash = 5000000;
    asset->fycash = 5000000;
    main_->state().hkdUnitAsset = asset;
    platform::Get::findOrPut<OptionalLogic>([this] { return new OptionalLogic(splash_->state()); });

    // The shell hands every key to the forms through the bus.
    keyHandler_ = platform::HardwareKeyboard::instance().addHandler([](const QKeyEvent& key) {
      eventbus().fire(EventKeyBoard::copyOf(key));
      return false;
    });
    QObject::connect(overlay_, &platform::Overlay::toastShown, &context_, [this](const QString& text) { toasts_ << text; });
    window_.resize(1000, 700);
    window_.show();
  }

  void TearDown() override {
    platform::HardwareKeyboard::instance().removeHandler(keyHandler_);
    AnchoredPop::dismiss();
    delete page_;
    platform::Get::reset();
    SocketManager::getInstance().closeSocket();
    ServerEndpoints::current().marketDataApiBaseUrl.clear();
    ApiSandboxTest::TearDown();
  }

  void storeUser(int state, int algorithmState, int rqstate = 0) {
    DBManager& db = DBManager::getInstance();
    std::optional<DBUser> user = db.getUser();
    ASSERT_TRUE(user.has_value());
    user->state = state;
    user->algorithmState = algorithmState;
    user->rqstate = rqstate;
    ASSERT_TRUE(db.saveUserByDBUser(*user).has_value());
  }

  void logInSocket() {
    SocketManager::getInstance().connect();
    ASSERT_TRUE(waitUntil([] { return SocketManager::getInstance().isHeartBeatRunning(); }, 10000));
  }

  // The stock's trading rules as the sandbox gives them, made tradable now
  // whatever the hour (the sandbox answers from the clock).
  void rulesTradableNow(const StockInfo& stock, const std::function<void(Json&)>& change = {}) {
    Json rules = http_.post(base(), kRules, Json{{"id", std::to_string(stock.id)}}, envelope()).json["data"];
    rules["isTradeTime"] = 1;
    if (change) change(rules);
    fault(kRules, Json{{"code", "0"}, {"msg", "ok"}, {"data", rules}, {"sticky", true}});
  }
  sandbox_test::Envelope envelope() const {
    sandbox_test::Envelope e;
    e.token = token_;
    e.uid = testing_support::kDemoUserId;
    return e;
  }

  std::shared_ptr<StockInfo> firstStock(const StockMap& map) { return map.begin()->second; }
  std::shared_ptr<StockInfo> hkStock() { return firstStock(splash_->state().hkStockListMaps); }
  std::shared_ptr<StockInfo> usStock() { return firstStock(splash_->state().usStockListMaps); }

  template <class Page>
  Page* showForm() {
    auto* page = new Page(&window_);
    page->setGeometry(0, 0, 594, 560);
    page->show();
    page_ = page;
    return page;
  }

  // Picks `stock` as the trade screen would and waits until its rules and
  // price are in.
  void pick(OrderFormLogic& logic, const std::shared_ptr<StockInfo>& stock) {
    logic.clickStock(stock->innerCode);
    ASSERT_TRUE(waitUntil([&] {
      return logic.state().changeModel && !logic.state().tradePriceVC.text().isEmpty() && !loadingShown();
    }, 10000));
  }

  // The buy form shown, with a Hong Kong stock that trades now picked in it.
  void buyFormWithHkStock(std::shared_ptr<StockInfo>& stock, TradeNewBuyPage*& page) {
    stock = hkStock();
    rulesTradableNow(*stock);
    page = showForm<TradeNewBuyPage>();
    ASSERT_NO_FATAL_FAILURE(pick(page->logic(), stock));
  }

  // The buy form shown, with a US stock picked while the rate table is empty.
  void buyFormWithUsStockWithoutRates(TradeNewBuyPage*& page) {
    splash_->state().rateMaps = RateMap();
    const std::shared_ptr<StockInfo> stock = usStock();
    rulesTradableNow(*stock);
    page = showForm<TradeNewBuyPage>();
    ASSERT_NO_FATAL_FAILURE(pick(page->logic(), stock));
  }

  void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }

  // The dialog on top once it is a Dialog (a confirmation may open over
  // the quick-order dialog, after the submit's own requests).
  template <class Dialog>
  Dialog* openDialog() {
    waitUntil([this] { return qobject_cast<Dialog*>(overlay_->topDialog()) != nullptr; }, 5000);
    return qobject_cast<Dialog*>(overlay_->topDialog());
  }

  static void click(QWidget* parent, const char* name) {
    auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  bool toasted(const QString& text) {
    return waitUntil([&] { return toasts_.contains(text); }, 10000);
  }

  void clearFaults() { http_.postRaw(base(), QStringLiteral("__sandbox/fault/clear"), Json::object()); }

  Json lastOrder() {
    return http_.get(base(), QStringLiteral("__sandbox/socket/status")).json["trade"]["lastOrder"];
  }

  SplashLogic* splash_ = nullptr;
  MainLogic* main_ = nullptr;
  QWidget* page_ = nullptr;
  QStringList toasts_;
  platform::HardwareKeyboard::HandlerId keyHandler_ = 0;
};

TEST_F(OrderFormSandboxTest, AConfirmedLimitBuyReachesTheTradeServerExactlyAndClearsTheForm) {
  logInSocket();
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  OrderFormLogic& logic = page->logic();
  const MinChangeModel rules = *logic.state().changeModel;
  EXPECT_EQ(logic.state().tradeNumVC.text(), QString::number(rules.minValue));
  EXPECT_EQ(page->search()->lineEdit()->text(), stock->name);
  EXPECT_GT(logic.state().canBuyCount.value_or(0), 0);

  const QString quantity = QString::number(rules.handsNum * 2);
  typeInto(page->numField()->lineEdit(), quantity);
  const QString price = logic.state().tradePriceVC.text();
  int orderRefreshes = 0;
  Subscription orders = eventbus().on<EventOrderRefresh>(&context_, [&](const EventOrderRefresh&) { ++orderRefreshes; });

  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirmSecurity"))->text(), stock->name + " " + stock->code);
  EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirmPrice"))->text(), price);
  EXPECT_TRUE(confirm->findChild<QLabel*>(QStringLiteral("confirmShares"))->text().startsWith(
      AppTool::formatMoney(quantity.toLongLong())));
  click(confirm, "dialogConfirm");

  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
  const Json order = lastOrder();
  EXPECT_EQ(order["stockId"], stock->id);
  EXPECT_EQ(order["orderQty"], quantity.toLongLong());
  EXPECT_EQ(order["orderDirection"], 1);
  EXPECT_EQ(order["priceType"], 2);
  EXPECT_DOUBLE_EQ(order["orderPrice"].get<double>(), price.toDouble());
  EXPECT_EQ(order["orderType"], 5);
  EXPECT_EQ(order["tradeMode"], 1);
  EXPECT_EQ(order["userId"], testing_support::kDemoUserId);
  EXPECT_EQ(order["unitId"], testing_support::kDemoUserId);
  EXPECT_EQ(order["operatorNo"], testing_support::kDemoUserId);
  EXPECT_LT(order["msgId"].get<qint64>(), 10000000);
  // The watchlist gains the stock; the form clears but keeps its stock.
  EXPECT_EQ(lastRequest(kAddOptional)["json"]["id"], std::to_string(stock->id));
  EXPECT_TRUE(logic.state().tradeNumVC.text().isEmpty());
  EXPECT_TRUE(logic.state().tradePriceVC.text().isEmpty());
  EXPECT_EQ(logic.state().stockInfo, stock);
  // The indicator goes once the watchlist's answer is in too. Waited for: on
  // a slow machine the refreshes that the order's pushes start may show it
  // again meanwhile, for as long as they load.
  EXPECT_TRUE(waitUntil([&] { return !loadingShown(); }, 10000));
  // The server's order push refreshes the lists.
  EXPECT_TRUE(waitUntil([&] { return orderRefreshes > 0; }, 10000));
}

// A US stock while the shell's rate table lacks the USD rate: what the
// principal buys is unknown, so the form shows "--" and a buy is refused with
// a message, never counted at 1; once the rate is known the same buy goes on
// to its confirmation.
TEST_F(OrderFormSandboxTest, ABuyThatNeedsAMissingRateShowsDashesAndIsRefused) {
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithUsStockWithoutRates(page));
  OrderFormLogic& logic = page->logic();
  EXPECT_EQ(logic.state().canBuyCount, std::nullopt);
  EXPECT_TRUE(page->maximumLine()->text().contains(QStringLiteral(">--<"))) << page->maximumLine()->text().toStdString();
  EXPECT_TRUE(page->amountLine()->text().contains(QStringLiteral(">-- HKD<"))) << page->amountLine()->text().toStdString();
  const QString quantity = QString::number(logic.state().changeModel->handsNum * 2);
  typeInto(page->numField()->lineEdit(), quantity);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("缺少汇率，暂不能提交")));
  EXPECT_EQ(overlay_->dialogCount(), 0) << "no confirmation";
  // Nor does a shortcut make up a quantity.
  toasts_.clear();
  logic.switchPartIndex(0);
  ASSERT_TRUE(toasted(QStringLiteral("缺少汇率，暂不能提交")));
  EXPECT_EQ(logic.state().tradeNumVC.text(), quantity);

  RateInfo usd;
  usd.name = QStringLiteral("RATE_USD_HKD_STOCK_BUY");
  usd.value = QStringLiteral("7.8");
  splash_->state().rateMaps.putIfAbsent(usd.name, usd);
  logic.priceChanged();
  EXPECT_GT(logic.state().canBuyCount.value_or(0), 0);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  click(confirm, "dialogCancel");
  EXPECT_TRUE(lastOrder().is_null());
}

// The figures that wait for a rate follow the rate table, not the next edit:
// today's rates bring the missing one and they show; a later reply without
// it puts the dashes back. The price and quantity are not touched.
TEST_F(OrderFormSandboxTest, TheBuyFiguresFollowTheRateTableWithoutAnEdit) {
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithUsStockWithoutRates(page));
  OrderFormLogic& logic = page->logic();
  typeInto(page->numField()->lineEdit(), QString::number(logic.state().changeModel->handsNum * 2));
  const auto dashes = [page] {
    return page->maximumLine()->text().contains(QStringLiteral(">--<")) &&
           page->amountLine()->text().contains(QStringLiteral(">-- HKD<"));
  };
  ASSERT_TRUE(dashes()) << page->maximumLine()->text().toStdString();

  // The sandbox's rates hold the USD one.
  auto& today = platform::Get::put<TodayRateLogic>();
  ASSERT_TRUE(waitUntil([&] { return logic.state().canBuyCount.value_or(0) > 0; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return !page->maximumLine()->text().contains(QStringLiteral("--")); }))
      << page->maximumLine()->text().toStdString();
  EXPECT_GT(logic.state().marginAmount.value_or(0), 0);
  EXPECT_FALSE(page->amountLine()->text().contains(QStringLiteral("--"))) << page->amountLine()->text().toStdString();

  const Json lacking = Json::array({{{"name", "RATE_CNY_HKD_STOCK_BUY"}, {"value", "1.1"}}});
  fault(QStringLiteral("FinanceAppAPI/trade/queryRate"), Json{{"code", "0"}, {"msg", "ok"}, {"data", lacking}});
  today.getTodayRate();
  EXPECT_TRUE(waitUntil(dashes, 10000)) << page->maximumLine()->text().toStdString();
  EXPECT_EQ(logic.state().canBuyCount, std::nullopt);
}

// Every figure that follows a typed field shows, after each key, the value
// of the text with that key in it, never the one before it: each form typed
// into key by key on its real field. The rules are round numbers (a hand of
// 100, at most 100,000 shares, margin 30 %) and the available principal
// 601,680 HKD, so that 23 HKD buys exactly 87,200 shares.
TEST_F(OrderFormSandboxTest, EveryFigureFollowsEachKeyTypedIntoItsField) {
  UnitAssetInfo& asset = *main_->state().hkdUnitAsset;
  asset.realcash = asset.currentCash = asset.fycash = 601680;
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock, [](Json& rules) {
    rules["currency"] = "HKD";
    rules["handsnum"] = 100;
    rules["minValue"] = 100;
    rules["maxvalue"] = 100000;
    rules["marginRate"] = 0.3;
  });
  enum Form { FullBuy, FullSell, QuickBuy, QuickSell };
  // After each key: what the maximum line and the amount line hold (null:
  // not looked at).
  struct Key {
    QChar key;
    const char* maximum;
    const char* amount;
  };
  const struct {
    const char* name;
    Form form;
    bool intoPrice;  // else into the quantity
    const char* other;  // typed first into the other field
    QList<Key> keys;
  } cases[] = {
      {"buy form, price", FullBuy, true, "200",
       {{u'2', ">100,000<", ">120.00 HKD<"}, {u'3', ">87,200<", ">1,380.00 HKD<"}}},
      {"buy form, quantity", FullBuy, false, "23",
       {{u'3', ">87,200<", ">20.70 HKD<"}, {u'0', ">87,200<", ">207.00 HKD<"}, {u'0', ">87,200<", ">2,070.00 HKD<"}}},
      {"sell form, price", FullSell, true, "200", {{u'2', nullptr, ">400.000  HKD<"}, {u'3', nullptr, ">4,600.000  HKD<"}}},
      {"sell form, quantity", FullSell, false, "23",
       {{u'3', nullptr, ">69.000  HKD<"}, {u'0', nullptr, ">690.000  HKD<"}}},
      {"quick buy, price", QuickBuy, true, "200", {{u'2', nullptr, ">120.00 HKD<"}, {u'3', nullptr, ">1,380.00 HKD<"}}},
      {"quick sell, price", QuickSell, true, "200",
       {{u'2', nullptr, ">400.000  HKD<"}, {u'3', nullptr, ">4,600.000  HKD<"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    delete page_;
    page_ = nullptr;
    platform::Get::remove<TradeNewBuyLogic>();
    platform::Get::remove<TradeNewSellLogic>();
    platform::Get::remove<QuickNewBuyLogic>();
    platform::Get::remove<QuickNewSellLogic>();
    OrderFormPage* page = c.form == FullBuy    ? static_cast<OrderFormPage*>(showForm<TradeNewBuyPage>())
                          : c.form == FullSell ? static_cast<OrderFormPage*>(showForm<TradeNewSellPage>())
                          : c.form == QuickBuy ? static_cast<OrderFormPage*>(showForm<QuickNewBuyPage>())
                                               : static_cast<OrderFormPage*>(showForm<QuickNewSellPage>());
    ASSERT_NO_FATAL_FAILURE(pick(page->logic(), stock));
    QLineEdit* typed = (c.intoPrice ? page->priceField() : page->numField())->lineEdit();
    typeInto((c.intoPrice ? page->numField() : page->priceField())->lineEdit(), QString::fromLatin1(c.other));
    typeInto(typed, QString());
    QString text;
    for (const Key& key : c.keys) {
      text += key.key;
      QTest::keyClicks(typed, QString(key.key));
      ASSERT_EQ(typed->text(), text);
      if (key.maximum)
        EXPECT_TRUE(page->maximumLine()->text().contains(QString::fromUtf8(key.maximum)))
            << text.toStdString() << ": " << page->maximumLine()->text().toStdString();
      EXPECT_TRUE(page->amountLine()->text().contains(QString::fromUtf8(key.amount)))
          << text.toStdString() << ": " << page->amountLine()->text().toStdString();
    }
  }
  // "全部" of the buy form fills what the price typed last buys.
  delete page_;
  page_ = nullptr;
  platform::Get::remove<TradeNewBuyLogic>();
  auto* page = showForm<TradeNewBuyPage>();
  ASSERT_NO_FATAL_FAILURE(pick(page->logic(), stock));
  typeInto(page->priceField()->lineEdit(), QStringLiteral("23"));
  QTest::mouseClick(page->shortcuts()->choice(0), Qt::LeftButton);
  EXPECT_EQ(page->numField()->lineEdit()->text(), QStringLiteral("87,200"));
}

// The buy form's trigger price reaches its form on each key: what a submit
// would send is the text the field shows.
TEST_F(OrderFormSandboxTest, TheTriggerPriceTypedIsTheOneTheFormHolds) {
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  OrderFormLogic& logic = page->logic();
  logic.selectTradeType(OrderRules::kTrigger);
  QLineEdit* trigger = page->triggerField();
  typeInto(trigger, QString());
  QStringList heldAtEachKey;
  QObject::connect(&logic, &platform::Controller::updated, &context_,
                   [&] { heldAtEachKey << logic.ticket().triggerPriceText; });
  QTest::keyClicks(trigger, QStringLiteral("12"));
  EXPECT_EQ(heldAtEachKey, (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
  EXPECT_EQ(logic.ticket().triggerPriceText, trigger->text());
}

// A held US stock valued without the USD rate leaves the HKD record's
// available principal unknown, and with it every figure of a buy ("--"),
// even of a Hong Kong stock, which needs no rate. When the rate table is
// replaced with one that has the rate, the main shell values the position
// and the HKD record again, and the buy form's figures come back, with no
// asset reload and no edit.
TEST_F(OrderFormSandboxTest, TheHkdRecordAndTheBuyFiguresComeBackWithTheRates) {
  splash_->state().rateMaps = RateMap();
  const std::shared_ptr<StockInfo> us = usStock();
  auto held = std::make_shared<StockPositionInfo>();
  held->innerCode = us->innerCode;
  held->stockId = us->id;
  held->type = 2;
  held->openType = 1;
  held->holdCount = 100;
  held->availableCount = 100;
  held->avgPrice = 10;
  held->currentPrice = 10;
  held->hkdTotalValue = 7800;
  held->marginRate = 0.3;
  main_->state().positionList.add(held);
  UnitAssetInfo& asset = *main_->state().hkdUnitAsset;
  asset.realcash = 1000000;
  main_->calculationStockInitYK();
  ASSERT_TRUE(std::isnan(asset.fycash)) << asset.fycash;

  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  OrderFormLogic& logic = page->logic();
  EXPECT_TRUE(page->maximumLine()->text().contains(QStringLiteral(">--<"))) << page->maximumLine()->text().toStdString();
  EXPECT_TRUE(page->amountLine()->text().contains(QStringLiteral(">-- HKD<"))) << page->amountLine()->text().toStdString();

  // Today's rates: the sandbox's table, which has the USD rates.
  platform::Get::put<TodayRateLogic>();
  ASSERT_TRUE(waitUntil([&] { return std::isfinite(asset.fycash); }, 10000)) << asset.fycash;
  EXPECT_GT(asset.fycash, 0);
  EXPECT_TRUE(std::isfinite(held->baseTotalValue));
  EXPECT_TRUE(waitUntil([&] { return !page->maximumLine()->text().contains(QStringLiteral("--")); }))
      << page->maximumLine()->text().toStdString();
  EXPECT_GT(logic.state().canBuyCount.value_or(0), 0);
  EXPECT_FALSE(page->amountLine()->text().contains(QStringLiteral("--"))) << page->amountLine()->text().toStdString();
}

// The house says whether a stock trades now; a form asked when the stock was
// picked. Opened in a break, the form must take an order once the market
// opens, and opened in session, refuse one after the close, without the
// stock being picked again. Each press still sends one order at most.
TEST_F(OrderFormSandboxTest, EachSubmitChecksTheTradingTimeTheHouseGivesNow) {
  logInSocket();
  const std::shared_ptr<StockInfo> stock = hkStock();
  const auto houseSays = [&](int isTradeTime) {
    clearFaults();
    rulesTradableNow(*stock, [isTradeTime](Json& rules) { rules["isTradeTime"] = isTradeTime; });
  };
  const auto orders = [&] {
    const Json types = http_.get(base(), QStringLiteral("__sandbox/socket/status")).json["trade"]["types"];
    return types.value("12", 0);
  };
  // The lunch break.
  houseSays(0);
  auto* page = showForm<TradeNewBuyPage>();
  OrderFormLogic& logic = page->logic();
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));
  const QString quantity = QString::number(logic.state().changeModel->handsNum * 2);
  typeInto(page->numField()->lineEdit(), quantity);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("当前时间段不可交易")));
  EXPECT_TRUE(waitUntil([&] { return logic.submission() == nullptr; }));
  EXPECT_EQ(overlay_->dialogCount(), 0);

  // 13:00: the market opens; the same form, the same stock.
  houseSays(1);
  toasts_.clear();
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_FALSE(toasts_.contains(QStringLiteral("当前时间段不可交易")));
  click(confirm, "dialogConfirm");
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
  EXPECT_EQ(orders(), 1);
  EXPECT_TRUE(waitUntil([&] { return logic.submission() == nullptr; }));

  // The close: the form still holds "trading" from the last answer.
  houseSays(0);
  toasts_.clear();
  typeInto(page->priceField()->lineEdit(), QStringLiteral("10"));
  typeInto(page->numField()->lineEdit(), quantity);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("当前时间段不可交易")));
  EXPECT_TRUE(waitUntil([&] { return logic.submission() == nullptr; }));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_EQ(orders(), 1);
}

// A large order's margin line wraps in the order area's width: in either
// language its second line gets its height, no sibling covers it and the
// form's box scrolls far enough to show all of it.
TEST_F(OrderFormSandboxTest, ALongMarginLineIsShownWholeInEitherLanguage) {
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  // The order area's box at the smallest window, under the side switch.
  page->setGeometry(0, 0, 590, 440);
  OrderFormLogic& logic = page->logic();
  typeInto(page->numField()->lineEdit(), QString::number(logic.state().changeModel->handsNum * 100000));
  ASSERT_TRUE(waitUntil([&] { return logic.state().marginAmount.value_or(0) >= 1e7; }))
      << logic.state().marginAmount.value_or(0);
  QLabel* amount = page->amountLine();
  QWidget* form = amount->parentWidget();
  for (const char* locale : {"zh_CN", "en_US"}) {
    SCOPED_TRACE(locale);
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    const QString ratio = translate(QStringLiteral("保证金比例"));
    ASSERT_TRUE(waitUntil([&] { return amount->text().contains(ratio.toHtmlEscaped()); }))
        << amount->text().toStdString();
    const int needed = amount->heightForWidth(amount->width());
    // Wrapped: more than one line is asked for.
    EXPECT_GT(needed, amount->fontMetrics().height() * 3 / 2) << amount->width();
    waitUntil([&] { return amount->height() >= needed; }, 2000);
    EXPECT_GE(amount->height(), needed) << "width " << amount->width();
    EXPECT_TRUE(form->rect().contains(amount->geometry())) << form->height();
    for (QWidget* sibling : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (sibling == amount || !sibling->isVisible()) continue;
      EXPECT_FALSE(sibling->geometry().intersects(amount->geometry())) << sibling->objectName().toStdString();
    }
    EXPECT_TRUE(testing_support::scrollsIntoSight(amount));
  }
}

TEST_F(OrderFormSandboxTest, TheOrderSentIsTheOneConfirmedAndTheFormTakesNoOtherUntilItIsAnswered) {
  logInSocket();
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock);
  auto* page = showForm<TradeNewBuyPage>();
  OrderFormLogic& logic = page->logic();
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));
  const qint64 quantity = logic.state().changeModel->handsNum * 2;
  typeInto(page->numField()->lineEdit(), QString::number(quantity));
  const QString last = logic.state().tradePriceVC.text();
  logic.pricePlusOrReduce(true);
  const QString confirmed = logic.state().tradePriceVC.text();
  ASSERT_NE(confirmed, last);

  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  const OrderSubmission* submission = logic.submission();
  ASSERT_NE(submission, nullptr);
  // A margin-rate push reloads the rules under the open confirmation, which
  // puts the last price and the least quantity back into the form.
  eventbus().fire(EventPositionRefreshRate{});
  ASSERT_TRUE(waitUntil([&] { return logic.state().tradePriceVC.text() == last; }, 10000));

  click(confirm, "dialogConfirm");
  // Awaiting the reply: a second submit starts nothing.
  logic.submit();
  EXPECT_EQ(logic.submission(), submission);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
  const Json order = lastOrder();
  EXPECT_DOUBLE_EQ(order["orderPrice"].get<double>(), confirmed.toDouble());
  EXPECT_EQ(order["orderQty"], quantity);
  EXPECT_TRUE(waitUntil([&] { return logic.submission() == nullptr; }));
  EXPECT_EQ(toasts_.count(QStringLiteral("委托请求成功")), 1);
}

TEST_F(OrderFormSandboxTest, InEnglishTheConfirmationSpacesTheSharesFromTheirNumber) {
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  OrderFormLogic& logic = page->logic();
  const qint64 quantity = logic.state().changeModel->handsNum * 2;
  typeInto(page->numField()->lineEdit(), QString::number(quantity));
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirmShares"))->text(),
            AppTool::formatMoney(quantity) + QStringLiteral(" shares"));
  click(confirm, "dialogCancel");
}

TEST_F(OrderFormSandboxTest, ASellIsRefusedByEachOfItsRules) {
  logInSocket();
  auto* page = showForm<TradeNewSellPage>();
  OrderFormLogic& logic = page->logic();
  // No stock yet.
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("请选择股票")));

  // A stock without a position: nothing to sell.
  const std::shared_ptr<StockInfo> stock = usStock();
  rulesTradableNow(*stock, [](Json& rules) { rules["kynum"] = 0; });
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));
  EXPECT_EQ(logic.state().availableCount, 0);
  EXPECT_TRUE(page->maximumLine()->text().contains(QStringLiteral(">0<")));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("最高可卖0股")));

  // A price of 0 is refused before anything else about the quantity.
  typeInto(page->priceField()->lineEdit(), QStringLiteral("0"));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("交易价格不能为0")));
  EXPECT_EQ(overlay_->dialogCount(), 0);

  // Closed market.
  clearFaults();
  rulesTradableNow(*stock, [](Json& rules) { rules["isTradeTime"] = 0; });
  logic.getMinChange();
  ASSERT_TRUE(waitUntil([&] { return logic.state().changeModel && logic.state().changeModel->isTradeTime == 0; }));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("当前时间段不可交易")));
  EXPECT_TRUE(lastOrder().is_null());
}

TEST_F(OrderFormSandboxTest, WithoutLendingPermissionOnlyTheHoldingIsSellable) {
  // The shell's position cache holds 6,600 shares; nothing reloads it here.
  const std::shared_ptr<StockInfo> stock = usStock();
  rulesTradableNow(*stock, [](Json& rules) { rules["kynum"] = 50000; });
  auto held = std::make_shared<StockPositionInfo>();
  held->innerCode = stock->innerCode;
  held->stockId = stock->id;
  held->availableCount = 6600;
  main_->state().positionList.add(held);
  auto* page = showForm<TradeNewSellPage>();
  OrderFormLogic& logic = page->logic();
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));
  EXPECT_EQ(logic.state().availableCount, 6600);
  EXPECT_TRUE(page->maximumLine()->text().contains(QStringLiteral(">6,600<")));
  EXPECT_FALSE(page->maximumLine()->text().contains(QStringLiteral("融券")));

  // More than is held is refused with the holding, and "全部" takes the holding.
  typeInto(page->priceField()->lineEdit(), QStringLiteral("1"));
  typeInto(page->numField()->lineEdit(), QStringLiteral("6700"));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("最高可卖6600股")));
  logic.switchPartIndex(0);
  EXPECT_EQ(logic.state().tradeNumVC.text(), QStringLiteral("6,600"));

  // With the position closed there is nothing to sell, quota or not.
  held->availableCount = 0;
  eventbus().fire(EventPositionRefreshOver{});
  ASSERT_TRUE(waitUntil([&] { return logic.state().availableCount == 0; }));
  EXPECT_TRUE(page->maximumLine()->text().contains(QStringLiteral(">0<")));
}

TEST_F(OrderFormSandboxTest, AnOffStepPriceIsRefusedAndTheStepperOffersOnlyPricesOnTheStep) {
  logInSocket();
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  OrderFormLogic& logic = page->logic();
  ASSERT_EQ(logic.state().digitInt, 3);

  // Hong Kong prices from 10 to 20 go by 0.02.
  QLineEdit* price = page->priceField()->lineEdit();
  typeInto(price, QStringLiteral("10.01"));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("价格需为0.02的整数倍")));
  EXPECT_EQ(overlay_->dialogCount(), 0);

  // From 10.000, the last price of the 0.01 band, one step up is 10.020.
  // The keys reach the form through the bus, a turn of the loop later.
  typeInto(price, QStringLiteral("10"));
  QTest::keyClick(price, Qt::Key_Up);
  EXPECT_TRUE(waitUntil([&] { return price->text() == QStringLiteral("10.020"); }, 2000)) << price->text().toStdString();
  QTest::keyClick(price, Qt::Key_Down);
  EXPECT_TRUE(waitUntil([&] { return price->text() == QStringLiteral("10.000"); }, 2000)) << price->text().toStdString();
  QTest::keyClick(price, Qt::Key_Down);
  EXPECT_TRUE(waitUntil([&] { return price->text() == QStringLiteral("9.990"); }, 2000)) << price->text().toStdString();
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("confirmPrice"))->text(), QStringLiteral("9.990"));
  click(confirm, "dialogCancel");
  EXPECT_TRUE(lastOrder().is_null());
}

TEST_F(OrderFormSandboxTest, ATwapBuyIsPostedWithItsWindowAfterItsConfirmation) {
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock);
  auto* page = showForm<TradeNewBuyPage>();
  OrderFormLogic& logic = page->logic();
  // Tomorrow at nine: the window lies ahead for the sandbox's clock too.
  const QDate tomorrow = QDate::currentDate().addDays(1);
  logic.setClock([tomorrow] { return QDateTime(tomorrow, QTime(9, 0)); });
  ASSERT_TRUE(logic.state().algorithmOn);
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));

  // The kind is picked from its list.
  QTest::mouseClick(page->typeRow()->box(), Qt::LeftButton);
  ASSERT_NE(AnchoredPop::current(), nullptr);
  auto* list = qobject_cast<AlgoSelectPop*>(AnchoredPop::current()->content());
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  EXPECT_EQ(logic.state().typeIndex, 1);
  EXPECT_TRUE(page->windowRow()->isVisible());
  logic.setWindowTime(0, QTime(10, 0));
  logic.setWindowTime(1, QTime(10, 10));
  const QString quantity = QString::number(logic.state().changeModel->handsNum);
  typeInto(page->numField()->lineEdit(), quantity);

  int refreshes = 0;
  Subscription algos = eventbus().on<EventAlgoListRefresh>(&context_, [&](const EventAlgoListRefresh&) { ++refreshes; });
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<AlgoOrderDialog>();
  ASSERT_NE(confirm, nullptr);
  click(confirm, "dialogConfirm");
  ASSERT_TRUE(toasted(QStringLiteral("算法单提交成功！"))) << toasts_.join('|').toStdString();
  const Json body = lastRequest(kAlgoTrade)["json"];
  const QString day = tomorrow.toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(body["algoType"], 1);
  EXPECT_EQ(body["name"], std::to_string(stock->id));
  EXPECT_EQ(body["startTime"], (day + " 10:00").toStdString());
  EXPECT_EQ(body["endTime"], (day + " 10:10").toStdString());
  EXPECT_EQ(body["priceType"], 1);
  EXPECT_EQ(body["num"], quantity.toStdString());
  EXPECT_EQ(body["tradeType"], 1);
  EXPECT_TRUE(body["trigger"].is_null());
  EXPECT_TRUE(body["triggerPrice"].is_null());
  EXPECT_TRUE(waitUntil([&] { return refreshes == 1; }));
  EXPECT_EQ(logic.state().typeIndex, 1);  // the kind stays
}

TEST_F(OrderFormSandboxTest, TheWindowsTimesComeFromTheSharedTimePickerWithItsHourAndMinuteLabels) {
  auto* page = showForm<TradeNewBuyPage>();
  OrderFormLogic& logic = page->logic();
  const QDate today = QDate::currentDate();
  logic.setClock([today] { return QDateTime(today, QTime(9, 0)); });
  logic.selectTradeType(1);
  ASSERT_TRUE(page->windowRow()->isVisible());

  for (const int which : {0, 1}) {
    QTest::mouseClick(which == 0 ? page->windowRow()->startBox() : page->windowRow()->endBox(), Qt::LeftButton);
    auto* picker = qobject_cast<platform::TimePicker*>(overlay_->topDialog());
    ASSERT_NE(picker, nullptr);
    const auto labelled = [picker](const char* name) {
      auto* label = picker->findChild<QLabel*>(QString::fromLatin1(name));
      return label && label->isVisible() ? label->text() : QString();
    };
    EXPECT_EQ(labelled("timePickerHour"), QStringLiteral("小时"));
    EXPECT_EQ(labelled("timePickerMinute"), QStringLiteral("分钟"));
    auto* edit = picker->findChild<QTimeEdit*>(QStringLiteral("timePickerEdit"));
    ASSERT_NE(edit, nullptr);
    // It opens on the window's time and steps by the arrow keys.
    EXPECT_EQ(edit->time(), AlgoTool::parse(which == 0 ? logic.state().startTime : logic.state().endTime).time());
    edit->setFocus();
    edit->setCurrentSection(QDateTimeEdit::HourSection);
    const int hour = which == 0 ? 10 : 11;
    for (int i = 0; i < 24 && edit->time().hour() != hour; ++i)
      QTest::keyClick(edit, edit->time().hour() < hour ? Qt::Key_Up : Qt::Key_Down);
    edit->setCurrentSection(QDateTimeEdit::MinuteSection);
    for (int i = 0; i < 60 && edit->time().minute() != 5; ++i)
      QTest::keyClick(edit, edit->time().minute() < 5 ? Qt::Key_Up : Qt::Key_Down);
    click(picker, "timePickerConfirm");
    EXPECT_EQ(overlay_->dialogCount(), 0);
  }
  const QString day = today.toString(QStringLiteral("yyyy-MM-dd "));
  EXPECT_EQ(logic.state().startTime, day + "10:05");
  EXPECT_EQ(logic.state().endTime, day + "11:05");
  EXPECT_EQ(page->windowRow()->startBox()->text(), QStringLiteral("10:05"));
  EXPECT_EQ(page->windowRow()->endBox()->text(), QStringLiteral("11:05"));
}

TEST_F(OrderFormSandboxTest, AnAlgorithmicSellPassesTheSameWindowAndTriggerChecksAsABuy) {
  // A user who may sell short: the lending quota is what there is to sell.
  storeUser(/*state=*/1, /*algorithmState=*/1, /*rqstate=*/1);
  const std::shared_ptr<StockInfo> stock = usStock();
  rulesTradableNow(*stock, [](Json& rules) { rules["kynum"] = 100000; });
  auto* page = showForm<TradeNewSellPage>();
  OrderFormLogic& logic = page->logic();
  logic.setClock([] { return QDateTime(QDate::currentDate(), QTime(9, 0)); });
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));
  ASSERT_GT(logic.state().availableCount, 0);
  logic.selectTradeType(3);
  logic.state().triggerPriceVC.clear();
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("请输入触发价")));
  logic.selectTradeType(1);
  logic.setWindowTime(0, QTime(10, 0));
  logic.setWindowTime(1, QTime(15, 56));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("结束时间最迟为收盘前5分钟！")));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_TRUE(lastRequest(kAlgoTrade).is_null() || lastRequest(kAlgoTrade)["json"].is_null());
}

TEST_F(OrderFormSandboxTest, TabWalksTheFormAppliesTheShortcutsAndTheLastOneSubmits) {
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  OrderFormLogic& logic = page->logic();
  const qint64 maximum = logic.state().canBuyCount.value_or(0);
  const qint64 hand = logic.state().changeModel->handsNum;
  ASSERT_GT(maximum, 0);
  const OrderFormState& s = logic.state();

  page->search()->lineEdit()->setFocus();
  const auto tab = [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testing_support::spin(30);
  };
  tab();
  EXPECT_TRUE(s.priceFocusNode.hasFocus());
  // Up steps the price by its step.
  const double before = s.tradePriceVC.text().toDouble();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  testing_support::spin(30);
  EXPECT_GT(s.tradePriceVC.text().toDouble(), before);
  tab();
  EXPECT_TRUE(s.numFocusNode.hasFocus());
  tab();
  EXPECT_TRUE(s.partFocusNodes[0].hasFocus());
  EXPECT_EQ(s.partIndex, 0);
  tab();
  tab();
  tab();
  EXPECT_EQ(s.partIndex, 3);
  EXPECT_EQ(s.tradeNumVC.text(), AppTool::formatMoney(OrderRules::partOf(s.canBuyCount.value_or(0), 3, hand)));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  tab();  // the fifth after the quantity submits
  EXPECT_NE(openDialog<TradeConfirm>(), nullptr);
}

TEST_F(OrderFormSandboxTest, TheQuickFormsKeyboardChainRunsOnAfterEnterPicksAStock) {
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock);
  QuickNewTradePage* dialog = QuickNewTradePage::open();
  ASSERT_NE(dialog, nullptr);
  auto* form = qobject_cast<OrderFormPage*>(dialog->page(0));
  ASSERT_NE(form, nullptr);
  OrderFormLogic& logic = form->logic();
  const OrderFormState& s = logic.state();
  const auto key = [&](Qt::Key k) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : static_cast<QWidget*>(form), k);
    testing_support::spin(30);
  };
  const auto focused = [] { return QApplication::focusWidget(); };

  QLineEdit* search = form->search()->lineEdit();
  QTest::mouseClick(search, Qt::LeftButton);
  QTest::keyClicks(search, stock->code);
  ASSERT_FALSE(s.searchList.isEmpty());
  const std::shared_ptr<StockInfo> first = s.searchList.first();
  key(Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return s.changeModel && !s.tradePriceVC.text().isEmpty() && !loadingShown(); }, 10000));
  EXPECT_EQ(s.stockInfo->innerCode, first->innerCode);
  EXPECT_EQ(search->text(), first->name);
  // Enter gave the focus to the form; Tab goes on from the stock field to
  // the price, without opening the hits again.
  EXPECT_TRUE(s.rootFocusNode.hasFocus());
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), form->priceField()->lineEdit());
  EXPECT_TRUE(s.priceFocusNode.hasFocus());
  EXPECT_FALSE(form->search()->popup() && form->search()->popup()->isVisible());
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), form->numField()->lineEdit());
  for (int part = 0; part < 4; ++part) {
    key(Qt::Key_Tab);
    EXPECT_TRUE(s.partFocusNodes[part].hasFocus()) << part;
    EXPECT_EQ(s.partIndex, part);
  }
  ASSERT_GT(s.canBuyCount.value_or(0), 0);
  key(Qt::Key_Tab);  // past "1/4": submits, the form keeps the focus
  EXPECT_NE(openDialog<TradeConfirm>(), nullptr);
}

TEST_F(OrderFormSandboxTest, WithoutATradeConnectionTheOrderFailsAtOnceAndTheIndicatorGoes) {
  SocketManager::getInstance().closeSocket();
  std::shared_ptr<StockInfo> stock;
  TradeNewBuyPage* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(buyFormWithHkStock(stock, page));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  // A second click while the confirmation is up opens nothing more.
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  testing_support::spin(100);
  EXPECT_EQ(overlay_->dialogCount(), 1);
  click(confirm, "dialogConfirm");
  ASSERT_TRUE(toasted(QStringLiteral("服务请求失败（网络异常）")));
  EXPECT_TRUE(waitUntil([&] { return !loadingShown(); }, 5000));
  // The input stays for another try.
  EXPECT_FALSE(page->logic().state().tradePriceVC.text().isEmpty());
}

TEST_F(OrderFormSandboxTest, AFrozenAccountSubmitsNothingFromTheQuickFormEither) {
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock);
  QuickNewTradePage* dialog = QuickNewTradePage::open(stock);
  ASSERT_NE(dialog, nullptr);
  auto& logic = platform::Get::find<QuickNewBuyLogic>();
  ASSERT_TRUE(waitUntil([&] { return logic.state().changeModel && !loadingShown(); }, 10000));
  storeUser(/*state=*/2, /*algorithmState=*/1);
  QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("orderSubmit")), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("当前状态不能操作此功能！")));
  EXPECT_EQ(overlay_->dialogCount(), 1);  // the quick dialog alone
}

TEST_F(OrderFormSandboxTest, AReplyForAStockTheFormHasLeftIsDropped) {
  const std::shared_ptr<StockInfo> first = usStock();
  const std::shared_ptr<StockInfo> second = hkStock();
  auto* page = showForm<TradeNewBuyPage>();
  OrderFormLogic& logic = page->logic();
  // The first stock's rules come back late, after the second's.
  fault(kRules, Json{{"delayMs", 600}});
  logic.clickStock(first->innerCode);
  testing_support::spin(50);
  logic.clickStock(second->innerCode);
  ASSERT_TRUE(waitUntil([&] { return logic.state().changeModel.has_value(); }, 10000));
  testing_support::spin(900);
  EXPECT_EQ(logic.state().stockInfo, second);
  EXPECT_EQ(logic.state().currency, QStringLiteral("HKD"));
  EXPECT_EQ(page->search()->lineEdit()->text(), second->name);
}

TEST_F(OrderFormSandboxTest, TheQuickDialogOpenedWithAStockLoadsItOnBothSidesAndRemovesItsControllersOnClose) {
  const std::shared_ptr<StockInfo> stock = hkStock();
  QuickNewTradePage* dialog = QuickNewTradePage::open(stock);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(600, 491));
  auto& buy = platform::Get::find<QuickNewBuyLogic>();
  ASSERT_TRUE(waitUntil([&] { return buy.state().changeModel && !loadingShown(); }, 10000));
  EXPECT_EQ(buy.state().stockCodeVC.text(), stock->name);
  EXPECT_EQ(buy.state().accountNo, QString::fromLatin1(testing_support::kDemoAccount));
  EXPECT_FALSE(platform::Get::isRegistered<QuickNewSellLogic>());

  ButtonSwitchPage* sides = dialog->sideSwitch();
  QTest::mouseClick(sides, Qt::LeftButton, {}, sides->itemRect(1).center());
  auto& sell = platform::Get::find<QuickNewSellLogic>();
  ASSERT_TRUE(waitUntil([&] { return sell.state().changeModel && !loadingShown(); }, 10000));
  EXPECT_EQ(sell.state().stockInfo, stock);

  // The close icon: the dialog and its three controllers go.
  auto* head = dialog->findChild<MyAlertHeadPage*>();
  ASSERT_NE(head, nullptr);
  QList<QAbstractButton*> buttons = head->findChildren<QAbstractButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  QTest::mouseClick(buttons.last(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(platform::Get::isRegistered<QuickNewTradeLogic>());
  EXPECT_FALSE(platform::Get::isRegistered<QuickNewBuyLogic>());
  EXPECT_FALSE(platform::Get::isRegistered<QuickNewSellLogic>());

  // Opened without a stock (the main window's order action), no stock.
  QuickNewTradePage::open();
  EXPECT_EQ(platform::Get::find<QuickNewBuyLogic>().state().stockInfo, nullptr);
}

TEST_F(OrderFormSandboxTest, InEnglishEveryLabelOfTheQuickFormsFitsItsBox) {
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  QuickNewTradePage* dialog = QuickNewTradePage::open(hkStock());
  ASSERT_NE(dialog, nullptr);
  for (const int side : {0, 1}) {
    QWidget* form = dialog->page(side);
    ButtonSwitchPage* sides = dialog->sideSwitch();
    QTest::mouseClick(sides, Qt::LeftButton, {}, sides->itemRect(side).center());
    ASSERT_TRUE(waitUntil([&] { return form->isVisible() && !loadingShown(); }, 10000));
    const QList<OrderRow::Label*> labels = form->findChildren<OrderRow::Label*>();
    ASSERT_GE(labels.size(), 5);
    bool shrunk = false;
    for (OrderRow::Label* label : labels) {
      if (!label->isVisible()) continue;
      QFont drawn = label->font();
      drawn.setPixelSize(label->textPixelSize());
      EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(label->text()), label->contentsRect().width())
          << label->text().toStdString() << " on side " << side;
      EXPECT_LE(label->width(), OrderRow::kLabelWidth) << label->text().toStdString();
      shrunk = shrunk || label->textPixelSize() < 14;
    }
    EXPECT_TRUE(shrunk) << "\"Trading account\" is drawn smaller on side " << side;
  }
}

TEST_F(OrderFormSandboxTest, TheStockPagesOrderButtonOpensTheQuickDialogOnItsStockUnlessTheAccountIsFrozen) {
  logInSocket();
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock);
  auto* stockPage = new StockPage(&window_);
  page_ = stockPage;
  stockPage->resize(1000, 700);
  stockPage->show();
  stockPage->logic().state().stockInfo = stock;
  auto* order = stockPage->findChild<QWidget*>(QStringLiteral("stockOrderButton"));
  ASSERT_NE(order, nullptr);

  storeUser(/*state=*/2, /*algorithmState=*/1);
  QTest::mouseClick(order, Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("当前状态不能操作此功能！")));
  EXPECT_EQ(overlay_->dialogCount(), 0);

  storeUser(/*state=*/1, /*algorithmState=*/1);
  QTest::mouseClick(order, Qt::LeftButton);
  auto* dialog = openDialog<QuickNewTradePage>();
  ASSERT_NE(dialog, nullptr);
  auto& buy = platform::Get::find<QuickNewBuyLogic>();
  EXPECT_EQ(buy.state().stockInfo, stock);
  ASSERT_TRUE(waitUntil([&] { return buy.state().changeModel && !loadingShown(); }, 10000));
  EXPECT_EQ(buy.state().stockCodeVC.text(), stock->name);

  // A quick buy of two lots from there reaches the trade server.
  auto* form = qobject_cast<OrderFormPage*>(dialog->page(0));
  ASSERT_NE(form, nullptr);
  const QString quantity = QString::number(buy.state().changeModel->handsNum * 2);
  typeInto(form->numField()->lineEdit(), quantity);
  const QString price = buy.state().tradePriceVC.text();
  ASSERT_GT(buy.state().marginRatio, 0);
  EXPECT_FALSE(form->amountLine()->text().contains(QStringLiteral(">0%<")));
  QTest::mouseClick(form->submitButton(), Qt::LeftButton);
  auto* confirm = openDialog<TradeConfirm>();
  ASSERT_NE(confirm, nullptr);
  click(confirm, "dialogConfirm");
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功")));
  const Json sent = lastOrder();
  EXPECT_EQ(sent["stockId"], stock->id);
  EXPECT_EQ(sent["orderQty"], quantity.toLongLong());
  EXPECT_EQ(sent["orderDirection"], 1);
  EXPECT_DOUBLE_EQ(sent["orderPrice"].get<double>(), price.toDouble());
  // The dialog stays, on its stock, with its order fields cleared; its
  // maximum and margin ratio are gone until the stock's rules come again.
  EXPECT_EQ(overlay_->topDialog(), dialog);
  EXPECT_EQ(buy.state().stockInfo, stock);
  EXPECT_TRUE(buy.state().tradeNumVC.text().isEmpty());
  EXPECT_EQ(buy.state().canBuyCount, 0);
  EXPECT_TRUE(form->amountLine()->text().contains(QStringLiteral(">0%<"))) << form->amountLine()->text().toStdString();
}

TEST_F(OrderFormSandboxTest, TheOrderEntryBoxOpensAgainOnTheSideItHad) {
  auto* box = new TradeNewPage(&window_);
  box->show();
  ButtonSwitchPage* sides = box->sideSwitch();
  QTest::mouseClick(sides, Qt::LeftButton, {}, sides->itemRect(1).center());
  EXPECT_EQ(platform::Get::find<TradeNewLogic>().index(), 1);
  delete box;
  auto* again = new TradeNewPage(&window_);
  page_ = again;
  eventbus().fire(EventTradeTypeRefresh{});
  testing_support::spin(50);
  EXPECT_EQ(again->sideSwitch()->selected(), 1);
  EXPECT_TRUE(qobject_cast<TradeNewSellPage*>(again->pager()->currentWidget()) != nullptr);
}

// The sandbox sends an algorithmic order's child orders by its own clock,
// while the form checks a window against the trading day in local time. Both
// processes run in a fixed-offset zone where it is now just past 11:00, so
// that a window which has begun for the sandbox is one the form accepts,
// whatever the hour the suite runs at.
class AlgoOrdersFromTheFormTest : public OrderFormSandboxTest {
 protected:
  AlgoOrdersFromTheFormTest() : hadZone_(qEnvironmentVariableIsSet("TZ")), savedZone_(qgetenv("TZ")) {
    const qint64 utcMinute = QDateTime::currentSecsSinceEpoch() / 60 % (24 * 60);
    qint64 offset = (11 * 60 - utcMinute + 24 * 60) % (24 * 60);
    if (offset >= 12 * 60) offset -= 24 * 60;
    // POSIX counts zones west of Greenwich as positive.
    const qint64 west = -offset;
    const QString zone = QStringLiteral("HCT%1%2:%3")
                             .arg(west < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(west) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(west) % 60, 2, 10, QLatin1Char('0'));
    qputenv("TZ", zone.toLatin1());
    tzset();
  }
  ~AlgoOrdersFromTheFormTest() override {
    if (hadZone_)
      qputenv("TZ", savedZone_);
    else
      qunsetenv("TZ");
    tzset();
  }

  // Picks the order kind `index` of the form's list by a click.
  void pickKind(TradeNewBuyPage* page, int index) {
    QTest::mouseClick(page->typeRow()->box(), Qt::LeftButton);
    ASSERT_NE(AnchoredPop::current(), nullptr);
    auto* list = qobject_cast<AlgoSelectPop*>(AnchoredPop::current()->content());
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
    ASSERT_EQ(page->logic().state().typeIndex, index);
  }
  // Submits the form and confirms; true once the sandbox took the order.
  bool submitAndConfirm(TradeNewBuyPage* page) {
    const qsizetype before = toasts_.count(QStringLiteral("算法单提交成功！"));
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    auto* confirm = openDialog<AlgoOrderDialog>();
    if (!confirm) return false;
    click(confirm, "dialogConfirm");
    return waitUntil([&] { return toasts_.count(QStringLiteral("算法单提交成功！")) > before; }, 10000);
  }

  bool hadZone_;
  QByteArray savedZone_;
};

TEST_F(AlgoOrdersFromTheFormTest, ATwapAndATriggerOrderFromTheBuyFormShowInTheListAndLeadToTheirChildOrders) {
  ASSERT_EQ(QTime::currentTime().hour(), 11);
  auto& trade = platform::Get::put<TradeLogic>();
  const std::shared_ptr<StockInfo> stock = hkStock();
  rulesTradableNow(*stock);
  auto* page = showForm<TradeNewBuyPage>();
  OrderFormLogic& logic = page->logic();
  // The window starts at the whole minute that began a minute or more ago,
  // so it has begun for the sandbox. The form's "now" stands still a minute
  // before that start, so the window stays ahead for the form's checks
  // however long the test takes (a clock running behind the real one caught
  // up with it when the test began in the last seconds of a minute).
  const QTime lastMinute = QTime::currentTime().addSecs(-60);
  const QTime start(lastMinute.hour(), lastMinute.minute());
  const QDateTime formNow = QDateTime(QDate::currentDate(), start).addSecs(-60);
  logic.setClock([formNow] { return formNow; });
  ASSERT_NO_FATAL_FAILURE(pick(logic, stock));
  const QString price = logic.state().tradePriceVC.text();
  const QString quantity = QString::number(logic.state().changeModel->handsNum);
  const auto fill = [&] {
    logic.setWindowTime(0, start);
    logic.setWindowTime(1, start.addSecs(30 * 60));
    typeInto(page->priceField()->lineEdit(), price);
    typeInto(page->numField()->lineEdit(), quantity);
  };

  ASSERT_NO_FATAL_FAILURE(pickKind(page, 1));
  fill();
  ASSERT_TRUE(submitAndConfirm(page)) << toasts_.join('|').toStdString();
  ASSERT_NO_FATAL_FAILURE(pickKind(page, 3));
  fill();
  typeInto(page->triggerField(), QStringLiteral("0.01"));  // above it at once
  ASSERT_TRUE(submitAndConfirm(page)) << toasts_.join('|').toStdString();
  EXPECT_EQ(lastRequest(kAlgoTrade)["json"]["trigger"], ">");
  EXPECT_EQ(lastRequest(kAlgoTrade)["json"]["triggerPrice"], "0.01");

  // Both show in the list, newest first, each with its one lot sent.
  TradeAlgorithmPage algos;
  algos.resize(1200, 400);
  algos.show();
  const TradeAlgorithmState& listed = algos.logic().state();
  ASSERT_TRUE(waitUntil([&] { return algos.model()->rowCount() == 2; }, 10000));
  EXPECT_EQ(algos.model()->index(0, TradeAlgorithmModel::Algo).data().toString(), QStringLiteral("Trigger"));
  EXPECT_EQ(algos.model()->index(1, TradeAlgorithmModel::Algo).data().toString(), QStringLiteral("TWAP"));
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(listed.algoList[row]->code.value_or(QString()), stock->code) << row;
    EXPECT_EQ(listed.algoList[row]->status.value_or(QString()), QStringLiteral("3")) << row;  // ended: one lot, all sent
  }
  const qint64 triggerId = *listed.algoList[0]->id;

  // The day's orders hold a child of each.
  TradeOrderListPage orders;
  orders.resize(1200, 400);
  orders.show();
  const TradeOrderListState& shown = platform::Get::find<TradeOrderListLogic>().state();
  const auto children = [&] {
    int count = 0;
    for (const auto& order : shown.orderList) count += order->typeStr == QStringLiteral("算法子单") ? 1 : 0;
    return count;
  };
  ASSERT_TRUE(waitUntil([&] { return children() == 2; }, 10000));

  // The trigger order's "委托" leads to the orders tab with its child alone.
  const QRect at = algos.actionRect(0, TradeAlgorithmModel::Action::Orders);
  ASSERT_FALSE(at.isEmpty());
  QTest::mouseClick(algos.table()->viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_TRUE(waitUntil([&] { return trade.state().listSelectedType() == TradeState::kOrdersTab; }));
  ASSERT_TRUE(waitUntil([&] { return shown.orderList.size() == 1; }, 10000));
  EXPECT_EQ(lastRequest(QStringLiteral("FinanceAppAPI/stock/queryStockOrder"))["json"]["algoId"], triggerId);
  EXPECT_EQ(shown.orderList[0]->typeStr, QStringLiteral("算法子单"));
  EXPECT_EQ(shown.orderList[0]->stockId, stock->id);
}

}  // namespace
