// Entry of the application library, called once by the host program.
#include <QCoreApplication>
#include <QLayout>
#include <QWidget>

#include "host_api.h"
#include "my_app.h"
#include "platform/window_frame.h"

extern "C" Q_DECL_EXPORT int hcwt_app_start(const HcwtHostApi* host, int argc, const char* const* argv) {
  // The host's arguments are not read.
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  auto& frame = platform::WindowFrame::instance();
  if (!frame.install(host)) return HCWT_START_VERSION_MISMATCH;
  QWidget* parent = frame.contentParent();
  if (parent == nullptr) return HCWT_START_FAILED;

  // Names the application's own folders (preferences, cache, database).
  QCoreApplication::setOrganizationName(QStringLiteral("HarborCrest"));
  QCoreApplication::setApplicationName(QStringLiteral("HCWT"));

  auto* root = new MyApp(parent);
  if (parent->layout()) parent->layout()->addWidget(root);
  frame.onReady(applyWindowReadySteps);
  return HCWT_START_OK;
}
