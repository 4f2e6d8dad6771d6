#include "utils/http/session_guard.h"

#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {
struct Closers {
  std::function<void()> tradeSocket;
  std::function<void()> marketSocket;
};
Closers& closers() {
  static Closers value;
  return value;
}
}  // namespace

bool SessionGuard::isSessionCode(const QString& code) {
  return code == QLatin1String("000002") || code == QLatin1String("000003") || code == QLatin1String("100");
}

void SessionGuard::setSocketClosers(std::function<void()> closeTradeSocket,
                                    std::function<void()> disconnectMarketSocket) {
  closers() = {std::move(closeTradeSocket), std::move(disconnectMarketSocket)};
}

void SessionGuard::endSession() {
  if (!DBManager::isEmailLogin()) return;
  platform::Overlay* overlay = platform::Overlay::instance();
  if (overlay) overlay->dismiss();
  SharedPrefs::set(PrefKeys::emailLogin, false);
  if (closers().tradeSocket) closers().tradeSocket();
  if (closers().marketSocket) closers().marketSocket();
  eventbus().fire(EventLoginOutRefresh{});
  if (overlay) overlay->closeDialogs(2);
  if (platform::Router* router = platform::Router::instance()) router->offNamed(TdRouter::login);
}
