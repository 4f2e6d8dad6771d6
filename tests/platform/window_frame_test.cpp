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
// are applied at once or a little later.
class DeferringHost : public testing_support::WidgetHost {
 public:
  static inline bool resizeLater = false;

  DeferringHost()
      : WidgetHost([](HcwtHostApi& api) {
          api.setMinimumSize = [](void* w, int width, int height) {
            apply(w, [w, width, height] { widget(w)->setMinimumSize(width, height); });
          };
          api.setSize = [](void* w, int width, int height) {
            apply(w, [w, width, height] { widget(w)->resize(width, height); });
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
    platform::Get::remove<platform::ScreenInfo>();
  }
};

TEST_F(WindowFrameCentre, TheLoginWindowIsCentredAtItsNewSizeWhenTheResizeComesLater) {
  const struct {
    const char* what;
    bool resizeLater;
    bool shown;
  } cases[] = {
      {"resized at once, hidden", false, false},
      {"resized at once, shown", false, true},
      {"resized later, shown", true, true},
  };
  const QPoint centre = QRect(0, 40, 1920, 1040).center();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeferringHost::resizeLater = c.resizeLater;
    DeferringHost host;
    // Still small where the host made it.
    host.window.setGeometry(QRect(QPoint(10, 10), QSize(40, 30)));
    if (c.shown) host.window.show();

    // The login screen's window steps.
    const platform::WindowFrame& frame = platform::WindowFrame::instance();
    frame.setMinimumSize(620, 421);
    frame.setSize(620, 421);
    frame.center();
    ASSERT_TRUE(testing_support::waitUntil([&] { return host.window.size() == QSize(620, 421); }));
    testing_support::spin(50);
    EXPECT_EQ(host.window.frameGeometry().center(), centre);

    // A centring without a new size request centres the window as it is.
    host.window.move(0, 0);
    frame.center();
    EXPECT_EQ(host.window.frameGeometry().center(), centre);
  }
}

}  // namespace
