// The application inside the host's real window: the window-ready steps run
// in order and the window is never shown before it has its size, position
// and title.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "common/config/deployment_settings.h"
#include "host_window.h"
#include "platform/router.h"
#include "support/test_helpers.h"

extern "C" int hcwt_app_start(const HcwtHostApi* host, int argc, const char* const* argv);

namespace {

// Wraps the host's table and records each call with what the window looked
// like at that moment.
struct Recorder {
  static inline HostWindow* window = nullptr;
  static inline HcwtHostApi real{};
  static inline QStringList calls;
};

TEST(WindowReady, SizesCentresTitlesThenShows) {
  // The splash starts the start-up work: its log and files go to folders of
  // the test's own, and no configuration host is known.
  testing_support::TempRoots roots;
  DeploymentSettings::setFilePathForTests(roots.root() + QStringLiteral("/none.ini"));
  HostWindow window(QStringLiteral("tundra_desk_update"), QPoint(10, 10), QSize(1280, 720));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "tundra_desk_update");
  EXPECT_EQ(window.size(), QSize(1280, 720));

  Recorder::window = &window;
  Recorder::real = *window.api();
  HcwtHostApi api = Recorder::real;
  api.setMinimumSize = [](void* w, int width, int height) {
    Recorder::calls << QStringLiteral("minimum %1x%2").arg(width).arg(height);
    Recorder::real.setMinimumSize(w, width, height);
  };
  api.setSize = [](void* w, int width, int height) {
    Recorder::calls << QStringLiteral("size %1x%2").arg(width).arg(height);
    Recorder::real.setSize(w, width, height);
  };
  api.center = [](void* w) {
    Recorder::calls << "center";
    Recorder::real.center(w);
  };
  api.setTitle = [](void* w, const char* title) {
    Recorder::calls << QStringLiteral("title %1").arg(QString::fromUtf8(title));
    Recorder::real.setTitle(w, title);
  };
  api.show = [](void* w) {
    Recorder::calls << "show";
    EXPECT_FALSE(Recorder::window->isVisible());
    Recorder::real.show(w);
  };

  ASSERT_EQ(hcwt_app_start(&api, 0, nullptr), HCWT_START_OK);
  EXPECT_TRUE(Recorder::calls.isEmpty());  // nothing before the window is ready
  EXPECT_FALSE(window.isVisible());
  window.announceReady();
  ASSERT_TRUE(testing_support::waitUntil([&] { return window.isVisible(); }));

  EXPECT_EQ(Recorder::calls, (QStringList{"minimum 620x420", "size 620x420", "center", "title HCWT", "show"}));
  EXPECT_EQ(window.size(), QSize(620, 420));
  EXPECT_EQ(window.minimumSize(), QSize(620, 420));
  EXPECT_EQ(window.windowTitle(), "HCWT");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(window.frameGeometry().center(), screen.center());
  // The splash route is the first page.
  ASSERT_NE(platform::Router::instance(), nullptr);
  EXPECT_EQ(platform::Router::instance()->currentRoute(), "/");
}

TEST(WindowReady, RefusesAHostOfAnotherVersion) {
  HostWindow window(QStringLiteral("t"), QPoint(10, 10), QSize(100, 100));
  HcwtHostApi api = *window.api();
  api.version = HCWT_HOST_API_VERSION + 1;
  EXPECT_EQ(hcwt_app_start(&api, 0, nullptr), HCWT_START_VERSION_MISMATCH);
}

}  // namespace
