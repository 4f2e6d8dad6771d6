// Helpers of the shared-control tests: a themed window to put controls in,
// pointer moves, and pictures of the controls for review.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include "common/config/app_theme.h"

namespace widget_test {

// A top-level window with the application's theme, font and palette. The
// theme is applied first so that controls built inside measure their texts
// in the application's font.
class ThemedWindow : public QWidget {
 public:
  ThemedWindow() { AppTheme::apply(this); }
  void showSized(QSize size) {
    resize(size);
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
  }
};

// Moves the pointer onto `widget` (the window system delivers the enter
// event) and answers whether the widget now has the pointer.
inline bool pointerEnters(QWidget* widget) {
  QTest::mouseMove(widget, widget->rect().center());
  return widget->underMouse();
}

// Moves the pointer off `widget` onto its window's far corner.
inline bool pointerLeaves(QWidget* widget) {
  QWidget* window = widget->window();
  QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
  return !widget->underMouse();
}

// Saves a picture of `widget` as <build>/tests/pictures/<name>.png.
inline void savePicture(QWidget* widget, const QString& name) {
  const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pictures"));
  QDir().mkpath(folder);
  widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace widget_test
