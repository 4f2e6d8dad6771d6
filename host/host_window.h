// The host's one top-level window: frameless, hidden until the application
// shows it, with a content widget that the application fills.
#pragma once

#include <QWidget>

#include "host_api.h"

class HostWindow : public QWidget {
  Q_OBJECT
 public:
  HostWindow(const QString& title, QPoint origin, QSize size);

  QWidget* content() const { return content_; }

  // The function table handed to the application; valid while the window lives.
  const HcwtHostApi* api() const { return &api_; }

  // Runs the action registered through onWindowReady, on a later loop turn.
  void announceReady();

  QColor titleButtonColor(int which) const { return buttonColors_[which]; }

 private:
  static HostWindow* self(void* window) { return static_cast<HostWindow*>(window); }

  QWidget* content_;
  HcwtHostApi api_{};
  void (*readyAction_)(void*) = nullptr;
  void* readyContext_ = nullptr;
  QColor buttonColors_[3];
};
