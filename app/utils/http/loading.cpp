/*
 * Forwards both calls to the overlay, and does nothing while none exists.
 */
#include "utils/http/loading.h"

#include "platform/overlay.h"

void Loading::show() {
  if (auto* overlay = platform::Overlay::instance()) overlay->showLoading();
}

void Loading::dismiss() {
  if (auto* overlay = platform::Overlay::instance()) overlay->hideLoading();
}
