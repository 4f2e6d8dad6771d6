// The stock page's quote panels each shown as a window offscreen: a change
// paints again only what it changed (the order book's levels, the quote
// panel's rows, the tick list's rows, a head figure), and what the window
// then shows is what a whole paint of the panel shows.
#include <gtest/gtest.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "common/config/app_theme.h"
#include "pages/stock/widget/stock_detail_view.h"
#include "pages/stock/widget/stock_handicap_view.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "pages/stock/widget/stock_quote_text.h"
#include "platform/translations.h"
#include "services/bean/stock_info.h"
#include "utils/translation/messages.h"
#include "widgets/stock_gear_market.h"
#include "widgets/td_fonts.h"

namespace {

// The regions of the paints a widget receives.
struct PaintRegions : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

void show(QWidget* window) {
  AppTheme::apply(window);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QCoreApplication::processEvents();
}

// What the window shows equals a whole new paint of it.
void expectShownAsPainted(QWidget* window) {
  QCoreApplication::processEvents();
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage full = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), full.size());
  EXPECT_EQ(shown, full);
}

TEST(StockQuotePanelsTest, TheOrderBookPaintsTheLevelsAQuoteChanged) {
  TdStockGearMarket book;
  ASSERT_NO_FATAL_FAILURE(show(&book));
  const QList<double> bids{10.01, 10.00, 9.99, 9.98, 9.97};
  const QList<double> asks{10.02, 10.03, 10.04, 10.05, 10.06};
  book.setLevels({100, 200, 300, 400, 500}, bids, 10, 2, {600, 700, 800, 900, 1000}, asks);
  expectShownAsPainted(&book);

  PaintRegions regions;
  book.installEventFilter(&regions);
  // Bid 1's quantity and ask 3's price move; the other eight levels stay.
  QList<double> movedAsks = asks;
  movedAsks[2] = 9.5;
  book.setLevels({150, 200, 300, 400, 500}, bids, 10, 2, {600, 700, 800, 900, 1000}, movedAsks);
  QCoreApplication::processEvents();
  const int ask3 = TdStockGearMarket::kLevels - 3;  // asks stand from level 5 down
  const int bid1 = TdStockGearMarket::kLevels;
  for (int row = 0; row < 2 * TdStockGearMarket::kLevels; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(regions.painted.contains(book.rowRect(row).center()), row == ask3 || row == bid1);
  }
  EXPECT_EQ(book.rows()[ask3].price, QStringLiteral("9.50"));
  expectShownAsPainted(&book);

  // The same levels again paint nothing.
  regions.painted = QRegion();
  book.setLevels({150, 200, 300, 400, 500}, bids, 10, 2, {600, 700, 800, 900, 1000}, movedAsks);
  QCoreApplication::processEvents();
  EXPECT_TRUE(regions.painted.isEmpty());
  // Levels that vanish read "--" again.
  book.setLevels({}, {}, 10, 2, {}, {});
  expectShownAsPainted(&book);
  book.removeEventFilter(&regions);
}

TEST(StockQuotePanelsTest, TheQuotePanelPaintsTheRowsAQuoteChanged) {
  TdStockHandicapView panel;
  ASSERT_NO_FATAL_FAILURE(show(&panel));
  StockInfo stock;
  stock.lastPrice = JsonNumber(10.5);
  stock.riseNum = JsonNumber(0.5);
  stock.risePercent = JsonNumber(5.0);
  stock.preClosePrice = 10;
  stock.openPrice = 10.1;
  stock.highPrice = 10.6;
  stock.lowPrice = 9.9;
  stock.totalQty = 120000;
  panel.setStock(&stock, 2);
  expectShownAsPainted(&panel);

  PaintRegions regions;
  panel.installEventFilter(&regions);
  // A new last price within the day's range: the rows of the price, the
  // change and the percent move; the previous close, high and low stay.
  stock.lastPrice = JsonNumber(10.2);
  stock.riseNum = JsonNumber(0.2);
  stock.risePercent = JsonNumber(2.0);
  panel.setStock(&stock, 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(panel.leftColumn()[0].value, QStringLiteral("10.20"));
  for (int row : {0, 1}) EXPECT_TRUE(regions.painted.contains(panel.rowRect(row).center())) << row;
  for (int row : {2, 3, 4}) EXPECT_FALSE(regions.painted.contains(panel.rowRect(row).center())) << row;
  expectShownAsPainted(&panel);

  // No record: every value reads "--" again.
  panel.setStock(nullptr, 2);
  expectShownAsPainted(&panel);
  EXPECT_EQ(panel.leftColumn()[0].value, QStringLiteral("--"));
  panel.removeEventFilter(&regions);
}

// A quote that moves every level of the book and every value of the quote
// panel paints their rows again but for the labels, which stay as they
// are; what the window then shows is what a whole paint shows.
TEST(StockQuotePanelsTest, AQuoteLeavesTheLabelsAsTheyAre) {
  QWidget window;
  auto* row = new QHBoxLayout(&window);
  auto* book = new TdStockGearMarket;
  auto* panel = new TdStockHandicapView;
  row->addWidget(book);
  row->addWidget(panel);
  StockInfo stock;
  const auto quote = [&](double last, qint64 quantity) {
    stock.lastPrice = JsonNumber(last);
    stock.riseNum = JsonNumber(last - 10);
    stock.risePercent = JsonNumber((last - 10) * 10);
    stock.preClosePrice = 10;
    stock.openPrice = last - 0.1;
    stock.highPrice = last + 0.2;
    stock.lowPrice = last - 0.3;
    stock.totalQty = quantity * 100;
    stock.detailToSet().averagePrice = last - 0.05;
    stock.detailToSet().totalTurnover = double(quantity) * 1000;
    const QList<qint64> quantities{quantity, quantity + 1, quantity + 2, quantity + 3, quantity + 4};
    book->setLevels(quantities, {last - 0.01, last - 0.02, last - 0.03, last - 0.04, last - 0.05}, 10, 2, quantities,
                   {last + 0.01, last + 0.02, last + 0.03, last + 0.04, last + 0.05});
    panel->setStock(&stock, 2);
  };
  quote(10.5, 100);
  ASSERT_NO_FATAL_FAILURE(show(&window));
  PaintRegions bookRegions, panelRegions;
  book->installEventFilter(&bookRegions);
  panel->installEventFilter(&panelRegions);
  quote(10.7, 300);
  QCoreApplication::processEvents();
  for (int level = 0; level < 2 * TdStockGearMarket::kLevels; ++level) {
    SCOPED_TRACE(level);
    const QRect label = book->cellRect(level, 0);
    EXPECT_TRUE(bookRegions.painted.contains(book->cellRect(level, 2).center()));
    EXPECT_FALSE(bookRegions.painted.contains(QPoint(label.left() + 3, label.center().y())));
  }
  for (int line : {0, 1, 3, 5}) {
    SCOPED_TRACE(line);
    for (bool left : {true, false}) {
      const QRect cell = panel->cellRect(left, line);
      EXPECT_TRUE(panelRegions.painted.contains(QPoint(cell.right() - 3, cell.center().y())));
      EXPECT_FALSE(panelRegions.painted.contains(QPoint(cell.left() + 3, cell.center().y())));
    }
  }
  expectShownAsPainted(&window);
  book->removeEventFilter(&bookRegions);
  panel->removeEventFilter(&panelRegions);
}

// The panels work their texts out when a quote or the language changes,
// not at each paint: after a switch of language, with no quote since, each
// shows what a panel made afresh in the new language shows.
TEST(StockQuotePanelsTest, ALanguageSwitchRetranslatesThePanelsWithoutAQuote) {
  Messages::install();
  platform::Translations& translations = platform::Translations::instance();
  translations.setLocale(QStringLiteral("zh_CN"));
  StockInfo stock;
  stock.lastPrice = JsonNumber(10.5);
  stock.riseNum = JsonNumber(0.5);
  stock.preClosePrice = 10;
  const auto fill = [&](TdStockGearMarket& book, TdStockHandicapView& panel) {
    book.setLevels({100, 200}, {10.01, 10.00}, 10, 2, {300}, {10.02});
    panel.setStock(&stock, 2);
  };
  QWidget window;
  // The theme first, as the application lays it before any panel exists:
  // it names the font the panels' texts are laid out in.
  AppTheme::apply(&window);
  auto* row = new QHBoxLayout(&window);
  auto* book = new TdStockGearMarket;
  auto* panel = new TdStockHandicapView;
  row->addWidget(book);
  row->addWidget(panel);
  fill(*book, *panel);
  ASSERT_NO_FATAL_FAILURE(show(&window));
  const QImage chinese = window.grab().toImage();

  translations.setLocale(QStringLiteral("en_US"));
  QCoreApplication::processEvents();
  EXPECT_EQ(book->rows().first().label, QStringLiteral("Sell5"));
  EXPECT_EQ(panel->leftColumn().first().label, QStringLiteral("Price"));
  TdStockGearMarket freshBook;
  TdStockHandicapView freshPanel;
  AppTheme::apply(&freshBook);
  AppTheme::apply(&freshPanel);
  fill(freshBook, freshPanel);
  const QImage english = window.grab().toImage();
  EXPECT_NE(english, chinese);
  EXPECT_EQ(book->grab().toImage(), freshBook.grab().toImage());
  EXPECT_EQ(panel->grab().toImage(), freshPanel.grab().toImage());
  expectShownAsPainted(&window);
  translations.setLocale(QStringLiteral("zh_CN"));
}

// The quote panel reads the record when it is given one and keeps its own
// cells: the page's record may be replaced (another stock chosen) before
// the panel is given the new one, and a language switch in between
// translates the labels and leaves the values as they were shown.
TEST(StockQuotePanelsTest, ALanguageSwitchAfterTheRecordWentKeepsTheValuesShown) {
  Messages::install();
  platform::Translations& translations = platform::Translations::instance();
  translations.setLocale(QStringLiteral("zh_CN"));
  TdStockHandicapView panel;
  std::optional<StockInfo> record(std::in_place);
  record->lastPrice = JsonNumber(10.5);
  record->riseNum = JsonNumber(0.5);
  record->preClosePrice = 10;
  panel.setStock(&*record, 2);
  const QList<TdStockHandicapView::Cell> shown = panel.leftColumn();
  ASSERT_EQ(shown[0].value, QStringLiteral("10.50"));
  // The record goes, and another takes its place in memory.
  record.reset();
  record.emplace();
  record->lastPrice = JsonNumber(77.25);
  record->preClosePrice = 70;

  translations.setLocale(QStringLiteral("en_US"));
  QCoreApplication::processEvents();
  const QList<TdStockHandicapView::Cell> translated = panel.leftColumn();
  ASSERT_EQ(translated.size(), shown.size());
  EXPECT_EQ(translated[0].label, QStringLiteral("Price"));
  for (qsizetype i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(translated[i].value, shown[i].value) << i;
    EXPECT_EQ(translated[i].color, shown[i].color) << i;
  }
  translations.setLocale(QStringLiteral("zh_CN"));
}

// In English the labels run long ("Circulation stock", "Daily amplitude");
// beside the widest figures a row shows, each label is drawn whole at a size
// that leaves its value room, never into it.
TEST(StockQuotePanelsTest, EachLabelLeavesItsValueRoomInEnglish) {
  Messages::install();
  platform::Translations& translations = platform::Translations::instance();
  translations.setLocale(QStringLiteral("en_US"));
  // The theme names the font first, as the application does.
  QWidget themed;
  AppTheme::apply(&themed);
  TdStockHandicapView panel;
  StockInfo stock;
  stock.lastPrice = JsonNumber(12345.678);
  stock.riseNum = JsonNumber(-1234.567);
  stock.risePercent = JsonNumber(-99.99);
  stock.preClosePrice = 13580.245;
  stock.openPrice = 13000.5;
  stock.highPrice = 13999.999;
  stock.lowPrice = 12000.001;
  stock.totalQty = 99999999;
  StockQuoteDetail& detail = stock.detailToSet();
  detail.averagePrice = 12888.888;
  detail.turnoverRatio = 100;
  detail.totalTurnover = 99999999;
  detail.volRatio = 10000;
  detail.entrustRate = -100;
  detail.amplitude = 100;
  detail.circulationAmount = 99999999;
  panel.setStock(&stock, 3);
  ASSERT_NO_FATAL_FAILURE(show(&panel));
  const QFontMetrics values(TdFonts::font(12));
  for (bool left : {true, false}) {
    const QList<TdStockHandicapView::Cell>& cells = left ? panel.leftColumn() : panel.rightColumn();
    for (int row = 0; row < cells.size(); ++row) {
      const TdStockHandicapView::Cell& cell = cells[row];
      SCOPED_TRACE(cell.label.toStdString() + " " + cell.value.toStdString());
      const int size = panel.labelPixelSize(left, row);
      EXPECT_GE(size, 9);
      const int label = QFontMetrics(TdFonts::font(size)).horizontalAdvance(cell.label);
      EXPECT_LT(label + values.horizontalAdvance(cell.value), panel.cellRect(left, row).width());
    }
  }
  EXPECT_EQ(panel.rightColumn()[6].label, QStringLiteral("Circulation stock"));
  expectShownAsPainted(&panel);
  translations.setLocale(QStringLiteral("zh_CN"));
}

// A head figure in a row as the page's head bar holds it, a label beside.
TEST(StockQuotePanelsTest, AHeadFigureAsksForRoomOnlyWhenItsWidthChanges) {
  QWidget bar;
  bar.resize(400, 36);
  auto* row = new QHBoxLayout(&bar);
  auto* figure = new StockQuoteText(TdFonts::font(16, QFont::Bold), &bar);
  row->addWidget(figure);
  auto* after = new QLabel(QStringLiteral("%"), &bar);
  row->addWidget(after);
  row->addStretch(1);
  figure->setColor(Qt::red);
  figure->setText(QStringLiteral("10.00"));
  ASSERT_NO_FATAL_FAILURE(show(&bar));
  const QRect before = figure->geometry();
  EXPECT_EQ(before.width(), figure->sizeHint().width());
  EXPECT_GT(before.width(), 0);

  struct LayoutRequests : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::LayoutRequest;
      return false;
    }
  } requests;
  bar.installEventFilter(&requests);
  // Figures alike in width take the same room: no new layout.
  figure->setText(QStringLiteral("10.11"));
  QCoreApplication::processEvents();
  EXPECT_EQ(requests.count, 0);
  EXPECT_EQ(figure->geometry(), before);
  expectShownAsPainted(&bar);
  // A wider one moves the label beside it along.
  figure->setText(QStringLiteral("1,010.11"));
  QCoreApplication::processEvents();
  EXPECT_EQ(requests.count, 1);
  EXPECT_GT(figure->width(), before.width());
  EXPECT_GE(after->x(), figure->geometry().right());
  bar.removeEventFilter(&requests);

  // Drawn in its colour on the page's ground, the same at every repaint
  // (the second one is copied from the first).
  const QImage first = figure->grab().toImage();
  int inked = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) inked += first.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GT(inked, 10);
  EXPECT_EQ(first.pixelColor(0, 0), bar.palette().color(QPalette::Window));
  EXPECT_EQ(figure->grab().toImage(), first);
  EXPECT_EQ(figure->grab().toImage(), first);
  expectShownAsPainted(&bar);
}

// The tick list over a list that a test changes as the controller does.
class TickListTest : public ::testing::Test {
 protected:
  static constexpr int kMaxRows = 40;

  void SetUp() override {
    view = std::make_unique<TdStockDetailView>(rows);
    view->resize(TdStockDetailView::kWidth, 300);
    ASSERT_NO_FATAL_FAILURE(show(view.get()));
  }

  // `count` ticks at the top, the oldest dropped past kMaxRows.
  void tick(int count) {
    for (int i = 0; i < count; ++i) {
      ++serial;
      rows.prepend(StockDetailInfo{QStringLiteral("2026-12-15 10:%1:%2")
                                       .arg(serial / 60 % 60, 2, 10, QLatin1Char('0'))
                                       .arg(serial % 60, 2, 10, QLatin1Char('0')),
                                   double(serial), serial % 2 ? 10.5 : 9.5});
      if (rows.size() > kMaxRows) rows.removeLast();
    }
  }

  QString shown(int row, int column) const { return view->model()->index(row, column).data().toString(); }

  QList<StockDetailInfo> rows;
  std::unique_ptr<TdStockDetailView> view;
  int serial = 0;
};

TEST_F(TickListTest, NewTicksShowAtTheTopAsAWholeNewListWould) {
  struct Step {
    int ticks;       // put at the top since the last frame
    int announced;   // what the list is told came
    int rowsAfter;
  };
  // Growing, reaching and keeping the bound (the rows then only repaint),
  // and more ticks in a frame than the list holds (it is shown afresh).
  for (const Step& step : {Step{5, 5, 5}, Step{30, 30, 35}, Step{10, 10, kMaxRows}, Step{3, 3, kMaxRows},
                           Step{kMaxRows + 7, kMaxRows + 7, kMaxRows}}) {
    SCOPED_TRACE(step.ticks);
    tick(step.ticks);
    view->showPrepended(10, 2, step.announced);
    ASSERT_EQ(view->model()->rowCount(), step.rowsAfter);
    EXPECT_EQ(shown(0, StockDetailModel::kQuantity), QString::number(serial));
    EXPECT_EQ(shown(step.rowsAfter - 1, StockDetailModel::kQuantity), QString::number(serial - step.rowsAfter + 1));
    EXPECT_FALSE(view->showsEmptyText());
    expectShownAsPainted(view.get());
  }

  // A paint between a tick and the frame that tells the list of it reads
  // the list as it stands; after that frame every row shows its own tick.
  tick(1);
  for (int row = 0; row < kMaxRows; ++row) shown(row, StockDetailModel::kQuantity);
  view->showPrepended(10, 2, 1);
  for (int row = 0; row < kMaxRows; ++row) {
    ASSERT_EQ(shown(row, StockDetailModel::kQuantity), QString::number(serial - row)) << row;
    ASSERT_EQ(shown(row, StockDetailModel::kTime), rows[row].time.right(5).prepend(QStringLiteral("10:"))) << row;
  }
  expectShownAsPainted(view.get());

  // A new previous close colours every price afresh.
  view->showPrepended(10.5, 2, 0);
  EXPECT_EQ(view->model()->index(0, StockDetailModel::kPrice).data(Qt::ForegroundRole).value<QColor>(),
            stock_quote_style::priceColor(rows.first().lastPrice, 10.5));
  expectShownAsPainted(view.get());

  // Emptied and refilled in one frame without being told: the list is the
  // one there now.
  rows.clear();
  // A paint before the list is told reads no row the list no longer has.
  view->table()->viewport()->repaint();
  tick(3);
  view->table()->viewport()->repaint();
  view->showPrepended(10.5, 2, 0);
  EXPECT_EQ(view->model()->rowCount(), 3);
  rows.clear();
  view->showPrepended(10.5, 2, 0);
  EXPECT_EQ(view->model()->rowCount(), 0);
  EXPECT_TRUE(view->showsEmptyText());
  expectShownAsPainted(view.get());
}

}  // namespace
