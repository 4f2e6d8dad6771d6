// Tooltips wear the dark theme: they are windows of their own, outside the
// themed root, so the theme must reach them separately.
#include <QToolTip>

#include "common/config/app_theme.h"
#include "widget_test_support.h"

namespace {

QWidget* shownTooltip() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  return nullptr;
}

TEST(TooltipTest, ShowsInThePanelColourWithThePrimaryText) {
  widget_test::ThemedWindow window;
  window.showSized({300, 200});
  QToolTip::showText(window.mapToGlobal(QPoint(20, 20)), QStringLiteral("设置"), &window);
  QWidget* tip = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (tip = shownTooltip()) != nullptr; }));
  const QImage picture = tip->grab().toImage();
  // Inside the frame, away from the text.
  EXPECT_EQ(QColor(picture.pixel(picture.width() - 3, picture.height() / 2)), AppTheme::panel());
  EXPECT_EQ(tip->palette().color(QPalette::ToolTipText), AppTheme::primaryText());
  QToolTip::hideText();
}

}  // namespace
