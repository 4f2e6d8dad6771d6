/*
 * Steps the app through the login screen and then the main window, opening dialogs in turn and
 * saving a picture of each. The router picks the screen, the overlay holds the dialogs, and a
 * local helper waits, saves and counts. Dialogs are closed again after their picture, so the next
 * one starts over a bare screen. A demo user is written straight into the main page's state in
 * place of a real sign-in. The first failure ends the run with -1.
 */
#include "screenshots/settings_shots.h"

#include <QApplication>

#include "my_app.h"
#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/setting/setting_account_safety/authorize_trade_account.h"
#include "pages/setting/setting_account_safety/modify_pwd_dialog.h"
#include "pages/setting/setting_basic/modify_email/modify_email_dialog.h"
#include "pages/setting/setting_basic/modify_phone/modify_phone_dialog.h"
#include "pages/setting/setting_basic/modify_phone/my_pop_country_widget.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline/setting_headline_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/shot_support.h"

namespace {

using shots::save;
using shots::settle;

// The demo client as the main window holds it after a sign-in.
void fillUser(MainState& state) {
  // Mail and phone come in a plain and a masked form, such as 13900001234 beside 139****1234; keep
  // each pair in step.
  DBUser user;
  user.userId = 10001;
  user.realName = QStringLiteral("演示用户");
  user.male = QStringLiteral("1");
  user.mail = QStringLiteral("demo@harbor-crest.test");
  user.mailNo = QStringLiteral("d****o@harbor-crest.test");
  user.mobile = QStringLiteral("13900001234");
  user.mobileNo = QStringLiteral("139****1234");
  state.dbUser = user;
  DBUserTradeAccount account;
  account.accountNo = QStringLiteral("88000001");
  state.stockTradeAccount = account;
  state.loginType = MainState::kStockAccountLoggedIn;
}

}  // namespace

int renderSettings(MyApp& root, const QString& out, const QString& language) {
  const QSize before = root.size();
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  auto shot = [&](const QString& name) {
    // No server answers here: a tab's failed query toasts; let it go first.
    shots::waitOutToasts(100, 3000);
    if (!save(&root, out, name, language)) return false;
    // Reached only after the file is written, so a failed picture is not counted.
    ++written;
    return true;
  };

  // The two forgotten-password dialogs over the login screen.
  root.resize(620, 421);
  root.router()->toNamed(TdRouter::login);
  settle();
  LoginLogic::openForgetLoginPassword();
  if (!shot(QStringLiteral("forget_login_password"))) return -1;
  overlay->closeDialogs(1);
  LoginLogic::openForgetTradePassword();
  if (!shot(QStringLiteral("forget_trade_password"))) return -1;
  overlay->closeDialogs(1);
  root.router()->back();

  // The settings dialog over the main window.
  root.resize(shots::mainSize());
  root.router()->toNamed(TdRouter::main);
  settle();
  // The cast gives null when another page is current. The state taken below is a reference into
  // this page's logic, so use it only while the page is on the router.
  auto* page = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!page) return -1;
  MainState& state = page->logic().state();
  fillUser(state);
  // The headline logic is looked up only after the settings dialog has been opened and settled,
  // and is then switched to the wanted tab.
  const auto openTab = [&](int index) {
    page->logic().setting();
    settle();
    platform::Get::find<SettingHeadlineLogic>().changeIndex(index);
    root.resize(shots::mainSize());
  };
  // The position in this array is the index passed to openTab: settings_account is tab 1, which
  // the login-state loop below opens again.
  const char* tabs[] = {"settings_basic", "settings_account", "settings_display", "settings_version"};
  for (int i = 0; i < 4; ++i) {
    openTab(i);
    if (!shot(QString::fromLatin1(tabs[i]))) return -1;
    overlay->closeDialogs(1);
    settle();
  }
  for (const auto& [loginType, name] : {std::pair{MainState::kStockAccountOpened, "settings_account_not_logged_in"},
                                        std::pair{MainState::kNoStockAccount, "settings_account_not_opened"}}) {
    // Set before the dialog opens, so that it comes up with this login state already in place.
    state.loginType = loginType;
    openTab(1);
    if (!shot(QString::fromLatin1(name))) return -1;
    overlay->closeDialogs(1);
    settle();
  }
  state.loginType = MainState::kStockAccountLoggedIn;

  // The dialogs the tabs open, each over the open settings dialog.
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"settings_modify_email", [] { ModifyEmail::modifyEmailDialog(); }},
      {"settings_modify_phone", [] { ModifyPhone::modifyPhoneDialog(); }},
      {"settings_authorize", [] { AuthorizeTradePage::open(false, {}); }},
      {"settings_modify_login_password", [] { ModifyPwdPage::open(ModifyPwdPage::Kind::Login, {}); }},
      {"settings_modify_trade_password", [] { ModifyPwdPage::open(ModifyPwdPage::Kind::Trade, {}); }},
  };
  for (const auto& [name, open] : dialogs) {
    openTab(0);
    open();
    if (!shot(QString::fromLatin1(name))) return -1;
    // Two dialogs are stacked here, the listed one and the settings dialog beneath it, so both are
    // closed.
    overlay->closeDialogs(2);
    settle();
  }

  // The country list of the phone change, alone.
  LoadCountryType china;
  china.country_code = QStringLiteral("86");
  china.name = QStringLiteral("中国");
  LoadCountryType hongKong;
  hongKong.country_code = QStringLiteral("852");
  hongKong.name = QStringLiteral("中国香港");
  MyPopCountryPage countries({china, hongKong}, {});
  countries.resize(MyPopCountryPage::kWidth, MyPopCountryPage::heightFor(2));
  countries.show();
  // Saved directly, because shot grabs the root window and this widget has a window of its own.
  if (!save(&countries, out, QStringLiteral("settings_country_list"), language)) return -1;
  ++written;

  root.router()->back();
  root.resize(before);
  settle();
  return written;
}
