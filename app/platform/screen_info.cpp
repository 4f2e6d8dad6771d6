#include "platform/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

ScreenInfo::Query& query() {
  static ScreenInfo::Query q;
  return q;
}

std::optional<DisplayInfo> systemDisplay(QString* error) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    *error = QStringLiteral("no primary screen");
    return std::nullopt;
  }
  const QSize size = screen->size();
  return DisplayInfo{double(size.width()), double(size.height()), screen->devicePixelRatio()};
}

}  // namespace

std::optional<DisplayInfo> ScreenInfo::primaryDisplay(QString* error) {
  return query() ? query()(error) : systemDisplay(error);
}

void ScreenInfo::setQuery(Query q) { query() = std::move(q); }

}  // namespace platform
