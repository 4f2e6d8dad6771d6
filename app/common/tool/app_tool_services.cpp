/*
 * Default implementations of the services the shared tools call, each forwarding to the overlay,
 * the local database, the preference store or the endpoint configuration. Callers reach them
 * through the instance that the locator holds, so a registered subclass can replace any one of
 * them.
 */
#include "common/tool/app_tool_services.h"

#include <QDebug>

#include "platform/get.h"
#include "platform/overlay.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

void AppToolServices::showToast(const QString& text, const QString& kind) {
  if (platform::Overlay* overlay = platform::Overlay::instance()) {
    overlay->toast(text, platform::Overlay::kToastMs, kind);
  } else {
    qInfo().noquote() << "toast:" << text;
  }
}

void AppToolServices::showFailureNotice(const QString& text) {
  if (platform::Overlay* overlay = platform::Overlay::instance()) overlay->dismiss();
  // The call is virtual, so a subclass that overrides showToast also receives the failure notices.
  showToast(text, {});
}

void AppToolServices::readUserState(std::function<void(std::optional<int> state)> reply) {
  // The local database answers at once; a missing row or a failed read gives
  // nothing.
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  std::optional<int> state;
  // Tests the row before its field; when either is missing, the reply still runs, with nothing.
  if (user && user->state) state = static_cast<int>(*user->state);
  reply(state);
}

QVariant AppToolServices::preference(const QString& key) { return SharedPrefs::get(key).value_or(QVariant()); }

QString AppToolServices::businessBaseUrl() { return businessApiBaseUrl(); }

std::optional<StockPriceKind> AppToolServices::findStock(const QString&) { return std::nullopt; }

AppToolServices& AppToolServices::instance() {
  // The factory runs only when no services are registered yet.
  return platform::Get::findOrPut<AppToolServices>([] { return new AppToolServices; });
}
