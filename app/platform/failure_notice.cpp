/*
 * Clears the loading indicator, however many callers still hold it, or else closes the top dialog,
 * and then raises the toast.
 */
#include "platform/failure_notice.h"

#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/toaster.h"

namespace platform {

void FailureNotice::show(const QString& text) {
  if (Overlay* overlay = Overlay::instance()) overlay->dismiss();
  Toaster::toast(text);
}

FailureNotice& FailureNotice::instance() {
  return Get::findOrPut<FailureNotice>([] { return new FailureNotice; });
}

}  // namespace platform
