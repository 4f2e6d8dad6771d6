/*
 * Puts two wrapped pages in a stacked widget, types into a field and scrolls on the first, then
 * switches to the second and back. The first page must be hidden in between and return with the
 * same text and scroll value.
 */
#include "widgets/keep_alive_page.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "widget_test_support.h"

namespace {

TEST(KeepAlivePage, SwitchingAwayAndBackKeepsTypedTextAndScrollPosition) {
  widget_test::ThemedWindow window;
  auto* stack = new QStackedWidget(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(stack);

  auto* form = new QWidget;
  auto* field = new QLineEdit(form);
  auto* scroll = new QScrollArea(form);
  auto* tall = new QWidget;
  // Much taller than the 300 pixels asked for the window, so the scroll bar's range reaches past
  // the 640 set below; setValue clamps to that range.
  tall->setFixedSize(200, 2000);
  scroll->setWidget(tall);
  auto* formLayout = new QVBoxLayout(form);
  formLayout->addWidget(field);
  formLayout->addWidget(scroll);

  auto* kept = new KeepAlivePage(form);
  stack->addWidget(kept);
  stack->addWidget(new KeepAlivePage(new QWidget));
  window.showSized({300, 300});
  EXPECT_EQ(kept->page(), form);

  field->setFocus();
  QTest::keyClicks(field, "700");
  scroll->verticalScrollBar()->setValue(640);

  stack->setCurrentIndex(1);
  EXPECT_FALSE(form->isVisible());
  stack->setCurrentIndex(0);

  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(field->text(), "700");
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 640);
}

}  // namespace
