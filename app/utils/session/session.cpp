#include "utils/session/session.h"

#include "platform/get.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_control.h"

void Session::end(EndReason reason) {
  if (reason != EndReason::SignOut && !DBManager::isEmailLogin()) return;
  SharedPrefs::set(PrefKeys::emailLogin, false);
  // A sign-out forgets the stored session for good, so the next start asks
  // for the full sign-in; an expiry keeps the token as it was.
  if (reason == EndReason::SignOut) SharedPrefs::set(PrefKeys::token, QString());
  if (auto* sockets = platform::Get::tryFind<SocketControl>()) {
    sockets->closeTrade();
    sockets->disconnectMarket();
  }
  if (reason != EndReason::SignOut) eventbus().fire(EventLoginOutRefresh{});
  emit ended(reason);
}
