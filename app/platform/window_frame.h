// The frameless native window, as the host program lends it to us: size,
// position, title, show, drag, minimise, maximise, close. Without a host (in
// tests) every call does nothing.
//
// Where the window lies is read and changed on the host's top-level widget,
// the window of the content parent it lends us.
#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

#include "host_api.h"

class QWidget;

namespace platform {

class WindowFrame {
 public:
  virtual ~WindowFrame() = default;

  // The frame registered in the locator (an empty one, driving nothing, when
  // none is). The entry installs the host's table into it before MyApp
  // registers the other services.
  static WindowFrame& instance();

  // Answers false when the host speaks another version of the table.
  bool install(const HcwtHostApi* host);
  bool isInstalled() const { return host_ != nullptr; }
  QWidget* contentParent() const;

  void setMinimumSize(int width, int height) const;
  void setSize(int width, int height) const;
  // Centres the window on its screen. After a size request that the window
  // has not taken yet (a platform may resize a shown window later), the
  // centring waits for that resize, so the window is centred at its new size
  // and not at the old one.
  void center() const;
  // Moves a window that reaches past the available area of its screen (the
  // screen-information service's, for the screen under its top-left corner)
  // the least distance that brings it inside; a window larger than the area
  // goes to the area's top-left. A window that fits stays where it is.
  void keepOnScreen() const;
  void setTitle(const QString& title) const;
  void show() const;
  void startDrag() const;
  void minimize() const;
  void toggleMaximize() const;
  void close() const;
  void setTitleButtonColors(quint32 normal, quint32 hovered, quint32 pressed) const;

  // Runs `action` once the host reports the native window ready; when it
  // already has (a screen opened later, such as the main window after the
  // login), on the next turn of the event loop. Only the last action given
  // before the window is ready runs then.
  void onReady(std::function<void()> action);
  bool isReady() const { return ready_; }

 private:
  // The top-level window whose geometry the host changes.
  QWidget* window() const;

  const HcwtHostApi* host_ = nullptr;
  // The size the window was last asked to take, within its limits, and the
  // centring that waits for it.
  mutable QSize requestedSize_;
  mutable QPointer<QObject> pendingCenter_;
  std::function<void()> readyAction_;
  bool ready_ = false;
};

}  // namespace platform
