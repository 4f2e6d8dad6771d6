// What the stock page's view tests share.
#pragma once

#include <QTest>
#include <gtest/gtest.h>

#include "common/config/app_theme.h"
#include "pages/stock/stock_page.h"
#include "platform/get.h"

namespace stock_test {

// Shows `page` as the main window does: themed, 1366 x 800, and exposed.
inline void show(StockPage* page) {
  AppTheme::apply(page);
  page->resize(1366, 800);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
}

// Closes `page` and removes the controller it registered.
inline void close(StockPage* page) {
  delete page;
  platform::Get::remove<StockLogic>();
}

}  // namespace stock_test
