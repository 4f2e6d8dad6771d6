/*
 * Fills the locator at start with the objects the rest of the program asks it for. Dialogs are
 * registered as factories under the names the page controllers declare, so a dialog is built only
 * when its factory runs. Two adapters connect parts that do not know each other: one answers stock
 * look-ups from the splash's map, the other gives the exchange dialog the principal held by the
 * main shell. Both read their source at each call and keep no copy.
 */
#include "default_services.h"

#include "common/tool/stock_lookup.h"
#include "dialog/mine/mine_statement/mine_statement_page.h"
#include "dialog/trade/exchange/exchange_page.h"
#include "dialog/trade/trade_golden/td_trade_golden_page.h"
#include "dialog/trade/trade_withdrop/trade_with_drop_page.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_offers.h"
#include "pages/login/widget/forget_login_pwd/forget_login_pwd_view.h"
#include "pages/login/widget/forget_trade_pwd/forget_trade_pwd_view.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account/my_account/my_account_logic.h"
#include "pages/mine/account/my_transfer/my_transfer_page.h"
#include "pages/setting/setting_dialog.h"
#include "pages/trade/quick_new_trade/quick_new_trade_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/dialog_factories.h"
#include "platform/get.h"
#include "platform/network_monitor.h"
#include "platform/screen_info.h"
#include "platform/standard_paths.h"
#include "platform/url_launcher.h"
#include "platform/window_frame.h"
#include "utils/database/db_manager.h"
#include "utils/http/http_manager.h"
#include "utils/session/session.h"
#include "utils/socket/live_socket_control.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace {

// The shared tools find stocks in the start-up stock map.
class SplashStockLookup : public StockLookup {
 public:
  std::optional<StockPriceKind> find(const QString& innerCode) override {
    // The splash is looked up on every call, since it may not be registered at that moment.
    const SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
    const std::shared_ptr<StockInfo>* stock = splash ? splash->state().stockListMaps.find(innerCode) : nullptr;
    // Two levels can be empty: the code may be missing from the map, or its entry may hold a null
    // pointer.
    if (!stock || !*stock) return std::nullopt;
    // The two fields are copied, so the answer stays valid when the map changes later.
    return StockPriceKind{(*stock)->stockType, (*stock)->marketNo};
  }
};

// The principal available in a currency, from the main shell's cached unit
// assets (none while the main window is not open or the asset not loaded).
std::optional<double> availablePrincipal(const QString& currency) {
  const MainLogic* main = platform::Get::tryFind<MainLogic>();
  if (!main) return std::nullopt;
  const MainState& state = main->state();
  // Text other than CNH takes the HKD asset.
  const auto& asset = currency == QLatin1String("CNH") ? state.cnhUnitAsset : state.hkdUnitAsset;
  if (!asset) return std::nullopt;
  return asset->fycash;
}

}  // namespace

void registerDefaultServices() {
  using platform::Get;
  // Each accessor registers its default when nothing is registered yet.
  platform::WindowFrame::instance();
  platform::StandardPaths::instance();
  platform::ScreenInfo::instance();
  platform::UrlLauncher::instance();
  platform::NetworkMonitor::instance();
  HttpManager::getInstance();
  DBManager::getInstance();
  SocketManager::getInstance();
  MQSocketManager::getInstance();
  // This has to come before the first StockLookup::instance() call, which would register the
  // lookup that finds nothing; findOrPut would then keep that one.
  Get::findOrPut<StockLookup>([] { return new SplashStockLookup; });
  LoginOffers::instance();
  // The reference is to the registry the locator holds, whether just created or put there before,
  // so the factories below go to the one in use.
  auto& dialogs = Get::findOrPut<platform::DialogFactories>([] { return new platform::DialogFactories; });
  dialogs.set(LoginLogic::kForgetLoginPasswordDialog, [] { return new ForgetLoginPwdPage; });
  dialogs.set(LoginLogic::kForgetTradePasswordDialog, [] { return new ForgetTradePwdPage; });
  dialogs.set(MainLogic::kSettingDialog, [] { return new SettingDialog; });
  dialogs.set(MainLogic::kQuickOrderDialog, [] { return new QuickNewTradePage; });
  dialogs.set(MyAccountLogic::kDepositDialog, [] { return new TdTradeGoldenPage; });
  // The page gets the function and not a figure, so each call reads the asset loaded by then.
  dialogs.set(MyAccountLogic::kExchangeDialog, [] { return new ExchangePage(availablePrincipal); });
  dialogs.set(MyAccountLogic::kWithdrawalDialog, [] { return new TradeWithDropPage; });
  dialogs.set(MyAccountLogic::kTransferDialog, [] { return new MyTransferPage; });
  dialogs.set(MyAccountLogic::kStatementDialog, [] { return new MineStatementPage; });
  Get::findOrPut<SocketControl>([] { return new LiveSocketControl; });
  Session::current();
}
