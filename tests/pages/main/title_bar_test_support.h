// The title bar in a window of its own: a fresh preference store, a splash
// cache with a small stock list, the main shell controller registered over
// it, and the bar at the top of a 1000 x 400 window so the suggestion card
// has room below it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "pages/main/main_logic.h"
#include "pages/main/widget/stock_search_field.h"
#include "pages/main/widget/window_buttons.h"
#include "pages/market/market_page.h"
#include "pages/splash/splash_state.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "support/test_helpers.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/translation/messages.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"

namespace title_bar_testing {

// A stock-list entry as the splash stores it.
inline std::shared_ptr<StockInfo> addInstrument(StockMap& map, const QString& code, const QString& name, int kind,
                                                const QString& pinyin, const QString& marketNo = "101") {
  auto stock = std::make_shared<StockInfo>();
  stock->code = code;
  stock->name = name;
  stock->innerCode = code + QStringLiteral("_") + marketNo + QStringLiteral("_") + QString::number(kind);
  stock->marketNo = marketNo;
  stock->kind = kind;
  stock->searchPinyin = pinyin;
  stock->state = 1;
  map.putIfAbsent(stock);
  return stock;
}

template <class Stocks>
QStringList codes(const Stocks& stocks) {
  QStringList out;
  for (const auto& s : stocks) out << s->code;
  return out;
}

class TitleBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-title-bar-%1").arg(QCoreApplication::applicationPid()));
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    StockMap& map = splash_.stockListMaps;
    addInstrument(map, "600000", QStringLiteral("浦发银行"), 1, "pfyhpufayinhang", "101");
    addInstrument(map, "00700", QStringLiteral("腾讯控股"), 1, "txkgtengxunkonggu", "103");
    addInstrument(map, "000001", QStringLiteral("上证指数"), 2, "", "101");
    addInstrument(map, "AAPL", QStringLiteral("Apple Inc"), 1, "Apple IncApple Inc", "105");
    addInstrument(map, "601318", QStringLiteral("中国平安"), 1, "zgpazhongguopingan", "101");
    // The market list's controller, which the main window registers with its
    // pages: a chosen suggestion goes through it.
    platform::Get::put<MarketLogic>(std::make_unique<MarketLogic>(splash_));
    logic_ = &platform::Get::put<MainLogic>(std::make_unique<MainLogic>(splash_));
    // What the shell controller does from its start: follow the search
    // text and focus.
    MainState& s = logic_->state();
    QObject::connect(s.searchController.get(), &platform::TextController::textChanged, &context_,
                     [&s](const QString& text) { s.searchHasText = !text.isEmpty(); });
    QObject::connect(&s.searchFocusNode, &platform::FocusNode::focusChanged, &context_,
                     [&s](bool focused) { s.searchHasFocus = focused; });

    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 400);
    auto* column = new QVBoxLayout(window_.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new WindowButtons(*logic_);
    column->addWidget(bar_);
    column->addStretch(1);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void TearDown() override {
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::Get::reset();
  }

  MainState& state() { return logic_->state(); }
  StockSearchField* field() const { return bar_->searchField(); }
  QLineEdit* edit() const { return field()->lineEdit(); }
  StockSuggestionPopup* popup() const { return field()->popup(); }
  QListView* list() const { return popup()->listView(); }

  // Types `text` into the search field key by key, as a user does.
  void type(const QString& text) {
    edit()->setFocus();
    ASSERT_TRUE(testing_support::waitUntil([this] { return edit()->hasFocus(); }));
    QTest::keyClicks(edit(), text);
  }
  // Lets the card finish opening.
  bool cardOpen() {
    return testing_support::waitUntil(
        [this] { return popup()->isVisible() && popup()->height() == StockSuggestionPopup::kHeight; });
  }
  static void click(QWidget* widget, QPoint at = {}) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
  }

  testing_support::TempRoots roots_;
  SplashState splash_;
  MainLogic* logic_ = nullptr;
  QObject context_;
  std::unique_ptr<QWidget> window_;
  WindowButtons* bar_ = nullptr;
};

}  // namespace title_bar_testing
