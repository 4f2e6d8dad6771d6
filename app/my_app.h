// The root application: the route stack, the overlay layer above it, the
// theme and the translations, all inside the host's window.
#pragma once

#include <QWidget>

#include "utils/session/session.h"

namespace platform {
class Overlay;
class Router;
}  // namespace platform

class MyApp : public QWidget {
  Q_OBJECT
 public:
  explicit MyApp(QWidget* parent = nullptr);
  ~MyApp() override;

  platform::Router* router() const { return router_; }
  platform::Overlay* overlay() const { return overlay_; }

  // What the shell does when a session has ended: closes what is open over
  // the window and goes to the login screen, as the reason asks. A server
  // expiry first dismisses the overlay layer once (the loading indicator,
  // else the topmost dialog), then closes up to two overlays; a trade-socket
  // expiry closes up to two overlays; a sign-out closes nothing. Each then
  // pops the current route and pushes "/login".
  static void leaveSession(platform::Router* router, platform::Overlay* overlay, Session::EndReason reason);

 private:
  platform::Router* router_;
  platform::Overlay* overlay_;
};

// Gives the ready native window its start-up size, centres it, titles it and
// only then shows it.
void applyWindowReadySteps();
