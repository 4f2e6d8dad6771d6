/*
 * Passes each request on to the root overlay, which is looked up anew on every call, so nothing is
 * stored here. Each function has its own way out when there is no overlay. openRegistered() builds
 * its content by name and then takes the same path as open().
 */
#include "widgets/td_dialog_layer.h"

#include <QDebug>
#include <QWidget>

#include "platform/dialog_factories.h"
#include "platform/get.h"
#include "platform/overlay.h"

namespace TdDialogLayer {

bool open(QWidget* content, bool barrierDismissible, Entrance entrance) {
  platform::Overlay* overlay = platform::Overlay::instance();
  if (!overlay) {
    // The content is consumed even on failure: a caller must not touch it after false.
    delete content;
    return false;
  }
  platform::DialogOptions options;
  options.barrierDismissible = barrierDismissible;
  options.slideInMs = entrance == Entrance::Slide ? kSlideInMs : 0;
  overlay->showDialog(content, std::move(options));
  return true;
}

bool openRegistered(const QString& name, bool barrierDismissible) {
  const auto* factories = platform::Get::tryFind<platform::DialogFactories>();
  QWidget* content = factories ? factories->make(name) : nullptr;
  return content && open(content, barrierDismissible);
}

void close(QWidget* content) {
  platform::Overlay* overlay = platform::Overlay::instance();
  // Also reached when the overlay answers that it closed nothing.
  if (!overlay || !overlay->closeDialog(content)) content->hide();
}

void toast(const QString& text) {
  if (platform::Overlay* overlay = platform::Overlay::instance()) {
    overlay->toast(text);
  } else {
    qInfo().noquote() << "toast:" << text;
  }
}

}  // namespace TdDialogLayer
