/*
 * Shows a message as a toast on the overlay, or logs its text without the kind when there is no
 * overlay.
 */
#include "platform/toaster.h"

#include <QDebug>

#include "platform/get.h"
#include "platform/overlay.h"

namespace platform {

void Toaster::show(const QString& text, const QString& kind) {
  if (Overlay* overlay = Overlay::instance()) {
    overlay->toast(text, Overlay::kToastMs, kind);
  } else {
    qInfo().noquote() << "toast:" << text;
  }
}

Toaster& Toaster::instance() {
  return Get::findOrPut<Toaster>([] { return new Toaster; });
}

}  // namespace platform
