// The signed-in session: the one place that ends it. Owned by MyApp and found
// through the locator (Get::find<Session>()).
//
// Infrastructure (the business API's session guard, the trade socket) only
// reports that the server ended the session; Session closes both sockets,
// clears what must be cleared and fires EventLoginOutRefresh, then emits
// ended(), on which the shell closes dialogs and routes to the login screen.
#pragma once

#include <QObject>

class Session : public QObject {
  Q_OBJECT
 public:
  enum class EndReason {
    ServerExpired,  // a business reply with a session code
    SocketExpired,  // a trade-socket frame with status 3
    SignOut,        // the client's own sign-out
  };
  Q_ENUM(EndReason)

  using QObject::QObject;

  // Ends the session. An expiry acts only while signed in by e-mail (the
  // preference emailLogin); a sign-out always acts and also forgets the
  // stored token.
  void end(EndReason reason);

 signals:
  // After the sockets are closed and the logout event is fired.
  void ended(Session::EndReason reason);
};
