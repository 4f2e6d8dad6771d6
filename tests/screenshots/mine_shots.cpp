/*
 * Pictures the "me" page for several kinds of login and then the account centre's dialogs, with
 * figures written straight into the state of the main page and of each dialog's logic. The user,
 * account and assets are set once and reused by the later pictures. A dialog is opened, its failed
 * query is waited out where it makes one, its values are put in, and it is saved and closed.
 * Dialog controllers are also removed by hand, so that the next language's pass starts with new
 * ones. A full pass writes ten pictures.
 */
#include "screenshots/mine_shots.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "dialog/mine/mine_fund/fund_page.h"
#include "dialog/trade/exchange/exchange_page.h"
#include "dialog/mine/mine_today_rate/today_rate_logic.h"
#include "dialog/mine/mine_today_rate/today_rate_page.h"
#include "dialog/trade/trade_withdrop/trade_with_drop_page.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/text_controller.h"
#include "platform/translations.h"
#include "router/td_router.h"
#include "screenshots/shot_support.h"
#include "widgets/field_disable_page.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

// Lets a failed query's toast and the figures' frame go by.
void settleLong(platform::Overlay*) { shots::waitOutToasts(100, 3000); }

// Scales one set of amounts so that two currencies get different but consistent figures. The scale
// must not be zero, as riskRate would then divide zero by zero.
std::shared_ptr<UnitAssetInfo> assets(const char* currency, double scale, double levelnum) {
  auto a = std::make_shared<UnitAssetInfo>();
  a->currency = QString::fromLatin1(currency);
  a->currentCash = 1286540.35 * scale;
  a->wccash = 312480.5 * scale;
  a->wtbzj = 12480.5 * scale;
  // Derived from the two amounts above, so those must be set first: 1286540.35 - 312480.5 =
  // 974059.85 at scale 1.
  a->fycash = a->currentCash - a->wccash;
  a->totalValue = 845120.8 * scale;
  a->totalValuecy = 120400 * scale;
  // The scale cancels out here, so both currencies get the same ratio, about 0.243.
  a->riskRate = a->wccash / a->currentCash;
  a->levelnum = levelnum;
  a->totalyk = 86420.55 * scale;
  // Negative on purpose beside the gains around it, so that one picture shows both signs.
  a->holdyk = -12045.2 * scale;
  a->todayyk = 3520.75 * scale;
  a->netIncome = 1200000 * scale;
  a->totalTransfercash = 50000 * scale;
  return a;
}

// The form controls of the account centre's dialogs on one panel.
QWidget* controlsPanel(platform::TextController* amount, platform::TextController* details) {
  const TdColorConfig colors;
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("formControlsPanel"));
  // A child widget doesn't paint its background by default; with this on, it is filled with the
  // palette's Window colour set below.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  panel->setPalette(palette);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 20, 20, 20);
  column->setSpacing(16);
  MyAlertFieldPage::Options money;
  money.isNumber = true;
  money.isSuffer = true;
  column->addWidget(new MyAlertFieldPage(colors.HASH_COLOR_4F535A_B9B9B9, amount, colors.COLOR_EEEEEE_222222,
                                         colors.COLOR_67737D_8D9CAC, translate(QStringLiteral("请输入")),
                                         translate(QStringLiteral("入金")), money));
  // The read-only field has no controller to hold a text, so the account number goes in where the
  // field above has its "请输入" prompt.
  MyAlertFieldPage::Options locked;
  locked.isCanEdit = false;
  column->addWidget(new MyAlertFieldPage(colors.HASH_COLOR_4F535A_B9B9B9, nullptr, colors.COLOR_EEEEEE_222222,
                                         colors.COLOR_67737D_8D9CAC, QStringLiteral("88000001"),
                                         translate(QStringLiteral("证券账号")), locked));
  // The same number and label in the other disabled control, so the two can be compared in one
  // picture.
  column->addWidget(new FieldDisablePage(colors.COLOR_EEEEEE_222222, QStringLiteral("88000001"),
                                         TdAccountColors::of(TdAccountColors::kFormLabel),
                                         translate(QStringLiteral("证券账号"))));
  MyAlertButtonPage::Options keyed;
  // renderMineShots() looks the box up by this name to place the list under it, so the two strings
  // must stay the same.
  keyed.locationKey = QStringLiteral("shotBankBox");
  column->addWidget(new MyAlertButtonPage([] {}, colors.HASH_COLOR_4F535A_B9B9B9, colors.COLOR_EEEEEE_222222,
                                          colors.COLOR_67737D_8D9CAC, QString(),
                                          TdAccountColors::of(TdAccountColors::kFormLabel),
                                          translate(QStringLiteral("银行卡")), keyed));
  column->addWidget(new MyBankOtherPage(details, false, {}, {}, {}));
  // Takes up the spare height, so the controls keep together at the top of the panel.
  column->addStretch(1);
  return panel;
}

}  // namespace

int renderMineShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  root.resize(shots::mainSize());
  root.router()->toNamed(TdRouter::main);
  settle();
  auto* page = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!page) return -1;
  MainLogic& logic = page->logic();
  MainState& state = logic.state();
  if (auto* splash = platform::Get::tryFind<SplashLogic>()) {
    RateInfo cnh;
    cnh.name = QStringLiteral("RATE_CNH_HKD_STOCK_SELL");
    cnh.value = QStringLiteral("1.0825");
    // A rate that is already in the map stays as it is; this one only fills a gap.
    splash->state().rateMaps.putIfAbsent(cnh.name, cnh);
  }
  DBUser user;
  user.userId = 10001;
  user.realName = QStringLiteral("演示用户");
  user.male = QStringLiteral("1");
  // Must be set before shotAs() runs, which writes annualState through dbUser.
  state.dbUser = user;
  DBUserTradeAccount account;
  account.accountNo = QStringLiteral("88000001");
  state.stockTradeAccount = account;
  state.organUserType = 0;
  // Two different levels and scales, so the two currencies can be told apart on the page.
  state.hkdUnitAsset = assets("HKD", 1, 2);
  state.cnhUnitAsset = assets("CNH", 0.21, 0);
  logic.switchTap(MainState::kMinePage);

  // Takes one picture of the page in a given login state. Only the parts for the user account and
  // the assets are redrawn, so a change to other state made before a call may not show up.
  const auto shotAs = [&](int loginType, qint64 annualState, const char* name) {
    state.loginType = loginType;
    state.dbUser->annualState = annualState;
    logic.update({main_update::kUserAccount, main_update::kUnitAsset});
    settleLong(overlay);
    if (!save(&root, out, QString::fromLatin1(name), language)) return false;
    ++written;
    return true;
  };
  if (!shotAs(MainState::kStockAccountLoggedIn, 0, "mine_logged_in")) return -1;
  if (!shotAs(MainState::kStockAccountOpened, 1, "mine_not_logged_in")) return -1;
  if (!shotAs(MainState::kNoStockAccount, 0, "mine_no_account")) return -1;
  state.loginType = MainState::kStockAccountLoggedIn;
  // Held at 1 for this one picture and reset right after, since the dialogs below are those of a
  // personal user.
  state.organUserType = 1;
  if (!shotAs(MainState::kStockAccountLoggedIn, 0, "mine_organisation")) return -1;
  state.organUserType = 0;

  // Today's rate: no server answers here, so the fetched rates are put in
  // by hand once the failed fetch has gone by.
  TdDialogLayer::open(new TodayRatePage, false);
  settleLong(overlay);
  if (auto* rates = platform::Get::tryFind<TodayRateLogic>()) {
    rates->state().hkdSell = QStringLiteral("1.0815");
    rates->state().hkdBuy = QStringLiteral("1.0905");
    rates->state().cnhSell = QStringLiteral("0.9992");
    rates->update({TodayRateLogic::kRows});
  }
  if (!save(&root, out, QStringLiteral("mine_today_rate"), language)) return -1;
  ++written;
  overlay->closeDialogs(1);
  // Removed for the same reason as ExchangeLogic further down.
  platform::Get::remove<TodayRateLogic>();
  settle();

  // The withdrawal with HKD chosen, an amount and a card, and its penalty
  // confirmation over it; the figures are put in by hand, as no server
  // answers here.
  TdDialogLayer::open(new TradeWithDropPage, false);
  settleLong(overlay);
  if (auto* withdrawal = platform::Get::tryFind<TradeWithDropLogic>()) {
    TradeWithDropState& w = withdrawal->state();
    w.tradeAccount = account;
    // The cash figure appears twice, as a number here and as formatted text in canWithDropMoney,
    // and the two have to be changed together.
    FxCashModel cash;
    cash.currentCash = 12345.6;
    cash.interest = 0.003;
    w.cashIndex = TradeWithDropState::kHkd;
    w.fxCashModel = cash;
    w.canWithDropMoney = QStringLiteral("12,345.60");
    BankCardListModel card;
    card.id = 7;
    card.bankName = QStringLiteral("澜汀银行");
    card.cardNoEdit = QStringLiteral("6217000011112222");
    // Called after cardNoEdit is filled in, since the tail comes from the card number.
    card.fillCardNoTail();
    w.selectedCard = std::make_shared<const BankCardListModel>(card);
    w.controller.setText(QStringLiteral("1,234.5"));
    withdrawal->update({TradeWithDropLogic::kForm});
    settle();
    if (!save(&root, out, QStringLiteral("mine_withdrawal"), language)) return -1;
    ++written;
    // The amount is the number behind the "1,234.5" typed into the form, so the confirmation
    // agrees with the dialog beneath it.
    TdDialogLayer::open(new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Withdrawal,
                                             {cash.currentCash, 1234.5, cash.interest, QStringLiteral("HKD")}, {}),
                        false);
    settle();
    if (!save(&root, out, QStringLiteral("mine_withdrawal_penalty"), language)) return -1;
    ++written;
    // Two dialogs are stacked by now, the confirmation over the withdrawal, and both go.
    overlay->closeDialogs(2);
  }
  platform::Get::remove<TradeWithDropLogic>();
  settle();

  // The exchange with HKD chosen and an amount typed.
  auto* exchange = new ExchangePage([&state](const QString& currency) -> std::optional<double> {
    const auto& asset = currency == QLatin1String("CNH") ? state.cnhUnitAsset : state.hkdUnitAsset;
    return asset ? std::optional<double>(asset->fycash) : std::nullopt;
  });
  TdDialogLayer::open(exchange, false);
  exchange->logic()->changeIndex(0);
  exchange->logic()->state().moneyController.setText(QStringLiteral("12,345.6"));
  settle();
  if (!save(&root, out, QStringLiteral("mine_exchange"), language)) return -1;
  ++written;
  overlay->closeDialogs(1);
  // The closed dialog is deleted only once an event loop runs, which this
  // program never starts: its controller, holding this pass's main state,
  // would otherwise be found again by the next language's pass.
  platform::Get::remove<ExchangeLogic>();
  settle();

  TdDialogLayer::open(new FundPage, true);
  if (!save(&root, out, QStringLiteral("mine_fund_fields"), language)) return -1;
  ++written;
  overlay->closeDialogs(1);
  settle();

  // The form controls, with the drop-down's list anchored under its box.
  platform::TextController amount(QStringLiteral("12,345.6"));
  platform::TextController details;
  QWidget* panel = controlsPanel(&amount, &details);
  TdDialogLayer::open(panel, true);
  panel->setFixedSize(420, 420);
  // The layout has to be done before the box is measured below, or its position would not be the
  // final one.
  settle();
  if (auto* box = panel->findChild<QWidget*>(QStringLiteral("shotBankBox"))) {
    // The position is worked out relative to the box's window, because the list is placed there
    // and not inside the panel. If the box isn't found, the picture is taken without the list.
    const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
    // A plain label with one bank per line takes the place of the real list; it needs its own fill
    // so that the controls under it don't show through.
    auto* list = new QLabel(QStringLiteral("澜汀银行\n翊峰商业银行\n珂岭银行"));
    list->setAutoFillBackground(true);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Window, TdColorConfig().COLOR_2A2E34_F7F9FB);
    list->setPalette(palette);
    PopToastManager::instance().buildUI(list, panel, at.x(), at.y(), 90, 0, 26, 220);
  }
  if (!save(&root, out, QStringLiteral("mine_form_controls"), language)) return -1;
  ++written;
  // The list is a pop-up of its own and isn't closed with the dialog, so it goes first.
  PopToastManager::instance().dissmiss();
  overlay->closeDialogs(1);
  settle();
  root.router()->back();
  settle();
  return written;
}
