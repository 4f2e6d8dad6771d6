/*
 * Matches three reply codes exactly and reports an ended session, doing nothing when the locator
 * has no Session.
 */
#include "utils/http/session_guard.h"

#include "platform/get.h"
#include "utils/session/session.h"

bool SessionGuard::isSessionCode(const QString& code) {
  return code == QLatin1String("000002") || code == QLatin1String("000003") || code == QLatin1String("100");
}

void SessionGuard::endSession() {
  if (auto* session = platform::Get::tryFind<Session>()) session->end(Session::EndReason::ServerExpired);
}
