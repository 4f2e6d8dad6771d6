// How the e-mail and the phone change ask for a code: the server mails it to
// `address` (the new address, or the user's own for a phone change) under
// the loading indicator; the code button shows the request on its way, and
// starts its countdown once the server confirmed the sending. A failure shows
// the reply's message. Nothing goes out while the button may not send.
#pragma once

#include <QString>

class ModifyCaptchaButton;
class QObject;

namespace ContactCode {

// The reply dies with `context`.
void request(QObject* context, ModifyCaptchaButton* button, const QString& address);

}  // namespace ContactCode
