#include "utils/session/session.h"

#include "platform/get.h"
// The sign-in reply is a server record (services/bean/); the session keeps
// what it carries.
#include "services/bean/resp_email_login.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/socket_control.h"

namespace {

std::optional<qint64> storedUserId() {
  const std::optional<QVariant> stored = SharedPrefs::get(PrefKeys::userId);
  if (!stored) return std::nullopt;
  const int type = stored->typeId();
  if (type != QMetaType::Int && type != QMetaType::LongLong) return std::nullopt;
  return stored->toLongLong();
}

}  // namespace

Session::Session(QObject* parent) : QObject(parent) { restore(); }

Session& Session::current() {
  return platform::Get::findOrPut<Session>([] { return new Session; });
}

Session::Credentials Session::credentials() {
  if (const Session* session = platform::Get::tryFind<Session>()) return {session->userId_, session->token_};
  return {storedUserId(), SharedPrefs::getString(PrefKeys::token)};
}

void Session::restore() {
  const quint64 generation = ++generation_;
  userId_ = storedUserId();
  token_ = SharedPrefs::getString(PrefKeys::token);
  restoring_ = !SharedPrefs::secretStore().isLoaded();
  if (!restoring_) return;
  SharedPrefs::whenLoaded(this, [this, generation] {
    if (generation != generation_) return;
    token_ = SharedPrefs::getString(PrefKeys::token);
    restoring_ = false;
    emit restored();
  });
}

std::optional<qint64> Session::keep(const RespEmailLogin& reply) {
  // The database writes the token and user id preferences first, then the
  // rows; a reply it refuses leaves the session as it was.
  const std::optional<qint64> saved = DBManager::getInstance().saveUser(reply);
  if (saved) {
    ++generation_;
    finishRestoring();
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

void Session::finishRestoring() {
  if (!restoring_) return;
  restoring_ = false;
  emit restored();
}

bool Session::isActive() { return DBManager::isEmailLogin(); }

void Session::end(EndReason reason) {
  if (reason != EndReason::SignOut && !isActive()) return;
  SharedPrefs::set(PrefKeys::emailLogin, false);
  // A sign-out forgets the stored session for good, so the next start asks
  // for the full sign-in; an expiry keeps the stored token as it was.
  if (reason == EndReason::SignOut) SharedPrefs::set(PrefKeys::token, QString());
  ++generation_;
  finishRestoring();
  userId_.reset();
  token_.clear();
  if (auto* sockets = platform::Get::tryFind<SocketControl>()) {
    sockets->closeTrade();
    sockets->disconnectMarket();
  }
  if (reason != EndReason::SignOut) eventbus().fire(EventLoginOutRefresh{});
  emit ended(reason);
}
