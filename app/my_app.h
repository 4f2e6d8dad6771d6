// The root application: the route stack, the overlay layer above it, the
// theme and the translations, all inside the host's window.
#pragma once

#include <QWidget>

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

 private:
  platform::Router* router_;
  platform::Overlay* overlay_;
};

// Gives the ready native window its start-up size, centres it, titles it and
// only then shows it.
void applyWindowReadySteps();
