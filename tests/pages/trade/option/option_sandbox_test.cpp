// The option forms against the sandbox on 127.0.0.1, as a client goes
// through them: an enquiry sent from the form, quoted by the desk, an open
// order placed from a quote and changed, the position it becomes exercised
// in part and the exercise changed; each request carries exactly the
// fields the forms set. A rate the dialogs' own rate reply lacks is unknown
// to them, whatever the table held before.
#include <QListView>

#include "common/tool/decimal_format.h"
#include "pages/trade/option/build_modify/build_modify_page.h"
#include "pages/trade/option/build_store/build_store_page.h"
#include "pages/trade/option/exercise_modify/exercise_modify_page.h"
#include "pages/trade/option/exercise_order/exercise_order_page.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/option/option_order/option_order_events.h"
#include "pages/trade/option/option_test_support.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "services/api/trade_option_api.h"
#include "support/sandbox_api_fixture.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/choose_button_page.h"
#include "widgets/stock_suggestion_popup.h"
#include "widgets/td_dialog_layer.h"

namespace {

using namespace option_testing;
using api_testing::Json;

const QString kEnquire = QStringLiteral("FinanceAppAPI/option/optionQueryPrice");
// Openings and exercises both go to this path and are told apart by orderType, 1 and 2. Changes to
// either share the next path in the same way, so lastRequest has to be read before the next order
// is sent.
const QString kCreate = QStringLiteral("FinanceAppAPI/option/optionCreateOrder");
const QString kModify = QStringLiteral("FinanceAppAPI/option/optionUpdateOrder");
const QString kRates = QStringLiteral("FinanceAppAPI/trade/queryRate");
constexpr qint64 kDemoUser = testing_support::kDemoUserId;

// Signs in to the sandbox and plays both sides of the trade: the pages act as the client, while
// control() makes the desk quote, advance or fill. Toasts end each submission, the event
// subscriptions log what the pages announce, and lastRequest shows what was sent. The small API
// helpers read the result back from the server, so a test can tell a request that was sent from
// one that took effect.
class OptionSandboxTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this has to stop by
    // itself or it would go on without a session.
    if (HasFatalFailure()) return;
    // The splash state holds the stock list and the rate table. The tests fill or empty both
    // through this pointer, and the pages read the same objects.
    splash_ = &platform::Get::put<SplashLogic>().state();
    toasts_ = std::make_unique<ToastLog>(overlay_);
    window_.resize(1000, 700);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    // The kinds are kept in the order they arrive, so the long test can compare the whole sequence
    // at its end.
    orderEvents_ = eventPopBus().on<EventOptionOrderSubmitted>(
        &context_, [this](const EventOptionOrderSubmitted& e) { submitted_ << e.kind; });
    enquiryEvents_ = eventPopBus().on<EventOptionQuery>(&context_, [this](const EventOptionQuery&) { ++enquiries_; });
  }
  void TearDown() override {
    // The order matters: dialogs go first and get 20 ms of event loop to finish while the logics
    // they work with are still registered, and the base class signs off last.
    overlay_->closeDialogs(overlay_->dialogCount());
    testing_support::spin(20);
    platform::Get::remove<OptionEnquiryLogic>();
    platform::Get::remove<SplashLogic>();
    SignedInSandboxTest::TearDown();
  }

  Json control(const QString& name, const QUrlQuery& query = {}) {
    // The answer is returned directly, so a desk action is complete before the next line of a test
    // runs.
    return http_.get(base(), QStringLiteral("__sandbox/options/") + name, query).json;
  }
  Json owned() { return control(QStringLiteral("owned")); }

  // The underlying of the seeded enquiry, in the stock list as the splash
  // would have filed it.
  std::shared_ptr<StockInfo> seededStock() {
    ReqEnquiryList list;
    list.userid = kDemoUser;
    list.status = 0;
    std::optional<RespOptionalQuery> reply;
    TradeOptionApi::searchEnquiryList(&context_, list, [&](const RespOptionalQuery& r) { reply = r; },
                                      [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }, 20000));
    // A null result covers both a missing reply and an empty list, so the caller has to check it
    // before use.
    if (!reply || reply->data.isEmpty()) return nullptr;
    const EnquiryList& row = reply->data.last();
    auto made = std::make_shared<StockInfo>();
    // The id and codes are copied from the server's own row, so the order and enquiry requests can
    // be compared with them later.
    made->id = row.stockId;
    made->name = row.stockName;
    made->code = row.stockCode;
    made->innerCode = row.innerCode;
    // The form derives its currency from the stock, so the type has to match the row: 3 goes with
    // CNY and 1 with the rest, as in the enquiry form's tests.
    made->type = row.cny == QLatin1String("CNY") ? 3 : 1;
    made->kind = 1;
    splash_->stockListMaps.putIfAbsent(made);
    return made;
  }

  QList<EnquiryList> quotesOf(qint64 uids) {
    std::optional<RespOptionalQuery> reply;
    TradeOptionApi::enquiryListExpand(&context_, ReqEnquiryListItem{uids}, [&](const RespOptionalQuery& r) { reply = r; },
                                      [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }, 20000));
    // An empty list means no quotes yet or no reply, but a missing reply has already been recorded
    // as a failure above.
    return reply ? reply->data : QList<EnquiryList>{};
  }
  std::optional<UnderlyingListItem> orderDetail(qint64 id) {
    std::optional<UnderlyingListItem> order;
    TradeOptionApi::orderDetail(&context_, ReqOperateOrder{id}, [&](const UnderlyingListItem& o) { order = o; });
    // Waits for the call to be answered and not for the order, so a refused call ends the wait too
    // and leaves the result empty.
    EXPECT_TRUE(answered());
    return order;
  }
  std::optional<TradeOptionModel> position(qint64 id) {
    RepTradeOption req;
    req.userid = kDemoUser;
    std::optional<TradeOptionModel> found;
    TradeOptionApi::getOptionList(&context_, req, [&](const QList<TradeOptionModel>& list) {
      // The list holds all the user's positions, so the wanted one is picked out by id; the result
      // stays empty if it is not among them.
      for (const TradeOptionModel& p : list)
        if (p.id == id) found = p;
    }, {});
    EXPECT_TRUE(answered());
    return found;
  }

  template <class Page, class... Args>
  Page* open(Args&&... args) {
    auto* page = new Page(std::forward<Args>(args)...);
    EXPECT_TRUE(TdDialogLayer::open(page, false));
    // The dialog's own rate reload has come back once the table is filled.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !splash_->rateMaps.isEmpty(); }, 20000));
    testing_support::spin(20);
    return page;
  }
  // "确定", then the toast that ends the submission.
  void confirm(QWidget* page, const QString& toast) {
    // The same wording ends more than one step, for the open order's change and the exercise's
    // alike, so an old toast left in the log would satisfy the wait too early.
    toasts_->clear();
    click(page, QStringLiteral("optionConfirm"));
    EXPECT_TRUE(toasts_->waitFor(toast)) << toasts_->last().toStdString();
  }
  QLineEdit* field(QWidget* page, const char* name) { return child<QLineEdit>(page, QString::fromLatin1(name)); }

  SplashState* splash_ = nullptr;
  std::unique_ptr<ToastLog> toasts_;
  Subscription orderEvents_;
  Subscription enquiryEvents_;
  QList<EventOptionOrderSubmitted::Kind> submitted_;
  int enquiries_ = 0;
};

TEST_F(OptionSandboxTest, AnEnquiryIsQuotedOrderedChangedAndItsPositionExercised) {
  // Has to come before the search below, which finds only stocks already filed in the list.
  const std::shared_ptr<StockInfo> underlying = seededStock();
  ASSERT_NE(underlying, nullptr);

  // The enquiry form: pick the stock from the search, two structures, one
  // period, T+1 and a remark.
  auto* form = new OptionEnquiryPage(&window_);
  form->show();
  auto* search = form->findChild<SearchCodePopView*>();
  QTest::mouseClick(search->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(search->lineEdit(), underlying->code);
  QListView* hits = search->popup()->listView();
  QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, hits->visualRect(hits->model()->index(0, 0)).center());
  // By the request checked below, structures 4 and 6 are 100% and 105%, and period 3 is 3M.
  for (const char* name : {"enquiryChoice0_4", "enquiryChoice0_6", "enquiryChoice1_3"}) {
    auto* choice = child<ChooseButtonPage>(form, QString::fromLatin1(name));
    QTest::mouseClick(choice, Qt::LeftButton, {}, choice->markRect().center());
  }
  click(form, QStringLiteral("enquiryExerciseDate"));
  pick(&window_, 1);
  type(child<QLineEdit>(form, QStringLiteral("enquiryRemark")), QStringLiteral("asap"));
  toasts_->clear();
  click(form, QStringLiteral("enquirySubmit"));
  ASSERT_TRUE(toasts_->waitFor(QStringLiteral("询价已提交!")));
  const Json sentEnquiry = lastRequest(kEnquire)["json"];
  EXPECT_EQ(sentEnquiry["userid"], kDemoUser);
  // The stock's id travels as text here, while the order request further down sends it as a
  // number.
  EXPECT_EQ(sentEnquiry["commodityId"], std::to_string(underlying->id));
  // Nobody typed this: picking the stock filled in 100, in units of ten thousand.
  EXPECT_EQ(sentEnquiry["principal"], "100");
  EXPECT_EQ(sentEnquiry["structs"], "100%/105%");
  EXPECT_EQ(sentEnquiry["timeLimit"], "3M");
  EXPECT_EQ(sentEnquiry["optionStyle"], "2");
  EXPECT_EQ(sentEnquiry["optionCate"], "1");
  // The form shows T+1 but sends only the number of days.
  EXPECT_EQ(sentEnquiry["exerciseDate"], "1");
  EXPECT_EQ(sentEnquiry["remark"], "asap");
  // The event is waited for separately, as the toast alone does not prove that it has been
  // delivered.
  ASSERT_TRUE(testing_support::waitUntil([&] { return enquiries_ == 1; }));
  EXPECT_EQ(search->lineEdit()->text(), "");

  // The desk quotes: one quote per structure and period.
  const qint64 enquiry = owned()["enquiries"][0]["uids"].get<qint64>();
  EXPECT_TRUE(quotesOf(enquiry).isEmpty());
  // This counts enquiries, not quotes: the one enquiry yields two quotes below, two structures
  // times one period.
  ASSERT_EQ(control(QStringLiteral("quote"))["quoted"], 1);
  const QList<EnquiryList> quotes = quotesOf(enquiry);
  ASSERT_EQ(quotes.size(), 2);
  const EnquiryList& quote = quotes[0];

  // The open order in HKD at a limit price; no HKD principal, so the premium
  // question comes first.
  auto* store = open<BuildStorePage>(quote);
  click(store, QStringLiteral("optionCurrencyButton"));
  pick(&window_, 0);
  type(field(store, "optionPriceField"), QStringLiteral("12.5"));
  click(store, QStringLiteral("optionConfirm"));
  // The order dialog with the premium question on top of it. The next click therefore looks for
  // its button in the top dialog only.
  ASSERT_EQ(overlay_->dialogCount(), 2);
  toasts_->clear();
  click(overlay_->topDialog(), QStringLiteral("dialogConfirm"));
  ASSERT_TRUE(toasts_->waitFor(QStringLiteral("订单申请已提交!")));
  // Success closes both, the question and the order dialog under it.
  EXPECT_EQ(overlay_->dialogCount(), 0);
  // The premium is owed in the account currency, here HKD: a quote already in HKD needs no
  // conversion, any other is taken at the buy rate.
  const double fx = quote.cny == QLatin1String("HKD") ? 1 : splash_->rateMaps.find(
                                                               QStringLiteral("RATE_%1_HKD_STOCK_BUY").arg(quote.cny))
                                                               ->value.toDouble();
  // The rate is a percentage of 1,000,000, the quoted 100 times ten thousand. A rate of 6.5% at an
  // fx of 1 would give 65,000.
  const double premium = decimal::roundTo(QString(quote.optionRate).remove(u'%').toDouble() / 100 * 1000000 * fx, 2);
  const Json sentOpen = lastRequest(kCreate)["json"];
  // The shape covers fields the value checks below never touch: one that is missing, extra or of
  // another type fails here, and the unused ones must be present as null.
  EXPECT_EQ(api_testing::shapeOf(sentOpen),
            api_testing::withEnvelope("userid:int orderTime:null principal:text orderType:int orderPrice:text "
                                      "priceType:int frozenFee:text inquiryItemUid:int commodityId:int id:null cny:text "
                                      "optionRate:text principalEn:text ykMoney:null"));
  EXPECT_EQ(sentOpen["principal"], "1000000");
  EXPECT_EQ(sentOpen["orderType"], 1);
  EXPECT_EQ(sentOpen["orderPrice"], "12.5");
  EXPECT_EQ(sentOpen["priceType"], 1);
  // Compared as a number, since the text may end in .0 while the value is the same.
  EXPECT_EQ(QString::fromStdString(sentOpen["frozenFee"].get<std::string>()).toDouble(), premium);
  EXPECT_EQ(sentOpen["inquiryItemUid"], quote.uids);
  EXPECT_EQ(sentOpen["commodityId"], quote.stockId);
  EXPECT_EQ(sentOpen["cny"], "HKD");
  EXPECT_EQ(sentOpen["optionRate"], quote.optionRate.toStdString());
  EXPECT_EQ(sentOpen["principalEn"], "1000000");
  ASSERT_TRUE(testing_support::waitUntil([&] { return submitted_.size() == 1; }));
  EXPECT_EQ(submitted_[0], EventOptionOrderSubmitted::kOpened);

  // The open order changed to the market way, once the desk has moved it
  // on to trading.
  ASSERT_EQ(control(QStringLiteral("advance"))["advanced"], 1);
  // Index 0 stands for the open order here and for the exercise order further down, so the id is
  // taken before another order is placed.
  const qint64 openOrder = owned()["orders"][0].get<qint64>();
  std::optional<UnderlyingListItem> placed = orderDetail(openOrder);
  ASSERT_TRUE(placed.has_value());
  // The dialog starts from the order as the server returned it, not from the quote it was placed
  // with.
  auto* change = open<BuildModifyPage>(*placed);
  click(change, QStringLiteral("optionWayButton"));
  pick(&window_, 2);
  confirm(change, QStringLiteral("订单修改已提交!"));
  const Json sentChange = lastRequest(kModify)["json"];
  // At the market way no price is sent: orderPrice must be null, although the order was placed at
  // 12.5.
  EXPECT_EQ(api_testing::shapeOf(sentChange),
            api_testing::withEnvelope("id:int principal:text orderPrice:null priceType:int orderTime:null "
                                      "frozenFee:text exerciseIncome:null"));
  EXPECT_EQ(sentChange["id"], openOrder);
  EXPECT_EQ(sentChange["principal"], "1000000");
  // The third way in the list, index 2, goes out as 3; the average window at index 1 goes out as 2
  // further down.
  EXPECT_EQ(sentChange["priceType"], 3);
  // Read back from the server, which shows that the change was stored and not merely sent.
  EXPECT_EQ(orderDetail(openOrder)->priceType, 3);

  // The desk trades it: a position in force of 1,000,000, exercised in part.
  QUrlQuery fill;
  fill.addQueryItem(QStringLiteral("id"), QString::number(openOrder));
  const Json filled = control(QStringLiteral("fill"), fill);
  ASSERT_EQ(filled["ok"], true);
  // The fill turns the order into a position with an id of its own, and from here on that id names
  // the contract.
  std::optional<TradeOptionModel> contract = position(filled["positionId"].get<qint64>());
  ASSERT_TRUE(contract.has_value());
  EXPECT_EQ(contract->canNominalPrincipal, "1000000");
  auto* exercise = open<ExerciseOrderPage>(*contract);
  // Half of the 1,000,000, and a multiple of 100,000, so the notional rule for an exercise lets it
  // through.
  type(field(exercise, "optionNotionalField"), QStringLiteral("500000"));
  type(field(exercise, "optionPriceField"), QStringLiteral("15"));
  // Read before confirming, because a successful order closes the dialog. Cutting at the first
  // space drops the currency and leaves the figure that ykMoney must repeat as shown.
  const QString income = text(exercise, "optionIncome").section(u' ', 0, 0);
  confirm(exercise, QStringLiteral("订单申请已提交!"));
  const Json sentExercise = lastRequest(kCreate)["json"];
  EXPECT_EQ(api_testing::shapeOf(sentExercise),
            api_testing::withEnvelope("userid:int orderTime:null principal:text orderType:int orderPrice:text "
                                      "priceType:int frozenFee:null inquiryItemUid:null commodityId:null id:int "
                                      "cny:text optionRate:null principalEn:null ykMoney:text"));
  EXPECT_EQ(sentExercise["principal"], "500000");
  EXPECT_EQ(sentExercise["orderType"], 2);
  EXPECT_EQ(sentExercise["orderPrice"], "15");
  // An exercise names its position in id, with inquiryItemUid and commodityId null; the opening
  // did it the other way round.
  EXPECT_EQ(sentExercise["id"], contract->id);
  EXPECT_EQ(sentExercise["cny"], contract->accountCurrency.toStdString());
  EXPECT_EQ(sentExercise["ykMoney"], income.toStdString());

  // The exercise changed to an average window of 10:00 to 11:00, once it trades.
  ASSERT_EQ(control(QStringLiteral("advance"))["advanced"], 1);
  const qint64 exerciseOrder = owned()["orders"][0].get<qint64>();
  std::optional<UnderlyingListItem> exercising = orderDetail(exerciseOrder);
  ASSERT_TRUE(exercising.has_value());
  // This is the whole position and not the 500,000 ordered, so the change dialog still knows the
  // limit it has to check against.
  EXPECT_EQ(exercising->principalAppleXq, "1000000");
  auto* exerciseChange = open<ExerciseModifyPage>(*exercising, *contract);
  click(exerciseChange, QStringLiteral("optionWayButton"));
  pick(&window_, 1);
  click(exerciseChange, QStringLiteral("optionWindowStart"));
  pickTime(overlay_, QTime(10, 0));
  click(exerciseChange, QStringLiteral("optionWindowEnd"));
  pickTime(overlay_, QTime(11, 0));
  confirm(exerciseChange, QStringLiteral("订单修改已提交!"));
  const Json sentExerciseChange = lastRequest(kModify)["json"];
  // The reverse of the limit order: the window fills orderTime, and orderPrice is null.
  EXPECT_EQ(api_testing::shapeOf(sentExerciseChange),
            api_testing::withEnvelope("id:int principal:text orderPrice:null priceType:int orderTime:text "
                                      "frozenFee:null exerciseIncome:null"));
  EXPECT_EQ(sentExerciseChange["id"], exerciseOrder);
  EXPECT_EQ(sentExerciseChange["principal"], "500000");
  EXPECT_EQ(sentExerciseChange["priceType"], 2);
  EXPECT_EQ(sentExerciseChange["orderTime"], "10:00-11:00");
  // Toasts and events need not arrive together, so the list is compared only once all four
  // submissions have reported.
  ASSERT_TRUE(testing_support::waitUntil([&] { return submitted_.size() == 4; }));
  EXPECT_EQ(submitted_, (QList<EventOptionOrderSubmitted::Kind>{
                            EventOptionOrderSubmitted::kOpened, EventOptionOrderSubmitted::kOpenChanged,
                            EventOptionOrderSubmitted::kExercised, EventOptionOrderSubmitted::kExerciseChanged}));

  // Traded, the exercise leaves half the position in force.
  fill.clear();
  // Without the clear before it the query would carry both ids, since addQueryItem adds a second
  // entry for a key that is already there.
  fill.addQueryItem(QStringLiteral("id"), QString::number(exerciseOrder));
  ASSERT_EQ(control(QStringLiteral("fill"), fill)["ok"], true);
  // The contract held so far is a copy from before the fill, so it has to be fetched again to show
  // the 500,000 that remain.
  contract = position(contract->id);
  ASSERT_TRUE(contract.has_value());
  EXPECT_EQ(contract->canNominalPrincipal, "500000");
  EXPECT_EQ(contract->status, 2);

  // A traded order can no longer be changed: the desk's refusal shows and
  // the dialog stays.
  auto* late = open<BuildModifyPage>(*orderDetail(openOrder));
  click(late, QStringLiteral("optionWayButton"));
  pick(&window_, 0);
  // The limit way needs a price. With one filled in, the dialog's own checks pass and the refusal
  // can come from the desk.
  type(field(late, "optionPriceField"), QStringLiteral("1"));
  confirm(late, QStringLiteral("This order can no longer be changed"));
  // Each earlier success closed its dialog; a refusal must keep it open with the entries in place.
  EXPECT_EQ(overlay_->dialogCount(), 1);
}

}  // namespace

namespace {

// Each option dialog asks for today's rates when it opens, and the reply
// replaces the table: a rate it lacks is unknown from then on, though the
// table held it before, never the old value. The premium and income that
// need it show "--" and an order that needs it is refused, unsent.
TEST_F(OptionSandboxTest, ARateTheDialogsOwnRateReplyLacksIsUnknownThoughTheTableHadIt) {
  // A lambda because it is needed twice: the first dialog's reply replaces the table, so the old
  // rates have to be put back before the second dialog opens.
  const auto oldTable = [this] {
    // These are the buy rate the premium needs and the sell rate the income needs, so a page that
    // still used the old table would show a number in place of the dashes.
    splash_->rateMaps = rates({{"RATE_CNY_HKD_STOCK_BUY", "1.1"}, {"RATE_CNY_HKD_STOCK_SELL", "1.08"}});
  };
  // The reply has a rate the old table lacks, which says it has come.
  const Json reply{{"code", "0"},
                   {"msg", "ok"},
                   {"data", Json::array({{{"name", "RATE_USD_HKD_STOCK_BUY"}, {"value", "7.77"}}})}};
  // Waiting for a table that is not empty would end at once, because the old one is already there.
  // This is also why the test opens its dialogs itself and not through open().
  const auto replied = [this] {
    const RateInfo* usd = splash_->rateMaps.find(QStringLiteral("RATE_USD_HKD_STOCK_BUY"));
    return usd && usd->value == QLatin1String("7.77");
  };

  oldTable();
  // Set before the dialog is opened, since the dialog asks for the rates as it opens.
  ASSERT_NO_FATAL_FAILURE(fault(kRates, reply));
  auto* store = new BuildStorePage(option_testing::quote("150", "CNY"));
  ASSERT_TRUE(TdDialogLayer::open(store, false));
  ASSERT_TRUE(testing_support::waitUntil(replied, 20000));
  click(store, QStringLiteral("optionCurrencyButton"));
  pick(&window_, 0);  // HKD: the CNY quote is valued at the CNY-HKD buy rate
  EXPECT_EQ(text(store, "optionPremium"), "-- HKD");
  // With a price entered, the missing rate is the only thing left that can refuse the order.
  type(field(store, "optionPriceField"), QStringLiteral("12"));
  toasts_->clear();
  click(store, QStringLiteral("optionConfirm"));
  EXPECT_TRUE(toasts_->waitFor(QStringLiteral("缺少汇率，暂不能提交"))) << toasts_->last().toStdString();
  EXPECT_EQ(overlay_->dialogCount(), 1) << "no question, no order";
  // No request has reached the order path in this test, so there is no body to read and the value
  // is null.
  EXPECT_TRUE(lastRequest(kCreate)["json"].is_null());
  click(store, QStringLiteral("optionCancel"));

  TradeOptionModel position = contract("100%");
  // The account is in HKD, so a CNY position forces a conversion; within one currency the rate is
  // 1 and the table is never asked.
  position.cny = QStringLiteral("CNY");
  oldTable();
  ASSERT_NO_FATAL_FAILURE(fault(kRates, reply));
  auto* exercise = new ExerciseOrderPage(position);
  ASSERT_TRUE(TdDialogLayer::open(exercise, false));
  ASSERT_TRUE(testing_support::waitUntil(replied, 20000));
  // Notional and price are both filled in, since either one missing would give the same dashes and
  // prove nothing about the rate.
  type(field(exercise, "optionNotionalField"), QStringLiteral("1000000"));
  type(field(exercise, "optionPriceField"), QStringLiteral("15"));
  EXPECT_EQ(text(exercise, "optionIncome"), "-- HKD") << "income at the CNY-HKD sell rate the reply lacks";
}

}  // namespace
