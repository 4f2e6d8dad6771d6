/*
 * Checks the line edit borders twice: as values and style sheet text, and as pixels of a real
 * QLineEdit. The pixel test needs a QApplication and a window that can become active, since the
 * focused colour shows only while the field holds the focus.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "common/color/td_colors.h"

namespace {

TEST(InputBorders, AreOnePixelSolidWithRadiusTwoInTheirColours) {
  const struct {
    const TdBorderStyle& style;
    QRgb side;
  } cases[] = {
      {TdColors::inputFocusedBorder(), 0xFFC29B46},
      {TdColors::inputNormalBorder(), 0xFF4F535A},
      {TdColors::inputDisableBorder(), 0xFF323436},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.style.side.rgba(), c.side);
    EXPECT_EQ(c.style.width, 1);
    EXPECT_EQ(c.style.radius, 2);
  }
  // Built once: the same object every time.
  EXPECT_EQ(&TdColors::inputNormalBorder(), &TdColors::inputNormalBorder());
  EXPECT_EQ(TdColors::inputFocusedBorder().declarations(), "border: 1px solid #c29b46; border-radius: 2px;");
  EXPECT_EQ(TdColors::inputDisableBorder().lineEditRule("disabled"),
            "QLineEdit:disabled { border: 1px solid #323436; border-radius: 2px; }");
  // An opaque colour is written as lower-case #rrggbb; a translucent one becomes rgba() with the
  // alpha kept on the 0 to 255 scale.
  EXPECT_EQ((TdBorderStyle{QColor(1, 2, 3, 128), 2, 4}).declarations(),
            "border: 2px solid rgba(1, 2, 3, 128); border-radius: 4px;");
}

// The style sheet really draws the side colour of the field's state.
TEST(InputBorders, StyleSheetPaintsTheBorderOfEachState) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit(&window);
  // Takes the focus so that the field can be measured without it.
  auto* other = new QLineEdit(&window);
  layout->addWidget(field);
  layout->addWidget(other);
  field->setStyleSheet(TdColors::lineEditStyleSheet());
  field->setFixedSize(120, 30);
  window.show();
  // A widget has the focus only while its window is active, so the test stops here if activation
  // fails.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  // Renders the field and reads the leftmost pixel of row 30 / 2 = 15, well clear of the corners
  // rounded by radius 2.
  auto leftEdge = [&] { return field->grab().toImage().pixel(0, field->height() / 2); };
  other->setFocus();
  EXPECT_EQ(leftEdge(), 0xFF4F535Au);
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  EXPECT_EQ(leftEdge(), 0xFFC29B46u);
  other->setFocus();
  field->setEnabled(false);
  EXPECT_EQ(leftEdge(), 0xFF323436u);
}

}  // namespace
