// The algorithmic-order tab and the detail dialog offscreen, over rows given
// to the controller: the actions by status and what they do, the row
// selection by click and arrow key, the wider actions column outside
// Chinese, and the detail's lines.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_logic.h"
#include "dialog/trade/trade_algorithm/trade_algorithm_detail/trade_algorithm_detail_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "widgets/trade_list_view.h"
#include "pages/trade/trade_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/bean/algo_order_model.h"
#include "support/test_helpers.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "widgets/dialog_head_bar.h"
#include "widgets/td_fonts.h"

namespace {

using Action = TradeAlgorithmModel::Action;
using testing_support::spin;
using testing_support::waitUntil;

// Builds one row for the list or the detail dialog, without a trade type. The uid is the id plus
// 1000, so a test can tell which of the two was used: row 3 has uid 1003. A missing status and an
// empty inner code are both allowed.
std::shared_ptr<TradeAlgorithmDetail> row(qint64 id, std::optional<QString> status, const char* innerCode = "") {
  auto r = std::make_shared<TradeAlgorithmDetail>();
  r->id = id;
  r->uid = id + 1000;
  r->algoName = QStringLiteral("TWAP");
  r->name = QStringLiteral("港湾航运");
  r->code = QStringLiteral("00873");
  r->innerCode = QString::fromLatin1(innerCode);
  r->num = QStringLiteral("120000");
  r->status = std::move(status);
  return r;
}

// Runs the page without a server. Tests put rows straight into the logic's state, let the table
// lay them out, and then use real mouse and key events or read the model and the geometry. The
// page and the registered logic are made anew for each test.
class TradeAlgorithmViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts and the language are set before the page is built. The language is shared by the
    // whole process, so setting it here also undoes a switch to English made by an earlier test.
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    page_ = std::make_unique<TradeAlgorithmPage>();
    page_->resize(1200, 300);
    page_->show();
    // Positions, focus and input events need a window that is really shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    // The first load finds no server; its failure must not meet the rows.
    spin(100);
  }
  void TearDown() override {
    // The page is destroyed while the logic it uses is still registered; the registry is emptied
    // afterwards.
    page_.reset();
    platform::Get::reset();
  }

  TradeAlgorithmLogic& logic() { return page_->logic(); }
  // Replaces the list as a reply would, and update() tells the page. Rectangles and column widths
  // are up to date only after the wait, so tests must not read them before this returns.
  void setRows(QList<std::shared_ptr<TradeAlgorithmDetail>> rows) {
    logic().state().algoList = std::move(rows);
    logic().update();
    // The table lays its rows out in a later turn.
    spin(50);
  }
  // The key goes to the table itself, whichever widget has the focus.
  void press(Qt::Key key) { QTest::keyClick(page_->table(), key); }
  // Returns the selected row, or -1 if there is none. It walks the whole list instead of stopping
  // at the first hit, so that a second selected row is reported.
  int selectedRow() const {
    const auto& rows = page_->logic().state().algoList;
    int found = -1;
    for (int i = 0; i < rows.size(); ++i)
      if (rows[i]->selected) {
        EXPECT_EQ(found, -1) << "two rows selected";
        found = i;
      }
    return found;
  }

  std::unique_ptr<TradeAlgorithmPage> page_;
};

TEST_F(TradeAlgorithmViewTest, EachStatusOffersItsActionsAndTheOrdersActionShowsTheChildOrders) {
  setRows({row(1, QStringLiteral("1")), row(2, QStringLiteral("2")), row(3, QStringLiteral("3")), row(4, std::nullopt)});
  // Status 1 can be stopped but has no child orders to show, 2 offers all four actions, and 3
  // leaves nothing to stop. A missing status is treated like 3.
  const struct {
    int row;
    QList<Action> offered;
  } cases[] = {{0, {Action::Details, Action::Stop}},
               {1, {Action::Details, Action::Orders, Action::Stop, Action::StopAndCancel}},
               {2, {Action::Details, Action::Orders}},
               {3, {Action::Details, Action::Orders}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    // All four actions are tried for each row, so one that is offered by mistake fails as well as
    // one that is missing.
    for (Action action : {Action::Details, Action::Orders, Action::Stop, Action::StopAndCancel})
      EXPECT_EQ(!page_->actionRect(c.row, action).isEmpty(), c.offered.contains(action));
  }
  // Four actions are spread over the cell; fewer sit together in its middle.
  const QRect cell = page_->table()->visualRect(page_->model()->index(1, TradeAlgorithmModel::Actions));
  EXPECT_GT(page_->actionRect(1, Action::Details).left() - cell.left(), 5);
  const QRect details = page_->actionRect(0, Action::Details);
  // QRect::right() is the last pixel inside the rectangle, hence the extra 1: with details ending
  // at 99 and the stop starting at 112, the gap is 12.
  EXPECT_EQ(page_->actionRect(0, Action::Stop).left() - details.right() - 1, 12);

  QList<int> skipped;
  Subscription sub = eventbus().on<EventSkipToOrderPage>(page_.get(), [&](const EventSkipToOrderPage& e) {
    skipped.append(e.algoId);
  });
  const QRect orders = page_->actionRect(2, Action::Orders);
  QTest::mouseClick(page_->table()->viewport(), Qt::LeftButton, {}, orders.center());
  ASSERT_TRUE(waitUntil([&] { return !skipped.isEmpty(); }));
  // Row 2 has id 3 and uid 1003: the event's algoId carries the uid, not the id.
  EXPECT_EQ(skipped, QList<int>{1003});
}

TEST_F(TradeAlgorithmViewTest, ATappedRowIsTheOnlyHighlightedOneAndItsStockIsShownOnTheTradeScreen) {
  // Its inner code, "00873_103", is what the second row below refers to.
  auto stock = std::make_shared<StockInfo>(7, QStringLiteral("港湾航运"), QStringLiteral("00873"),
                                           QStringLiteral("00873_103"), QStringLiteral("103"), 1, JsonNumber(1.0),
                                           JsonNumber(1.0), JsonNumber(0.0), JsonNumber(0.0), 1, 0, 0, std::nullopt);
  // The splash logic comes first because the optional logic is built from its state. The stock
  // must be in its map before the click that looks it up.
  SplashLogic& splash = platform::Get::put<SplashLogic>();
  splash.state().stockListMaps.putIfAbsent(stock);
  platform::Get::put<OptionalLogic>(std::make_unique<OptionalLogic>(splash.state()));
  TradeLogic& trade = platform::Get::put<TradeLogic>();
  setRows({row(1, QStringLiteral("1")), row(2, QStringLiteral("3"), "00873_103")});

  QTableView* table = page_->table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(page_->model()->index(1, TradeAlgorithmModel::Name)).center());
  EXPECT_EQ(selectedRow(), 1);
  // Compares the pointers, so the trade screen must hold the very object from the map and not an
  // equal copy.
  EXPECT_EQ(trade.state().stockInfo, stock);
  // With the focus on the table, the arrow keys can carry on from the clicked row.
  EXPECT_TRUE(table->hasFocus());
  EXPECT_EQ(page_->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), TdColorConfig().COLOR_283139_EFF6FC);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(page_->model()->index(0, TradeAlgorithmModel::Code)).center());
  // This row has no inner code, yet the click still selects it.
  EXPECT_EQ(selectedRow(), 0);
  // The row clicked earlier is back to its plain background, so the highlight has moved and not
  // been added to.
  EXPECT_EQ(page_->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), TdColorConfig().COLOR_1E1F22_FFFFFF);
}

TEST_F(TradeAlgorithmViewTest, TheArrowKeysMoveTheSelectionRoundTheListAndScrollToIt) {
  QScrollBar* bar = page_->table()->verticalScrollBar();
  // Without rows the keys do nothing.
  press(Qt::Key_Down);
  EXPECT_EQ(logic().state().currentRow, nullptr);

  QList<std::shared_ptr<TradeAlgorithmDetail>> rows;
  // Thirty rows don't fit in a page 300 px high, which gives the scroll bar a range to move in.
  for (int i = 0; i < 30; ++i) rows.append(row(i, QStringLiteral("3")));
  setRows(rows);
  // With nothing selected, down starts at row 0. The steps then go 1, 0, and up from 0 wraps to
  // 29; a later down wraps back to 0.
  press(Qt::Key_Down);
  EXPECT_EQ(selectedRow(), 0);
  press(Qt::Key_Down);
  EXPECT_EQ(selectedRow(), 1);
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(selectedRow(), 29);
  // The aim is to bring the row to the top, at 29 row heights, but the last rows can't get that
  // far, so the bar's maximum limits it. The value is awaited because the scrolling may end in a
  // later turn.
  ASSERT_TRUE(waitUntil([&] { return bar->value() == std::min(bar->maximum(), 29 * TradeAlgorithmPage::kRowHeight); }));
  EXPECT_GT(bar->value(), 0);
  press(Qt::Key_Down);
  EXPECT_EQ(selectedRow(), 0);
  ASSERT_TRUE(waitUntil([&] { return bar->value() == 0; }));

  // After a reload that lost the remembered row, arrow down starts again.
  logic().state().currentRow = row(99, QStringLiteral("3"));
  press(Qt::Key_Down);
  EXPECT_EQ(selectedRow(), 0);
}

TEST_F(TradeAlgorithmViewTest, TheActionsColumnIsWiderOutsideChinese) {
  setRows({row(1, QStringLiteral("2"))});
  const int chinese = page_->table()->columnWidth(TradeAlgorithmModel::Actions);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // The new column width is applied in a later turn.
  spin(20);
  EXPECT_GT(page_->table()->columnWidth(TradeAlgorithmModel::Actions), chinese);
  // The line break is part of the translated title.
  EXPECT_EQ(page_->model()->headerData(TradeAlgorithmModel::FillRate, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Transaction \nProgress"));
}

TEST_F(TradeAlgorithmViewTest, EnglishTitlesWrapWithinTheirColumnsInATallerTitleRow) {
  // The tab's width on the trade screen of a 1366 px window.
  page_->resize(1090, 300);
  spin(20);
  QHeaderView* titles = page_->table()->horizontalHeader();
  // In Chinese the title row is as high as a list row; the taller height below comes with the
  // switch of language.
  EXPECT_EQ(titles->height(), TradeAlgorithmPage::kRowHeight);
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  spin(20);
  EXPECT_EQ(titles->height(), trade_list::kTallTitleHeight);
  for (int column = 0; column < TradeAlgorithmModel::ColumnCount; ++column) {
    const QString title = page_->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // The title has 5 px less on either side: a column 100 px wide leaves it 90.
    const QRect area = QRect(0, 0, titles->sectionSize(column), titles->height()).adjusted(5, 0, -5, 0);
    // The fit returns the text, the flags and a pixel size, and all three must be used to measure
    // it.
    const trade_list::TitleFit fit =
        trade_list::fitTitle(TdFonts::font(14), title, area, TradeAlgorithmModel::alignmentOf(column));
    QFont font = TdFonts::font(14);
    font.setPixelSize(fit.pixelSize);
    // The rectangle is placed by the same flags, so contains() catches text that is too wide or
    // too high for the area.
    const QRect drawn = QFontMetrics(font).boundingRect(area, fit.flags, fit.text);
    EXPECT_TRUE(area.contains(drawn)) << title.toStdString() << " needs " << drawn.width() << "x" << drawn.height()
                                      << " in " << area.width() << "x" << area.height();
  }
}

// At the tab's width on a 1366 px window, in English, an order offering all
// four actions shows each whole, none run into the next, and each press
// area (where it is drawn) apart from its neighbours'.
TEST_F(TradeAlgorithmViewTest, InEnglishAtTheSmallestWindowTheFourActionsShowWholeAndApart) {
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  page_->resize(1022, 300);
  // Status 2 is the one that offers four actions, which makes it the tightest case for the cell.
  setRows({row(1, QStringLiteral("2"))});
  QFont font = TdFonts::font(14);
  font.setUnderline(true);
  const QFontMetrics metrics(font);
  const QRect cell = page_->table()->visualRect(page_->model()->index(0, TradeAlgorithmModel::Actions));
  const QList<Action> actions{Action::Details, Action::Orders, Action::Stop, Action::StopAndCancel};
  QRect before;
  for (Action action : actions) {
    const QString text = translate(TradeAlgorithmModel::actionKey(action));
    const QRect area = page_->actionRect(0, action);
    SCOPED_TRACE(text.toStdString());
    // The press area must be at least as wide as the underlined English text, or the text would be
    // cut or run over its edge.
    EXPECT_GE(area.width(), metrics.horizontalAdvance(text));
    EXPECT_TRUE(cell.contains(area)) << area.left() << ".." << area.right() << " in " << cell.left() << ".."
                                     << cell.right();
    // The first action has no neighbour on its left; before is still null there.
    if (!before.isNull()) {
      // The gap is counted without the edge pixels: an area ending at 99 and the next starting at
      // 106 are 6 apart. With four actions less room is required than the 12 px between two.
      EXPECT_GE(area.left() - before.right() - 1, 6) << "apart from the one before";
    }
    before = area;
  }
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

TEST_F(TradeAlgorithmViewTest, TheDetailShowsTriggerLinesOnlyForTriggerOrdersAndTheSideInItsColour) {
  // A copy of the row, so the fields can be changed freely.
  TradeAlgorithmDetail twap = *row(0, QStringLiteral("1"));
  // Without an id the dialog shows 0 as the number.
  twap.id.reset();
  twap.tradeType = AlgoOrderModel::kBuy;
  twap.tradeTypeName = QStringLiteral("买");
  auto detail = std::make_unique<TradeAlgorithmDetailPage>(twap);
  detail->show();
  EXPECT_EQ(detail->valueOf(QStringLiteral("编号"))->text(), QStringLiteral("0"));
  EXPECT_EQ(detail->valueOf(QStringLiteral("证券"))->text(), QStringLiteral("港湾航运 00873"));
  EXPECT_EQ(detail->valueOf(QStringLiteral("股2"))->text(), QStringLiteral("120,000"));
  // A missing remark keeps its line with an empty value, while the trigger lines are absent
  // altogether and valueOf gives null for them.
  EXPECT_EQ(detail->valueOf(QStringLiteral("备注"))->text(), QString());
  EXPECT_EQ(detail->valueOf(QStringLiteral("触发条件")), nullptr);
  EXPECT_EQ(detail->valueOf(QStringLiteral("触发价格")), nullptr);
  EXPECT_EQ(detail->valueOf(QStringLiteral("方向"))->palette().color(QPalette::WindowText),
            TdColorConfig().COLOR_FB5B51_E14137);
  EXPECT_EQ(detail->width(), TradeAlgorithmDetailPage::kWidth);
  // Registered while it is open; the close icon takes it away.
  ASSERT_TRUE(platform::Get::isRegistered<TradeAlgorithmDetailLogic>());
  // The logic must be gone as soon as the click returns, even though the dialog object still
  // exists until the reset below.
  QTest::mouseClick(detail->findChild<DialogHeadBar*>()->closeButton(), Qt::LeftButton);
  EXPECT_FALSE(platform::Get::isRegistered<TradeAlgorithmDetailLogic>());
  detail.reset();

  // Starts from the first order, so the stock and the quantity are the same. The number, kind,
  // trigger fields and side are then replaced.
  TradeAlgorithmDetail trigger = twap;
  trigger.id = 5003;
  trigger.algoName = QStringLiteral("Trigger");
  trigger.trigger_condition = QStringLiteral(">=");
  trigger.trigger_price = QStringLiteral("48.5");
  trigger.tradeType = AlgoOrderModel::kSell;
  trigger.tradeTypeName = QStringLiteral("卖");
  detail = std::make_unique<TradeAlgorithmDetailPage>(trigger);
  detail->show();
  EXPECT_EQ(detail->valueOf(QStringLiteral("编号"))->text(), QStringLiteral("5003"));
  EXPECT_EQ(detail->valueOf(QStringLiteral("触发条件"))->text(), QStringLiteral(">="));
  EXPECT_EQ(detail->valueOf(QStringLiteral("触发价格"))->text(), QStringLiteral("48.5"));
  // The sell colour is a fixed one, while the buy colour is taken from the theme's colours.
  EXPECT_EQ(detail->valueOf(QStringLiteral("方向"))->palette().color(QPalette::WindowText), TdFixedColors::fall());
}

TEST_F(TradeAlgorithmViewTest, TheDetailColoursTheSideByItsValueWhateverItsText) {
  // The server writes the side's text in the user's language.
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  const QColor buy = TdColorConfig().COLOR_FB5B51_E14137;
  const QColor sell = TdFixedColors::fall();
  struct Case {
    // Left empty to stand for an order that came without a side.
    std::optional<qint64> tradeType;
    const char* text;
    QColor colour;
  };
  // The texts agree with the type in some cases and contradict it in others: 买 with the sell type
  // must still get the sell colour. An order without a type gets the sell colour too, so the buy
  // colour needs an explicit buy.
  const Case cases[] = {
      {AlgoOrderModel::kBuy, "Buy", buy},
      {AlgoOrderModel::kBuy, "买", buy},
      {AlgoOrderModel::kSell, "Sell", sell},
      {AlgoOrderModel::kSell, "买", sell},
      {std::nullopt, "买", sell},
  };
  for (const Case& c : cases) {
    TradeAlgorithmDetail order = *row(7, QStringLiteral("2"));
    order.tradeType = c.tradeType;
    order.tradeTypeName = QString::fromUtf8(c.text);
    // Lives for one pass of the loop, so a dialog is gone before the next one is built.
    TradeAlgorithmDetailPage detail(order);
    detail.show();
    QLabel* side = detail.valueOf(QStringLiteral("方向"));
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(side->palette().color(QPalette::WindowText), c.colour)
        << c.text << " of type " << c.tradeType.value_or(-1);
  }
}

}  // namespace
