// Stocks whose names the house sends a megabyte long, markup first: the
// stock list keeps a line of each, and the market list, the stock page's
// heads and the name's tool tip show that line, within the window, each in
// well under a frame's worth of seconds. (Shown whole, such a name took the
// market list's first paint 2.9 s, the stock page 6.1 s and a hover over the
// name minutes.)
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/config/app_theme.h"
#include "pages/market/market_logic.h"
#include "pages/market/market_page.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_page.h"
#include "platform/get.h"
#include "platform/house_text.h"
#include "platform/translations.h"
#include "services/api/market_api.h"
#include "stock_test_support.h"
#include "support/sandbox_api_fixture.h"
#include "support/shown_text.h"
#include "support/test_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/messages.h"
#include "widgets/elided_label.h"
#include "widgets/market_table_model.h"
#include "widgets/market_table_view.h"
#include "widgets/quote_table_source.h"

namespace {

using platform::HouseText;
using sandbox_test::Json;
using testing_support::waitUntil;

// A generous bound for a loaded machine: shown whole, each step took seconds.
constexpr qint64 kQuickMs = 200;

const QString kLongName = QStringLiteral("<b>") + QString(1'000'000, u'W');

// How long `step` takes, in milliseconds.
template <class Step>
qint64 timed(Step step) {
  QElapsedTimer clock;
  clock.start();
  step();
  return clock.elapsed();
}

// The tool tip a hover at `at` over `widget` shows (empty when none).
QString hover(QWidget* widget, QPoint at) {
  QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

class StockLongNameTest : public api_testing::ApiSandboxTest {
 protected:
  void SetUp() override {
    ApiSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::set(PrefKeys::isDelayMarket, true);
    ServerEndpoints::current().marketDataApiBaseUrl = sandbox_.marketDataUrl().toString();
    ASSERT_NO_FATAL_FAILURE(listLongNames());
  }

  void TearDown() override {
    QToolTip::hideText();
    platform::Get::remove<StockLogic>();
    // The market list's controller outlives its page and reads the splash's maps.
    platform::Get::remove<MarketLogic>();
    platform::Get::remove<SplashLogic>();
    ServerEndpoints::current().marketDataApiBaseUrl.clear();
    ApiSandboxTest::TearDown();
  }

  // The sandbox's stock list with the first stock of every group renamed
  // kLongName, as the house answers it, read by the terminal as at start-up
  // (with no cache yet) into the splash's maps.
  void listLongNames() {
    Json reply = http_.post(base(), QStringLiteral("FinanceAppAPI/stock/index")).json;
    ASSERT_TRUE(reply.is_object() && reply["data"].is_array()) << reply.dump().substr(0, 200);
    for (Json& group : reply["data"]) {
      if (!group["stockList"].empty()) {
        longCodes_.append(QString::fromStdString(group["stockList"][0]["innerCode"].get<std::string>()));
        group["stockList"][0]["name"] = kLongName.toStdString();
      }
    }
    ASSERT_FALSE(longCodes_.isEmpty());
    fault(QStringLiteral("FinanceAppAPI/stock/index"), Json{{"code", reply["code"]}, {"msg", ""}, {"data", reply["data"]}});
    bool listed = false;
    SplashLogic& splash = platform::Get::put<SplashLogic>();
    MarketApi::getStockIndex(&context_, [&](const RespStockIndex& list) {
      splash.onStockIndex(list);
      listed = true;
    });
    ASSERT_TRUE(waitUntil([&] { return listed; }, 30000));
  }

  std::shared_ptr<StockInfo> longNamed() const {
    const SplashState& s = platform::Get::find<SplashLogic>().state();
    for (const QString& code : longCodes_) {
      if (const std::shared_ptr<StockInfo> stock = s.stockListMaps.value(code)) return stock;
    }
    return nullptr;
  }

  testing_support::TempRoots roots_;
  QStringList longCodes_;
};

TEST_F(StockLongNameTest, TheStockListKeepsALineOfAName) {
  const std::shared_ptr<StockInfo> stock = longNamed();
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->name, HouseText::line(kLongName));
  EXPECT_LE(stock->name.size(), HouseText::kLineChars + 1);
}

TEST_F(StockLongNameTest, TheMarketListShowsItsFirstRowsQuicklyWithinTheWindow) {
  QWidget window;
  AppTheme::apply(&window);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  window.resize(1366, 720);
  MarketPage* page = nullptr;
  const qint64 shown = timed([&] {
    page = new MarketPage(&window);
    column->addWidget(page);
    window.show();
    window.grab();
  });
  EXPECT_LT(shown, kQuickMs);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const MarketTableModel& model = page->table()->marketModel();
  int cut = 0;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString name = model.cell(row, QuoteTable::kName).text;
    EXPECT_LE(name.size(), HouseText::kLineChars + 1) << row;
    if (name.endsWith(QChar(HouseText::kEllipsis))) ++cut;
  }
  EXPECT_GE(cut, 1);
  EXPECT_LE(page->minimumSizeHint().width(), window.width());
  QWidget* viewport = page->table()->viewport();
  const QPoint nameCell = page->table()->visualRect(model.index(0, QuoteTable::kName)).center();
  QString tip;
  EXPECT_LT(timed([&] { tip = hover(viewport, nameCell); }), kQuickMs);
  EXPECT_LE(testing_support::shownToolTip(tip).size(), HouseText::kToolTipChars + 1);
  EXPECT_LT(timed([&] { window.grab(); }), kQuickMs);
}

TEST_F(StockLongNameTest, TheStockPageShowsALineOfTheNameAndItsToolTipQuickly) {
  auto* page = new StockPage;
  ASSERT_NO_FATAL_FAILURE(stock_test::show(page));
  page->resize(1366, 720);
  const std::shared_ptr<StockInfo> stock = longNamed();
  ASSERT_NE(stock, nullptr);
  EXPECT_LT(timed([&] {
              page->logic().onStockClick(stock);
              page->grab();
            }),
            kQuickMs);

  auto* head = page->findChild<ElidedLabel*>(QStringLiteral("stockHeadName"));
  auto* right = page->findChild<ElidedLabel*>(QStringLiteral("stockRightName"));
  ASSERT_NE(head, nullptr);
  ASSERT_NE(right, nullptr);
  ASSERT_TRUE(waitUntil([&] { return right->fullText() == stock->name; }, 10000));
  for (ElidedLabel* name : {head, right}) {
    SCOPED_TRACE(name->objectName().toStdString());
    EXPECT_EQ(name->fullText(), HouseText::line(kLongName));
    // Cut to its width, never widening what holds it.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
    EXPECT_LE(name->geometry().right(), name->parentWidget()->width());
    QString tip;
    EXPECT_LT(timed([&] { tip = hover(name, name->rect().center()); }), kQuickMs);
    // As written: the markup shows as text.
    const QString shownTip = testing_support::shownToolTip(tip);
    EXPECT_TRUE(shownTip.startsWith(QStringLiteral("<b>W"))) << shownTip.left(20).toStdString();
    EXPECT_LE(shownTip.size(), HouseText::kLineChars + 1);
    QToolTip::hideText();
  }
  EXPECT_LE(page->minimumSizeHint().width(), 1366);
  EXPECT_LT(timed([&] { page->grab(); }), kQuickMs);
  stock_test::close(page);
}

}  // namespace
