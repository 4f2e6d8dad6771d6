// The business API's side of a session the server has ended: a reply with a
// session code is reported to the Session (found through the locator), which
// ends the session while the user is signed in by e-mail. The guard itself
// neither closes dialogs nor navigates.
#pragma once

#include <QString>

class SessionGuard {
 public:
  static bool isSessionCode(const QString& code);

  // Reports that the server ended the session.
  static void endSession();
};
