// The logout of the settings tabs, apart from the dialog that holds them:
// the dialog builds the tabs' controllers, and they call this, so neither
// needs the other's header for it.
#pragma once

#include <QString>

namespace SettingSession {

// The settings dialog's object name, by which the logout finds it.
inline const QString kDialogName = QStringLiteral("settingDialog");

// Restores a maximised window when asked to, closes the settings dialog when
// it is the topmost dialog (the tabs' own dialogs have closed by then) and
// signs out through the session (both sockets closed, the e-mail-login flag
// cleared, the stored token forgotten, the login screen shown).
void leave(bool restoreWindow);

}  // namespace SettingSession
