// The signed-in session: who is signed in and the token, kept from the
// sign-in replies, and the one place that ends a session. Owned by MyApp and
// found through the locator (Get::find<Session>()).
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

  using QObject::QObject;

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

  // The signed-in user and the token, as the last kept reply gave them;
  // nothing once the session has ended.
  std::optional<qint64> userId() const { return userId_; }
  const QString& token() const { return token_; }
  // A session by e-mail exists (the preference emailLogin).
  static bool isActive();

  // Ends the session. An expiry acts only while signed in by e-mail; a
  // sign-out always acts and also forgets the stored token.
  void end(EndReason reason);

 signals:
  // After the sockets are closed and the logout event is fired.
  void ended(Session::EndReason reason);

 private:
  std::optional<qint64> keep(const RespEmailLogin& reply);

  std::optional<qint64> userId_;
  QString token_;
};
