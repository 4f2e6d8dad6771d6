/*
 * Reads Qt's screens afresh on each call, so a changed display shows in the next answer.
 */
#include "platform/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/get.h"

namespace platform {

std::optional<DisplayInfo> ScreenInfo::display(QString* error) const {
  QScreen* screen = QGuiApplication::primaryScreen();
  // `error` must point to a string; it is written only here.
  if (!screen) {
    *error = QStringLiteral("no primary screen");
    return std::nullopt;
  }
  // Logical pixels: a 3840 x 2160 panel at ratio 2 gives 1920, 1080 and 2.
  const QSize size = screen->size();
  return DisplayInfo{double(size.width()), double(size.height()), screen->devicePixelRatio()};
}

std::optional<QRect> ScreenInfo::availableArea(QPoint point) const {
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return screen->availableGeometry();
}

const ScreenInfo& ScreenInfo::instance() {
  return Get::findOrPut<ScreenInfo>([] { return new ScreenInfo; });
}

}  // namespace platform
