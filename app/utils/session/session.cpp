#include "utils/session/session.h"

#include "platform/get.h"
#include "services/bean/resp_email_login.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_control.h"

std::optional<qint64> Session::keep(const RespEmailLogin& reply) {
  // The database writes the token and user id preferences first, then the
  // rows; a reply it refuses leaves the session as it was.
  const std::optional<qint64> saved = DBManager::getInstance().saveUser(reply);
  if (saved) {
    userId_ = reply.data.userId;
    token_ = reply.data.token.value_or(QString());
  }
  return saved;
}

bool Session::signedIn(const RespEmailLogin& reply, const EmailSignIn& form) {
  const std::optional<qint64> saved = keep(reply);
  if (!saved || *saved <= 0) return false;
  SharedPrefs::set(PrefKeys::loginType, form.loginType);
  SharedPrefs::set(PrefKeys::loginEmailX, reply.data.mailNo.value_or(QString()));
  if (form.rememberAccount) {
    SharedPrefs::set(PrefKeys::loginAccount, form.accountText);
    SharedPrefs::set(PrefKeys::loginEmail, reply.data.mail.value_or(QString()));
  }
  SharedPrefs::set(PrefKeys::emailLogin, true);
  return true;
}

std::optional<qint64> Session::continued(const RespEmailLogin& reply) { return keep(reply); }

bool Session::isActive() { return DBManager::isEmailLogin(); }

void Session::end(EndReason reason) {
  if (reason != EndReason::SignOut && !isActive()) return;
  SharedPrefs::set(PrefKeys::emailLogin, false);
  // A sign-out forgets the stored session for good, so the next start asks
  // for the full sign-in; an expiry keeps the stored token as it was.
  if (reason == EndReason::SignOut) SharedPrefs::set(PrefKeys::token, QString());
  userId_.reset();
  token_.clear();
  if (auto* sockets = platform::Get::tryFind<SocketControl>()) {
    sockets->closeTrade();
    sockets->disconnectMarket();
  }
  if (reason != EndReason::SignOut) eventbus().fire(EventLoginOutRefresh{});
  emit ended(reason);
}
