// Ends the session when the server says it is over: a business reply with a
// session code, while the user is signed in by e-mail, takes the user back to
// the login screen with both sockets closed.
#pragma once

#include <QString>
#include <functional>

class SessionGuard {
 public:
  static bool isSessionCode(const QString& code);

  // Runs the forced logout when signed in by e-mail; does nothing otherwise.
  static void endSession();

  // The sockets register how they are closed (they live elsewhere and later).
  static void setSocketClosers(std::function<void()> closeTradeSocket, std::function<void()> disconnectMarketSocket);
};
