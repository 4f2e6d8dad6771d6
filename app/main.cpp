// Entry of the application library (filled in with the root application).
#include <QtGlobal>
#include "host_api.h"

extern "C" Q_DECL_EXPORT int hcwt_app_start(const HcwtHostApi* host, int, const char* const*) {
  if (!host || host->version != HCWT_HOST_API_VERSION) return HCWT_START_VERSION_MISMATCH;
  return HCWT_START_OK;
}
