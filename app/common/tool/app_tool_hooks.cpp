/*
 * Keeps one process-wide set of replaceable callbacks and routes the shared tools' requests
 * through it. A request tests its own slot at the moment of the call: a filled slot answers alone,
 * an empty one falls back to the overlay, the local database, the preference store or the
 * configured endpoint, and a stock lookup to nothing. Installing or resetting a hook therefore
 * takes effect from the next request.
 */
#include "common/tool/app_tool_hooks.h"

#include <QDebug>

#include "common/config/server_endpoints.h"
#include "platform/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {
struct Hooks {
  AppToolHooks::ShowToast showToast;
  AppToolHooks::UserStateSource userState;
  AppToolHooks::PreferenceReader preference;
  AppToolHooks::BaseUrlSource baseUrl;
  AppToolHooks::StockLookup stockLookup;
};

// Built on first use, so a setter called during another file's static initialisation still finds a
// constructed object.
Hooks& hooks() {
  static Hooks value;
  return value;
}
}  // namespace

// Passing an empty function brings back the fallback of this slot alone.
void AppToolHooks::setShowToast(ShowToast hook) { hooks().showToast = std::move(hook); }
void AppToolHooks::setUserStateSource(UserStateSource hook) { hooks().userState = std::move(hook); }
void AppToolHooks::setPreferenceReader(PreferenceReader hook) { hooks().preference = std::move(hook); }
void AppToolHooks::setBusinessBaseUrl(BaseUrlSource hook) { hooks().baseUrl = std::move(hook); }
void AppToolHooks::setStockLookup(StockLookup hook) { hooks().stockLookup = std::move(hook); }
void AppToolHooks::reset() { hooks() = Hooks{}; }

void AppToolHooks::showToast(const QString& text) {
  if (hooks().showToast) {
    hooks().showToast(text);
  } else if (platform::Overlay* overlay = platform::Overlay::instance()) {
    overlay->toast(text);
  } else {
    qInfo().noquote() << "toast:" << text;
  }
}

void AppToolHooks::readUserState(std::function<void(std::optional<int> state)> reply) {
  if (hooks().userState) {
    hooks().userState(std::move(reply));
  } else {
    // The local database answers at once; a missing row or a failed read
    // gives nothing.
    const std::optional<DBUser> user = DBManager::getInstance().getUser();
    std::optional<int> state;
    // A missing row and a row without a state both leave `state` empty, and the reply still runs
    // once.
    if (user && user->state) state = static_cast<int>(*user->state);
    reply(state);
  }
}

QVariant AppToolHooks::preference(const QString& key) {
  if (hooks().preference) return hooks().preference(key);
  return SharedPrefs::get(key).value_or(QVariant());
}

QString AppToolHooks::businessBaseUrl() { return hooks().baseUrl ? hooks().baseUrl() : businessApiBaseUrl(); }

std::optional<StockPriceKind> AppToolHooks::findStock(const QString& innerCode) {
  return hooks().stockLookup ? hooks().stockLookup(innerCode) : std::nullopt;
}
