// Stands in as data/app.so for the end-to-end tests: starts the real
// application (its own library, already loaded as this one's dependency) and
// writes what changes on screen to the file named by HCWT_PROBE_OUT, one line
// each:
//   started <route>         the application runs, on that route
//   progress <per cent>     the splash announced its bar
//   route <name>            a route was entered
//   endpoints <trade host> <trade port> <quote host> <quote port> <business> <market data>
//                           this run's endpoints, once the login route is entered
// Once the login route is entered it closes the window, so the host ends.
#include <dlfcn.h>

#include <QFile>
#include <QTimer>

#include "host_api.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/router.h"
#include "utils/common/server_endpoints.h"

namespace {

void record(const QByteArray& line) {
  QFile out(QString::fromLocal8Bit(qgetenv("HCWT_PROBE_OUT")));
  if (out.open(QIODevice::WriteOnly | QIODevice::Append)) out.write(line + '\n');
}

QByteArray text(const QString& value) { return value.isEmpty() ? QByteArray("-") : value.toUtf8(); }

}  // namespace

extern "C" Q_DECL_EXPORT int hcwt_app_start(const HcwtHostApi* host, int argc, const char* const* argv) {
  using Start = int (*)(const HcwtHostApi*, int, const char* const*);
  void* application = dlopen(HCWT_APP_SO, RTLD_NOW | RTLD_NOLOAD);
  const auto start = application ? reinterpret_cast<Start>(dlsym(application, "hcwt_app_start")) : nullptr;
  if (!start) {
    record("error the application is not loaded");
    return HCWT_START_FAILED;
  }
  const int result = start(host, argc, argv);
  if (result != HCWT_START_OK) return result;

  platform::Router* router = platform::Router::instance();
  SplashLogic* logic = platform::Get::tryFind<SplashLogic>();
  if (!router || !logic) {
    record("error no splash");
    return result;
  }
  record("started " + router->currentRoute().toUtf8());
  logic->watch(router, {}, [logic] { record("progress " + QByteArray::number(logic->state().progress)); });
  QObject::connect(router, &platform::Router::routeChanged, router, [host](const QString& route) {
    record("route " + route.toUtf8());
    if (route != QStringLiteral("/login")) return;
    const ServerEndpoints& e = ServerEndpoints::current();
    record("endpoints " + text(e.tradeSocketHost) + ' ' + QByteArray::number(e.tradeSocketPort) + ' ' +
           text(e.marketSocketHost) + ' ' + QByteArray::number(e.marketSocketPort) + ' ' +
           text(e.businessApiBaseUrl) + ' ' + text(e.marketDataApiBaseUrl));
    QTimer::singleShot(0, [host] { host->close(host->window); });
  });
  return result;
}
