// The signed-in session: who is signed in and the token, kept from the
// sign-in replies, and the one place that ends a session. Owned by MyApp and
// found through the locator (Get::find<Session>()).
//
// Everything that sends the user id or the token (the business API's
// envelope and uploads, the trade socket's login, the screens' requests, the
// export links) asks here; only the session and the local database touch the
// two stored preferences. A start takes the stored values once (restore()),
// so a client still signed in from the last run is recognised.
//
// Infrastructure (the business API's session guard, the trade socket) only
// reports that the server ended the session; Session closes both sockets,
// clears what must be cleared and fires EventLoginOutRefresh, then emits
// ended(), on which the shell closes dialogs and routes to the login screen.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

struct RespEmailLogin;

class Session : public QObject {
  Q_OBJECT
 public:
  enum class EndReason {
    ServerExpired,  // a business reply with a session code
    SocketExpired,  // a trade-socket frame with status 3
    SignOut,        // the client's own sign-out
  };
  Q_ENUM(EndReason)

  // What the login screen had in use when the e-mail sign-in succeeded.
  struct EmailSignIn {
    int loginType = 1;             // the login mode (by code 1, by password 2)
    bool rememberAccount = false;  // the remember-account box is ticked
    QString accountText;           // the account field's text as typed
  };

  // Who is signed in, as a request carries it.
  struct Credentials {
    std::optional<qint64> userId;
    QString token;
    // The user id a request sends: 0 when nobody is signed in.
    qint64 uid() const { return userId.value_or(0); }
  };

  // Restored from the stored values (restore()).
  explicit Session(QObject* parent = nullptr);

  // The registered session; made on first use.
  static Session& current();
  // What the registered session holds. Where none is registered (a part of
  // the application run on its own), what a start would restore from the
  // stored values now.
  static Credentials credentials();

  // Takes the stored user id and token, as a start does. The secret service
  // reads the stored token asynchronously: until it has answered,
  // isRestoring() is true, and restored() follows once it has (a sign-in or
  // an end in the meantime wins over the stored token).
  void restore();
  bool isRestoring() const { return restoring_; }

  // Keeps a successful e-mail sign-in: the login reply in the local database
  // (token, user id, phone number, e-mail address, trading-account rows and
  // the user row), then, when that was kept, the login mode, the masked
  // address, the remembered account and address (with the box ticked) and
  // last the e-mail-login flag. Answers whether the sign-in was kept.
  bool signedIn(const RespEmailLogin& reply, const EmailSignIn& form);
  // Keeps the user-info reply of a continued (quick) login: the same
  // database writes, without touching the login screen's preferences or the
  // flag. Answers what the database answered.
  std::optional<qint64> continued(const RespEmailLogin& reply);

  // The signed-in user and the token, as restored or as the last kept reply
  // gave them; nothing once the session has ended.
  std::optional<qint64> userId() const { return userId_; }
  const QString& token() const { return token_; }
  // A session by e-mail exists (the preference emailLogin).
  static bool isActive();

  // Ends the session; the readers then see nobody signed in. An expiry acts
  // only while signed in by e-mail; a sign-out always acts and also forgets
  // the stored token.
  void end(EndReason reason);

 signals:
  // The stored token has been read after restore().
  void restored();
  // After the sockets are closed and the logout event is fired.
  void ended(Session::EndReason reason);

 private:
  std::optional<qint64> keep(const RespEmailLogin& reply);
  // A restore still waiting for the stored token gives way to what came after.
  void finishRestoring();

  std::optional<qint64> userId_;
  QString token_;
  bool restoring_ = false;
  // Counts restores, kept replies and ends: a stored token read late does not
  // overwrite what came after the restore that asked for it.
  quint64 generation_ = 0;
};
