// A stand-in application for the host's tests: records what the host hands
// over, then closes the window so the host's event loop ends.
//
// HCWT_PROBE_OUT  file that receives one line per argument, hex-encoded bytes
// HCWT_PROBE_MODE "refuse" answers as an application of another version
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "host_api.h"

extern "C" Q_DECL_EXPORT int hcwt_app_start(const HcwtHostApi* host, int argc, const char* const* argv) {
  if (qgetenv("HCWT_PROBE_MODE") == "refuse") return HCWT_START_VERSION_MISMATCH;
  QFile out(QString::fromLocal8Bit(qgetenv("HCWT_PROBE_OUT")));
  if (out.open(QIODevice::WriteOnly)) {
    out.write("args " + QByteArray::number(argc) + "\n");
    for (int i = 0; i < argc; ++i) out.write(QByteArray(argv[i]).toHex() + "\n");
  }
  static const HcwtHostApi* saved = nullptr;
  saved = host;
  host->onWindowReady(
      host->window,
      [](void*) {
        saved->show(saved->window);
        QTimer::singleShot(50, [] { saved->close(saved->window); });
      },
      nullptr);
  return HCWT_START_OK;
}
