// The window frame over a host window whose size requests take effect at
// once or only later, as a platform may resize a shown window: a centring
// asked for after a size request centres the window at its new size.
#include "platform/window_frame.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/get.h"
#include "platform/screen_info.h"
#include "support/test_helpers.h"
#include "support/widget_host.h"

namespace {

// A 1920 x 1040 area beside a task bar, whatever screens the test runs on.
struct GivenScreen : platform::ScreenInfo {
  std::optional<platform::DisplayInfo> display(QString*) const override {
    return platform::DisplayInfo{1920, 1080, 1.0};
  }
  std::optional<QRect> availableArea(QPoint) const override { return QRect(0, 40, 1920, 1040); }
};

// The host's window: centring puts the window's present frame in the middle
// of the screen's area, as the real host does; size and minimum-size requests
// are applied at once or a little later, and the size granted may be a
// pixel or two shorter than the one asked for (a scaled screen rounds).
class DeferringHost : public testing_support::WidgetHost {
 public:
  static inline bool resizeLater = false;
  static inline int shortBy = 0;

  DeferringHost()
      : WidgetHost([](HcwtHostApi& api) {
          api.setMinimumSize = [](void* w, int width, int height) {
            apply(w, [w, width, height] { widget(w)->setMinimumSize(width, height - shortBy); });
          };
          api.setSize = [](void* w, int width, int height) {
            apply(w, [w, width, height] { widget(w)->resize(width, height - shortBy); });
          };
          api.center = [](void* w) {
            QRect frame = widget(w)->frameGeometry();
            frame.moveCenter(platform::ScreenInfo::instance().availableArea(frame.topLeft())->center());
            widget(w)->move(frame.topLeft());
          };
        }) {}

 private:
  static void apply(void* w, std::function<void()> change) {
    if (resizeLater) {
      QTimer::singleShot(20, widget(w), std::move(change));
    } else {
      change();
    }
  }
};

class WindowFrameCentre : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Get::put<platform::ScreenInfo>(std::unique_ptr<platform::ScreenInfo>(new GivenScreen()));
  }
  void TearDown() override {
    DeferringHost::resizeLater = false;
    DeferringHost::shortBy = 0;
    platform::Get::remove<platform::ScreenInfo>();
  }
};

TEST_F(WindowFrameCentre, TheLoginWindowIsCentredAtItsNewSizeWhenTheResizeComesLater) {
  const struct {
    const char* what;
    bool resizeLater;
    bool shown;
    int shortBy;
  } cases[] = {
      {"resized at once, hidden", false, false, 0},
      {"resized at once, shown", false, true, 0},
      {"resized later, shown", true, true, 0},
      {"resized later, hidden", true, false, 0},
      {"resized later to a pixel less than asked, shown", true, true, 1},
      {"resized later to two pixels less than asked, hidden", true, false, 2},
  };
  const QPoint centre = QRect(0, 40, 1920, 1040).center();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeferringHost::resizeLater = c.resizeLater;
    DeferringHost::shortBy = c.shortBy;
    DeferringHost host;
    // Still small where the host made it.
    host.window.setGeometry(QRect(QPoint(10, 10), QSize(40, 30)));
    if (c.shown) host.window.show();

    // The window steps of the sign-in screen, shown at the end as at start.
    const platform::WindowFrame& frame = platform::WindowFrame::instance();
    frame.setMinimumSize(620, 421);
    frame.setSize(620, 421);
    frame.center();
    frame.show();
    ASSERT_TRUE(testing_support::waitUntil([&] { return host.window.size() == QSize(620, 421 - c.shortBy); }));
    testing_support::spin(50);
    EXPECT_EQ(host.window.frameGeometry().center(), centre);

    // A centring without a new size request centres the window as it is.
    host.window.move(0, 0);
    frame.center();
    EXPECT_EQ(host.window.frameGeometry().center(), centre);
  }
}

}  // namespace
