/*
 * Runs the logout in three steps, of which only the sign-out is unconditional: without an overlay,
 * neither the window nor a dialog is touched.
 */
#include "pages/setting/setting_session.h"

#include <QWidget>

#include "pages/login/login_logic.h"
#include "platform/overlay.h"
#include "platform/window_frame.h"

void SettingSession::leave(bool restoreWindow) {
  platform::Overlay* overlay = platform::Overlay::instance();
  if (restoreWindow && overlay && overlay->window()->isMaximized()) platform::WindowFrame::instance().toggleMaximize();
  QWidget* top = overlay ? overlay->topDialog() : nullptr;
  if (top && top->objectName() == kDialogName) overlay->closeTop();
  LoginLogic::signOut();
}
