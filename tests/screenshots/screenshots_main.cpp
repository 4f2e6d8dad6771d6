// Renders every screen that exists, and the shared controls and dialogs, to
// PNG files, one per screen or control and language, for review:
// hcwt_screenshots <output folder> [--smallest]; with --smallest, the screens
// of the main window at the smallest window, 1366 x 720, checked for cut
// buttons and overlapping controls as they are written.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/config/app_theme.h"
#include "common/config/deployment_settings.h"
#include "common/image/td_theme_image.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/splash/splash_logic.h"
#include "pages/login/login_view.h"
#include "pages/main/main_logic.h"
#include "pages/main/widget/window_buttons.h"
#include "screenshots/chart_shots.h"
#include "pages/main/widget/finance_remind_dialog_page.h"
#include "pages/main/widget/periodic_review_dialog.h"
#include "pages/main/widget/periodic_review_dialog2.h"
#include "common/color/td_colors.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/standard_paths.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "screenshots/settings_shots.h"
#include "screenshots/flow_shots.h"
#include "screenshots/message_shots.h"
#include "screenshots/mine_shots.h"
#include "screenshots/deposit_shots.h"
#include "screenshots/shot_support.h"
#include "screenshots/algo_shots.h"
#include "screenshots/option_order_shots.h"
#include "screenshots/order_shots.h"
#include "screenshots/trade_lists_shots.h"
#include "support/demo_account.h"
#include "router/td_router.h"
#include "screenshots/market_shots.h"
#include "screenshots/watchlist_shots.h"
#include "screenshots/stock_shots.h"
#include "screenshots/option_list_shots.h"
#include "screenshots/trade_shots.h"
#include "screenshots/transfer_shots.h"
#include "screenshots/finance_shots.h"
#include "screenshots/bank_card_shots.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/choose_button_page.h"
#include "widgets/common_dialog.h"
#include "widgets/custom_you_dialog.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/pager.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/td_click_image_and_title_btn.h"
#include "widgets/td_click_image_top_title_btn.h"
#include "widgets/td_icon_button.h"
#include "widgets/tip_dialog.h"
#include "widgets/you_button_page.h"

namespace {

using shots::save;
using shots::settle;

// A route's picture: "/" is the splash.
QString shotName(const QString& route) { return route == QStringLiteral("/") ? QStringLiteral("splash") : route.mid(1); }

QString image(const char* name) { return TdThemeImage::instance().configImage(QString::fromLatin1(name)); }

// A themed panel that shows `content` with some room around it.
struct Panel {
  // Declared before the layout, because members are built in this order and the layout needs the
  // window. The window sits inside the struct and owns what is added to it, so a panel's controls
  // go when its block ends.
  QWidget window;
  QVBoxLayout* column;
  Panel() : column(new QVBoxLayout(&window)) {
    AppTheme::apply(&window);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
  }
};

// The label has no parent yet; it gets one when the layout it is put in is added to a panel. The
// colour is read from the theme once, here.
QLabel* caption(const QString& text) {
  auto* label = new QLabel(text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, AppTheme::secondaryText());
  label->setPalette(palette);
  return label;
}

// The shared controls, one picture each; answers the number written, or -1.
int renderControls(const QString& out, const QString& language) {
  const TdColorConfig colors;
  int written = 0;
  // Sizes the panel to its content before showing it, and hides it again so that the next one
  // stands alone. A failed save isn't counted, and the caller then gives up with -1.
  auto shoot = [&](Panel& panel, const char* name) {
    panel.window.adjustSize();
    panel.window.show();
    const bool ok = save(&panel.window, out, QString::fromLatin1(name), language);
    panel.window.hide();
    written += ok ? 1 : 0;
    return ok;
  };

  {
    Panel panel;
    auto* row = new QHBoxLayout;
    BtnInfo info;
    info.title = translate(QStringLiteral("消息"));
    info.image = image("nav_icon_news");
    info.selectedImage = image("nav_icon_news_selected");
    info.hoverImage = image("nav_icon_news_hover");
    info.hoverSelectedImage = image("nav_icon_news_selected");
    row->addWidget(caption(QStringLiteral("normal")));
    row->addWidget(new TdIconButton(info, {}));
    // The second button starts from the same info with this one flag turned, so the two differ in
    // nothing else. The captions are plain English in both languages, as they label the picture
    // rather than the control.
    info.isSelected = true;
    row->addWidget(caption(QStringLiteral("selected")));
    row->addWidget(new TdIconButton(info, {}));
    row->addStretch(1);
    panel.column->addLayout(row);
    if (!shoot(panel, "widget_icon_button")) return -1;
  }
  {
    Panel panel;
    TdClickImageAndTitleBtn::Options order;
    order.image = image("btn_icon_order");
    order.minSize = QSize(80, 30);
    order.title = translate(QStringLiteral("快速下单"));
    order.titleColor = TdFixedColors::accent();
    order.onTap = [] {};
    // Copied from the order button to keep its minimum size. Its tap handler is emptied, while the
    // first button has one that does nothing, so the picture holds a button with a handler and one
    // without.
    TdClickImageAndTitleBtn::Options network = order;
    network.image = image("btn_icon_network_error");
    network.title = translate(QStringLiteral("网络异常"));
    network.titleColor = TdFixedColors::rise();
    network.onTap = {};
    TdClickImageTopTitleBtn::Options top;
    top.image = image("my_logo");
    top.title = translate(QStringLiteral("密码登录"));
    top.titleColor = AppTheme::secondaryText();
    auto* row = new QHBoxLayout;
    row->addWidget(new TdClickImageAndTitleBtn(order));
    row->addWidget(new TdClickImageAndTitleBtn(network));
    row->addWidget(new TdClickImageTopTitleBtn(top));
    row->addStretch(1);
    panel.column->addLayout(row);
    if (!shoot(panel, "widget_image_title_buttons")) return -1;
  }
  {
    Panel panel;
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // The base of the three buttons; the other two are copies that keep its width and font size
    // and change the rest.
    YouButtonPage::Options cancel;
    cancel.background = colors.HASH_COLOR_34393F_AAADB3;
    cancel.width = 80;
    cancel.title = translate(QStringLiteral("取消"));
    cancel.fontSize = 15;
    cancel.textColor = Qt::white;
    YouButtonPage::Options bordered = cancel;
    bordered.background = colors.COLOR_1E1F22_FFFFFF;
    bordered.title = translate(QStringLiteral("刷新"));
    bordered.textColor = TdFixedColors::buttonGold();
    bordered.border = true;
    // Copied from cancel, not from bordered, so it doesn't pick up the border.
    YouButtonPage::Options bold = cancel;
    bold.background = TdFixedColors::buttonGold();
    bold.title = translate(QStringLiteral("确定"));
    bold.textColor = Qt::black;
    bold.bold = true;
    row->addWidget(new YouButtonPage(cancel));
    row->addWidget(new YouButtonPage(bordered));
    row->addWidget(new YouButtonPage(bold));
    row->addStretch(1);
    panel.column->addLayout(row);
    if (!shoot(panel, "widget_you_button")) return -1;
  }
  {
    Panel panel;
    auto* row = new QHBoxLayout;
    for (const auto& [key, selected] : {std::pair{"看涨", true}, std::pair{"看跌", false}}) {
      ChooseButtonPage::Options options;
      // The key is UTF-8 text in the source, so fromUtf8 is needed; fromLatin1 would garble it and
      // the translation would not be found.
      options.title = translate(QString::fromUtf8(key));
      options.selected = selected;
      row->addWidget(new ChooseButtonPage(options));
    }
    row->addStretch(1);
    panel.column->addLayout(row);
    if (!shoot(panel, "widget_choose_button")) return -1;
  }
  {
    Panel panel;
    auto* row = new QHBoxLayout;
    // The language names aren't translated, as each is written in its own language. The third tile
    // is translated and also sets its own colour and puts the radio at the trailing end, where the
    // others keep the defaults.
    row->addWidget(new RadioListTileSuper<int>(0, 0, {}, QStringLiteral("简体中文")));
    row->addWidget(new RadioListTileSuper<int>(1, 0, {}, QStringLiteral("English")));
    row->addWidget(new RadioListTileSuper<int>(
        2, 0, {}, translate(QStringLiteral("全部")),
        {.activeColor = TdFixedColors::accent(), .radioPlacement = RadioListTileBase::Placement::Trailing}));
    row->addStretch(1);
    panel.column->addLayout(row);
    if (!shoot(panel, "widget_radio_tile")) return -1;
  }
  {
    Panel panel;
    const Pager::Style style{.currentNumberColor = colors.HASH_COLOR_FFFFFF_222222,
                             .numberColor = colors.COLOR_EEEEEE_555555,
                             .iconColor = colors.HASH_COLOR_C5CDD8_555555};
    auto* grid = new QGridLayout;
    // The cases where a pager's layout may change: first page, middle, next to last, last of two,
    // a single page, and a current page beyond the total (5 of 3). The label beside each pager
    // tells which numbers it was given.
    const struct {
      int current, total;
      const char* label;
    } pagers[] = {{1, 10, "1 / 10"}, {7, 10, "7 / 10"}, {9, 10, "9 / 10"}, {2, 2, "2 / 2"}, {1, 1, "1 / 1"},
                  {5, 3, "5 / 3"}};
    int line = 0;
    for (const auto& p : pagers) {
      grid->addWidget(caption(QString::fromLatin1(p.label)), line, 0);
      grid->addWidget(new Pager(p.current, p.total, {}, style), line, 1, Qt::AlignLeft);
      ++line;
    }
    panel.column->addLayout(grid);
    if (!shoot(panel, "widget_pager")) return -1;
  }
  {
    Panel panel;
    // A fixed width, which the adjustSize() in shoot can't shrink, gives both bars the room of a
    // dialog instead of their smallest size.
    panel.window.setFixedWidth(392);
    panel.column->addWidget(new BaseDialogTitleBar(translate(QStringLiteral("提示")), {}));
    panel.column->addWidget(new MyAlertHeadPage(translate(QStringLiteral("账户注销")), {}));
    if (!shoot(panel, "widget_dialog_head_bars")) return -1;
  }
  return written;
}

// The shared dialogs over the root window, one picture each.
int renderDialogs(MyApp& root, const QString& out, const QString& language) {
  // The main window's lists, opened with the routes before these pictures,
  // ask a server that isn't there; their failures' toasts are not the dialogs.
  shots::waitOutToasts(300, 5000);
  // Lives outside the list because the first opener captures it by reference; it has to last until
  // shootDialogs returns.
  QString failures;
  // As the orders tab lists failed cancels: one line per order with the
  // server's message as sent.
  for (int i = 0; i < 3; ++i) failures += QStringLiteral("合约%1:委托不存在\n").arg(i + 1);
  // The two CustomYouDialog entries differ just in their message, one a short heading and one a
  // question. Texts are translated when an opener runs, after the language has been set.
  const shots::Dialog dialogs[] = {
      {"dialog_tip", [&] { TipDialog::open(translate(QStringLiteral("提示")), failures); }},
      {"dialog_common",
       [] {
         CommonDialog::open(translate(QStringLiteral("账户注销")), translate(QStringLiteral("确定要销户吗?")), {});
       }},
      {"dialog_custom_you", [] { CustomYouDialog::open(translate(QStringLiteral("期权费提示")), {}, {}); }},
      {"dialog_custom_you_revoke",
       [] { CustomYouDialog::open(translate(QStringLiteral("确定要撤销此订单吗?")), {}, {}); }},
  };
  return shots::shootDialogs(root, out, language, dialogs);
}

// The main window's start-up reminders over the root window, one picture each.
int renderReminders(MyApp& root, const QString& out, const QString& language) {
  // The review reminders go straight to the root's overlay, so their openers capture the root; the
  // finance one opens itself from a date and a number.
  const shots::Dialog reminders[] = {
      {"main_reminder_finance_expiry", [] { FinanceRemindDialogPage::open(QStringLiteral("2027-01-15"), 7002); }},
      {"main_reminder_review_due",
       [&root] { root.overlay()->showDialog(new PeriodicReviewDialog([] {})); }},
      {"main_reminder_review_rejected",
       [&root] { root.overlay()->showDialog(new PeriodicReviewDialog2(QStringLiteral("地址证明已过期"))); }},
  };
  return shots::shootDialogs(root, out, language, reminders);
}

// The login screen's steps and modes, one picture each.
int renderLoginSteps(MyApp& root, const QString& out, const QString& language) {
  root.router()->toNamed(TdRouter::login);
  // The login screen asks for the newest version as it opens; with no server
  // behind these pictures that fails at once, and its toast is not the screen.
  shots::waitOutToasts(300, 5000);
  // Null when the page on top isn't the login page; the steps below need its logic, so there is
  // nothing to shoot then.
  auto* page = qobject_cast<LoginPage*>(root.router()->currentPage());
  if (!page) return -1;
  LoginLogic& logic = page->logic();
  LoginState& state = logic.state();
  int written = 0;
  auto shot = [&](const char* name) {
    if (!save(&root, out, QString::fromLatin1(name), language)) return false;
    ++written;
    return true;
  };
  state.loginStep = LoginState::kEmailStep;
  // changeLoginType() turns the mode over instead of setting it, so it is called here only if the
  // code mode isn't on yet. The call after the first picture then leads to the password mode
  // whatever the page opened with.
  if (state.loginType() != LoginState::kByCode) logic.changeLoginType();
  state.emailController->setText(testing_support::demo_text::kDemoEmail);
  if (!shot("login_step1_code")) return -1;
  logic.changeLoginType();
  // Typed again after the change of mode, so the picture has an address whatever the change did to
  // the field.
  state.emailController->setText(testing_support::demo_text::kDemoEmail);
  if (!shot("login_step1_password")) return -1;
  // Account and captcha are in place before the step is changed, so the account step opens with
  // both.
  state.accountController->setText(testing_support::demo_text::kDemoAccount);
  state.accountImageCaptcha = LoginLogic::getImageCaptcha();
  state.loginStep = LoginState::kAccountStep;
  if (!shot("login_step2_account")) return -1;
  // Already masked here, as this code does no masking of its own before the quick step is shown.
  state.quickLoginEmail = QStringLiteral("de***@harbor-crest.test");
  state.loginStep = LoginState::kQuickStep;
  if (!shot("login_step3_quick")) return -1;
  // Takes the login page off again, so the pictures after it start from the page below.
  root.router()->back();
  settle();
  return written;
}


// The main title bar with the search card open on a few stocks, then on a
// query that finds none; the unread dot is on.
int renderTitleBar(const QString& out, const QString& language) {
  // Static, so the stocks are added for the first language and found again for the second; the
  // isEmpty() test guards against filling twice. It also outlives the MainLogic built from it
  // below.
  static SplashState splash;
  if (splash.stockListMaps.isEmpty()) {
    // Ten of the eleven codes contain a 0, so the query "0" has plenty to find, and no field
    // contains "zzz". The rows also mix markets, a Latin name and one very long name.
    const struct {
      const char *code, *name, *pinyin, *market;
    } rows[] = {{"600000", "浦江银行", "pjyhpujiangyinhang", "101"},  {"000002", "万方A", "wfAwanfangA", "102"},
                {"00700", "腾云控股", "tykgtengyunkonggu", "103"}, {"601398", "工联银行", "glyhgonglianyinhang", "101"},
                {"300750", "宁海时代", "nhsdninghaishidai", "102"},  {"VLTR", "Voltra 2020", "Voltra 2020Voltra 2020", "104"},
                {"002594", "比翼达股份有限公司电动汽车", "bydgfyxgsddqc", "102"}, {"09988", "阿山川-SW", "asc-SW", "103"},
                {"601318", "中原平安", "zypazhongyuanpingan", "101"},  {"000651", "格林电器", "gldqgelindianqi", "102"},
                {"000001", "安平银行", "apyhanpingyinhang", "102"}};
    for (const auto& r : rows) {
      auto stock = std::make_shared<StockInfo>();
      stock->code = QString::fromUtf8(r.code);
      stock->name = QString::fromUtf8(r.name);
      stock->searchPinyin = QString::fromUtf8(r.pinyin);
      stock->marketNo = QString::fromLatin1(r.market);
      // Code and market joined, as in "600000_101".
      stock->innerCode = stock->code + QLatin1Char('_') + stock->marketNo;
      stock->kind = 1;
      splash.stockListMaps.putIfAbsent(stock);
    }
  }
  // Registered for this function only and removed at its end, so the main window shot later
  // doesn't meet this logic with its search text and unread flag.
  MainLogic& logic = platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash));
  // The shell follows the search text and focus (as its controller does).
  MainState& state = logic.state();
  // Serves as the context of both connections: when it goes out of scope they are cut, and the
  // lambdas holding a reference to the state can't be called any more.
  QObject follow;
  QObject::connect(state.searchController.get(), &platform::TextController::textChanged, &follow,
                   [&state](const QString& text) { state.searchHasText = !text.isEmpty(); });
  QObject::connect(&state.searchFocusNode, &platform::FocusNode::focusChanged, &follow,
                   [&state](bool focused) { state.searchHasFocus = focused; });
  int written = 0;
  {
    // The inner block ends the window's life before the logic is removed; the title bar was built
    // on that logic and must not outlast it.
    QWidget window;
    AppTheme::apply(&window);
    // Much taller than the title bar, which the stretch below holds at the top, so the search card
    // has room to open under it.
    window.resize(960, 340);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new WindowButtons(logic));
    column->addStretch(1);
    // Setting the flag alone changes nothing on screen; the update names the message button as the
    // part to redraw.
    logic.state().hasUnreadMessage = true;
    logic.update({main_update::kMessageBtn});
    window.show();
    // Qt gives keyboard focus to a widget only in the active window, and the search card depends
    // on the field having focus.
    QApplication::setActiveWindow(&window);
    auto shot = [&](const QString& text, const char* name) {
      logic.state().searchController->setText(text);
      logic.state().searchFocusNode.requestFocus();
      // Let the card finish its opening.
      for (int i = 0; i < 40; ++i) {
        // Forty rounds of at least 10 ms give the card some 0.4 s. Events are handled in each
        // round, since a plain sleep would hold up the animation too.
        QCoreApplication::processEvents();
        QThread::msleep(10);
      }
      if (!save(&window, out, QString::fromLatin1(name), language)) return false;
      ++written;
      return true;
    };
    // The second picture is skipped when the first fails.
    const bool ok = shot(QStringLiteral("0"), "main_title_bar_search") && shot(QStringLiteral("zzz"), "main_title_bar_no_results");
    logic.state().searchController->clear();
    // Noted in the count instead of returning here, so the clean-up after the block still runs.
    if (!ok) written = -1;
  }
  platform::Get::remove<MainLogic>();
  return written;
}

// The main window at its picture size, once per side-navigation page and once on
// the message page, with a few made-up index tickers in the status bar.
int renderMainWindow(MyApp& root, const QString& out, const QString& language) {
  // Kept to give the root its old size back once the pictures are done, as the later dialogs are
  // drawn over the same window.
  const QSize before = root.size();
  root.resize(shots::mainSize());
  root.router()->toNamed(TdRouter::main);
  settle();
  // The tickers and the page changes go through this page's logic, so without a main page on top
  // there is nothing to do but report failure.
  auto* page = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!page) return -1;
  MainLogic& logic = page->logic();
  MainState& state = logic.state();
  // The inner code is the name with "_IDX" added, which keeps the three indices apart although
  // they share one code.
  auto ticker = [](const char* name, double last, double change, double rate) {
    return std::make_shared<StockInfo>(1, QString::fromUtf8(name), QStringLiteral("900001"),
                                       QString::fromUtf8(name) + QStringLiteral("_IDX"), QStringLiteral("101"), 3,
                                       JsonNumber(last), JsonNumber(), JsonNumber(change), JsonNumber(rate), 1, 0, 0,
                                       std::nullopt);
  };
  // One index rises, one is unchanged and one falls, so the status bar shows each direction.
  state.indexInfos = {ticker("海港综合指数", 3051.125, 12.345, 0.405), ticker("湾区成份指数", 9876.5, 0, 0),
                      ticker("东岸科技指数", 17890.2, -85.33, -0.474)};
  logic.update();
  int written = 0;
  auto shot = [&](const QString& name) {
    // The controller may size the window when it opens; the pictures keep one size.
    root.resize(shots::mainSize());
    if (!save(&root, out, name, language)) return false;
    ++written;
    return true;
  };
  // In the order of the side navigation: the loop uses the same number for the name and for
  // switchTap, so a page moved there needs its name moved here.
  const char* names[] = {"main_markets", "main_watchlist", "main_stock", "main_trade", "main_me"};
  for (int i = 0; i < 5; ++i) {
    logic.switchTap(i);
    if (!shot(QString::fromLatin1(names[i]))) return -1;
  }
  // The message page is reached by its button, not by a navigation index, and so stands outside
  // the loop.
  logic.messageBtnClick();
  if (!shot(QStringLiteral("main_messages"))) return -1;
  // Back to the first page, so that the network error is shown over the markets and not over the
  // messages.
  logic.switchTap(0);
  // Swaps in the button that stands for the error and redraws just the network part; no connection
  // has to fail for it.
  state.networkStatusBtn = state.networkErrorBtn;
  logic.update({main_update::kNetwork});
  if (!shot(QStringLiteral("main_network_error"))) return -1;
  // Leaves the main page before the old size returns, so that the reminders find the root as it
  // was.
  root.router()->back();
  root.resize(before);
  settle();
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform as it is built. A platform already
  // set in the environment is kept, so the run can also be watched on a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The folder is the first argument and the flag is looked for in the second, so --smallest needs
  // a folder before it.
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  // Creates missing parent folders too, and an existing folder is no error.
  QDir().mkpath(out);
  // The splash starts its start-up work: keep its files out of the user's
  // folders, and give it no configuration host, so it stays at 0 %.
  QTemporaryDir scratch;
  // Registered under the base type, which is what a lookup asks for, and before MyApp is built,
  // since the start-up work begins with it. The temporary folder is declared ahead of the root
  // window and so is deleted after it.
  platform::Get::put<platform::StandardPaths>(std::unique_ptr<platform::StandardPaths>(new platform::FixedStandardPaths(
      scratch.filePath(QStringLiteral("Documents")), scratch.filePath(QStringLiteral("AppSupport")))));
  // Nothing here creates this file, so there are no settings to read a host from.
  DeploymentSettings::setFilePathForTests(scratch.filePath(QStringLiteral("none.ini")));

  MyApp root;
  root.resize(620, 420);
  root.show();
  // Without a host the configuration fails at once; the plain splash shots
  // are taken without that failure, which has a shot of its own below.
  SplashState& splash = platform::Get::find<SplashLogic>().state();
  QElapsedTimer waited;
  waited.start();
  while (splash.failedSteps.isEmpty() && waited.elapsed() < 5000) QCoreApplication::processEvents();
  // The wait ends with the first failure or after 5 s. Clearing the list doesn't redraw the splash
  // by itself; the update does.
  splash.failedSteps.clear();
  platform::Get::find<SplashLogic>().update();
  int written = 0;
  // "--smallest": the smallest window the terminal opens (a 1366-wide
  // screen), every screen of the main window and its dialogs at 1366 x 720.
  if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("--smallest")) {
    // Switched on before the first renderer runs, because renderMainWindow asks shots::mainSize()
    // for its size as it goes.
    shots::setSmallestWindow(true);
    for (const QString& language : {QStringLiteral("zh_CN"), QStringLiteral("en_US")}) {
      // Set before the screens are opened, so they are built with texts in this language.
      platform::Translations::instance().setLocale(language);
      using Renderer = int (*)(MyApp&, const QString&, const QString&);
      // The settings dialog is left out: a settings page it leaves behind
      // rebuilds on the language switch from a user row that is gone.
      const Renderer renderers[] = {renderMarketShots,  renderWatchlistShots, renderStockShots,   renderTradeShots,
                                    renderMainWindow,   renderMineShots,      renderTransferShots, renderDepositShots,
                                    renderFlowShots,    renderFinanceShots,   renderBankCardShots, renderMessageShots};
      for (Renderer render : renderers) {
        // The renderers share one signature and one answer, a count or a negative number. The
        // first negative one ends the program with 1 before it can lower the total.
        const int shots = render(root, out, language);
        if (shots < 0) return 1;
        written += shots;
      }
    }
    qInfo("%d screenshots at 1366 x 720 in %s", written, qPrintable(QDir(out).absolutePath()));
    // Layout faults are reported but don't change the exit code, which stays 0 when the pictures
    // were written.
    if (shots::layoutFaultCount() > 0) qWarning("%d layout faults (above)", shots::layoutFaultCount());
    return 0;
  }
  for (const QString& language : {QStringLiteral("zh_CN"), QStringLiteral("en_US")}) {
    platform::Translations::instance().setLocale(language);
    for (const auto& route : TdRouter::getPages()) {
      // The splash is already the page at the bottom, so it is shot as it stands; opening it would
      // put a second one on top, and the back() below would have to match.
      if (route.name != TdRouter::splash) root.router()->toNamed(route.name);
      if (!save(&root, out, shotName(route.name), language)) return 1;
      ++written;
      // Undoes toNamed before the next route, so pages don't pile up and the splash is on top
      // again for the pictures after the loop.
      if (route.name != TdRouter::splash) root.router()->back();
      settle();
    }
    // The splash half-way: two of the four start-up loads in.
    splash.progress = 55;
    // Progress and failed steps are plain state, so each change needs an update before it can be
    // seen in a picture.
    platform::Get::find<SplashLogic>().update();
    settle();
    if (!save(&root, out, QStringLiteral("splash_progress_55"), language)) return 1;
    ++written;
    // Two of the loads failed: what did not load, with retry and quit.
    splash.failedSteps = {StartupStep::StockList, StartupStep::Rates};
    platform::Get::find<SplashLogic>().update();
    if (!save(&root, out, QStringLiteral("splash_failed"), language)) return 1;
    ++written;
    // Back to no failures and 0 %, because the second language begins with the plain splash again.
    splash.failedSteps.clear();
    splash.progress = 0;
    platform::Get::find<SplashLogic>().update();
    // These counts are kept and tested together further down, so a failure in one of them still
    // lets the following pictures be written.
    const int controls = renderControls(out, language);
    const int dialogs = renderDialogs(root, out, language);
    const int login = renderLoginSteps(root, out, language);
    const int titleBar = renderTitleBar(out, language);
    // From here a renderer that fails ends the program at once; the count lives just in its if
    // statement.
    if (const int markets = renderMarketShots(root, out, language); markets >= 0) written += markets; else return 1;
    if (const int watchlist = renderWatchlistShots(root, out, language); watchlist >= 0) written += watchlist; else return 1;
    if (const int stocks = renderStockShots(root, out, language); stocks >= 0) written += stocks; else return 1;
    if (const int trade = renderTradeShots(root, out, language); trade >= 0) written += trade; else return 1;
    // Opens the main page by itself and leaves it again, so the reminders after it are drawn over
    // the page below.
    const int mainWindow = renderMainWindow(root, out, language);
    const int reminders = renderReminders(root, out, language);
    // Tested before the sum: a -1 added to the total would pass as one picture fewer instead of a
    // failure.
    if (controls < 0 || dialogs < 0 || login < 0 || titleBar < 0 || mainWindow < 0 || reminders < 0) return 1;
    written += controls + dialogs + login + titleBar + mainWindow + reminders;
    // Charts take no root window; the other renderers below do and share it, so each has to leave
    // it fit for the next.
    if (const int charts = renderCharts(out, language); charts >= 0) written += charts; else return 1;
    if (const int settings = renderSettings(root, out, language); settings >= 0) written += settings; else return 1;
    if (const int algo = renderAlgoShots(root, out, language); algo >= 0) written += algo; else return 1;
    if (const int optionOrders = renderOptionOrderShots(root, out, language); optionOrders >= 0) written += optionOrders; else return 1;
    if (const int optionLists = renderOptionListShots(root, out, language); optionLists >= 0) written += optionLists; else return 1;
    if (const int orders = renderOrderShots(root, out, language); orders >= 0) written += orders; else return 1;
    if (const int lists = renderTradeListShots(root, out, language); lists >= 0) written += lists; else return 1;
    if (const int mine = renderMineShots(root, out, language); mine >= 0) written += mine; else return 1;
    if (const int transfer = renderTransferShots(root, out, language); transfer >= 0) written += transfer; else return 1;
    if (const int deposit = renderDepositShots(root, out, language); deposit >= 0) written += deposit; else return 1;
    if (const int flow = renderFlowShots(root, out, language); flow >= 0) written += flow; else return 1;
    if (const int finance = renderFinanceShots(root, out, language); finance >= 0) written += finance; else return 1;
    if (const int cards = renderBankCardShots(root, out, language); cards >= 0) written += cards; else return 1;
    if (const int messages = renderMessageShots(root, out, language); messages >= 0) written += messages; else return 1;
  }
  // Reached only when no renderer failed, so the total covers both languages; the absolute path
  // shows where a relative folder ended up.
  qInfo("%d screenshots in %s", written, qPrintable(QDir(out).absolutePath()));
  return 0;
}
