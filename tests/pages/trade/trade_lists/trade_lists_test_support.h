// The trade lists on their own, offscreen: a main shell controller (whose
// position cache the positions tab shows) with no trading account logged in,
// so no list asks a server; the application's translations in Chinese; and
// helpers to click a list's rows and titles and to read its cells.
#pragma once

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "pages/main/main_logic_test_support.h"
#include "widgets/trade_list_view.h"
#include "platform/translations.h"
#include "utils/translation/messages.h"

namespace trade_lists_testing {

// Shows `page` filling `window`, under the window's overlay.
inline void showUnder(QWidget* page, QWidget& window, platform::Overlay* overlay) {
  page->setParent(&window);
  page->setGeometry(window.rect());
  page->show();
  overlay->raise();
  QCoreApplication::processEvents();
}
inline void clickRow(TradeListView* table, int row) {
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellRect(row, 1).center());
}
inline void clickTitle(TradeListView* table, int column) {
  QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, table->titleRect(column).center());
}

class TradeListsViewTest : public main_testing::MainLogicTest {
 protected:
  void SetUp() override {
    MainLogicTest::SetUp();
    savedLocale_ = platform::Translations::instance().localeName();
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    window_.resize(1200, 600);
    open();
    toasts_ = std::make_unique<QSignalSpy>(overlay_, &platform::Overlay::toastShown);
  }
  void TearDown() override {
    delete page_;
    platform::Translations::instance().setLocale(savedLocale_);
    MainLogicTest::TearDown();
  }
  // Shows `page` filling the window, under the overlay.
  template <class Page>
  Page* show(Page* page) {
    page_ = page;
    showUnder(page, window_, overlay_);
    return page;
  }
  static QString text(TradeListView* table, int row, int column) {
    return table->model()->data(table->model()->index(row, column)).toString();
  }
  // The column's texts from the top row down.
  static QStringList columnTexts(TradeListView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row) texts.append(text(table, row, column));
    return texts;
  }
  QStringList toasts() const {
    QStringList shown;
    for (const QList<QVariant>& args : *toasts_) shown.append(args.at(0).toString());
    return shown;
  }
  bool waitForToast(const QString& text) {
    return testing_support::waitUntil([&] { return toasts().contains(text); });
  }

  QWidget* page_ = nullptr;
  QString savedLocale_;
  std::unique_ptr<QSignalSpy> toasts_;
};

}  // namespace trade_lists_testing
