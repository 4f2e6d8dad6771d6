// The frameless native window, as the host program lends it to us: size,
// position, title, show, drag, minimise, maximise, close. Without a host (in
// tests) every call does nothing.
#pragma once

#include <QString>
#include <functional>

#include "host_api.h"

namespace platform {

class WindowFrame {
 public:
  static WindowFrame& instance();

  // Answers false when the host speaks another version of the table.
  bool install(const HcwtHostApi* host);
  bool isInstalled() const { return host_ != nullptr; }
  QWidget* contentParent() const;

  void setMinimumSize(int width, int height) const;
  void setSize(int width, int height) const;
  void center() const;
  void setTitle(const QString& title) const;
  void show() const;
  void startDrag() const;
  void minimize() const;
  void toggleMaximize() const;
  void close() const;
  void setTitleButtonColors(quint32 normal, quint32 hovered, quint32 pressed) const;

  // Runs `action` once the host reports the native window ready.
  void onReady(std::function<void()> action);

 private:
  const HcwtHostApi* host_ = nullptr;
  std::function<void()> readyAction_;
};

}  // namespace platform
