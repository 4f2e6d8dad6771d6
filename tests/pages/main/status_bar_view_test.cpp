// The status bar: index tickers, order button and network state.
#include <QSignalSpy>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "main_view_fixture.h"
#include "pages/main/widget/index_ticker_bar.h"
#include "pages/main/widget/main_status_bar.h"
#include "widgets/td_click_image_and_title_btn.h"

namespace main_view_test {
namespace {

using StatusBarViewTest = MainViewTest;

// What one ticker must show. The name is left out because it is the same in each case.
struct Expected {
  const char* price;
  const char* change;
  const char* rate;
  QRgb color;
};

TEST_F(StatusBarViewTest, TickersShowPriceChangeAndRateSignedAndColouredByTheChange) {
  // Two decimals, with exact halves rounded away from zero: 3051.125 gives 3051.13 and -1.125
  // gives -1.13, where rounding half to even would end in 2. 1.005 is stored slightly below its
  // written value and so gives 1.00. A change of zero gets no plus sign and takes the colour of a
  // fall.
  const struct {
    double last, change, rate;
    Expected expected;
  } cases[] = {
      {3051.125, 12.345, 0.405, {"3051.13", "+12.35", "+0.41%", TdFixedColors::kRise}},
      {18000, 0, 0, {"18000.00", "0.00", "0.00%", TdFixedColors::kFall}},
      {1.005, -2.5, -1.125, {"1.00", "-2.50", "-1.13%", TdFixedColors::kFall}},
      // The rate's sign and colour follow the change, not the rate.
      {100, 0.5, 0, {"100.00", "+0.50", "+0.00%", TdFixedColors::kRise}},
      {100, -0.5, 0.25, {"100.00", "-0.50", "0.25%", TdFixedColors::kFall}},
  };
  for (const auto& c : cases) state().indexInfos.append(index("指数", c.last, c.change, c.rate));
  logic().update();

  const QList<IndexTickerBar::Ticker> tickers = page_->statusBar()->tickerBar()->tickers();
  // Tickers that do not fit are left out of the list, so this also shows that the page is wide
  // enough for all the cases.
  ASSERT_EQ(tickers.size(), std::size(cases));
  for (int i = 0; i < tickers.size(); ++i) {
    const Expected& e = cases[i].expected;
    // Compares shared pointers: the ticker must refer to the very record in the state, not to an
    // equal copy.
    EXPECT_EQ(tickers[i].stock, state().indexInfos[i]);
    EXPECT_EQ(tickers[i].texts.name, "指数");
    EXPECT_EQ(tickers[i].texts.price, e.price) << i;
    EXPECT_EQ(tickers[i].texts.change, e.change) << i;
    EXPECT_EQ(tickers[i].texts.rate, e.rate) << i;
    EXPECT_EQ(tickers[i].texts.numberColor.rgba(), e.color) << i;
  }
  // 20 px before the first ticker, 50 px between tickers.
  EXPECT_EQ(tickers[0].rect.left(), IndexTickerBar::kFirstGap);
  // right() is the last column inside the rect, hence the + 1: a first ticker 100 px wide covers
  // 20 to 119, and the second starts at 120 + 50 = 170.
  EXPECT_EQ(tickers[1].rect.left(), tickers[0].rect.right() + 1 + IndexTickerBar::kTickerGap);
}

// Counts exact matches only, so the blended pixels at the edges of smoothed letters are missed and
// callers ask for a modest minimum. The area is in widget coordinates, which match the pixels of a
// grabbed image at a device pixel ratio of 1.
int pixelsOf(const QImage& image, const QRect& area, QRgb color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixel(x, y) == color ? 1 : 0;
  return count;
}

TEST_F(StatusBarViewTest, PaintsTheNumbersInTheirColours) {
  state().indexInfos = {index("上证", 3000, 5, 0.2), index("深证", 9000, 0, 0), index("恒生", 17000, -8, -0.1)};
  logic().update();
  IndexTickerBar* bar = page_->statusBar()->tickerBar();
  const QImage picture = bar->grab().toImage();
  const QList<IndexTickerBar::Ticker> tickers = bar->tickers();
  ASSERT_EQ(tickers.size(), 3);
  EXPECT_GT(pixelsOf(picture, tickers[0].rect, TdFixedColors::kRise), 20);
  EXPECT_EQ(pixelsOf(picture, tickers[0].rect, TdFixedColors::kFall), 0);
  // The unchanged index and the falling one share a colour, so both must be free of the rising
  // one.
  for (int i : {1, 2}) {
    EXPECT_GT(pixelsOf(picture, tickers[i].rect, TdFixedColors::kFall), 20) << i;
    EXPECT_EQ(pixelsOf(picture, tickers[i].rect, TdFixedColors::kRise), 0) << i;
  }
  // Names in the text colour.
  EXPECT_GT(pixelsOf(picture, tickers[0].rect, TdColorConfig().COLOR_FFFFFF_2222222.rgba()), 10);
  // Nothing before the first ticker.
  EXPECT_EQ(pixelsOf(picture, QRect(0, 0, IndexTickerBar::kFirstGap, bar->height()), TdFixedColors::kRise), 0);
}

TEST_F(StatusBarViewTest, ATickerThatDoesNotFitWholeIsNotDrawn) {
  state().indexInfos = {index("上证", 3000, 5, 0.2), index("深证", 9000, 0, 0), index("恒生", 17000, -8, -0.1)};
  // A bar without a parent can be given any width, free of the page's layout, and reads the same
  // list through its callback.
  IndexTickerBar bar([this] { return state().indexInfos; });
  bar.resize(bar.sizeHint());
  const QList<IndexTickerBar::Ticker> all = bar.tickers();
  ASSERT_EQ(all.size(), 3);
  // One pixel short of the second ticker's rate sign: the second and the
  // third go, the first stays whole.
  for (int width : {all[1].rect.right(), all[1].rect.left() + 5}) {
    bar.resize(width, bar.height());
    const QList<IndexTickerBar::Ticker> shown = bar.tickers();
    ASSERT_EQ(shown.size(), 1) << width;
    // Dropping the later tickers must not move or shrink the one that stays.
    EXPECT_EQ(shown[0].rect, all[0].rect);
    const QImage picture = bar.grab().toImage();
    // Everything right of the first ticker: if that ends at column 119 in a bar of 200, the strip
    // starts at 120 and is 80 wide. The dropped tickers would leave their names or falling numbers
    // there.
    const QRect rest(all[0].rect.right() + 1, 0, width - all[0].rect.right() - 1, bar.height());
    EXPECT_EQ(pixelsOf(picture, rest, TdFixedColors::kFall), 0) << width;
    EXPECT_EQ(pixelsOf(picture, rest, TdColorConfig().COLOR_FFFFFF_2222222.rgba()), 0) << width;
  }
  // One pixel more than the first width tried above is an exact fit, and that is enough for the
  // second ticker.
  bar.resize(all[1].rect.right() + 1, bar.height());
  EXPECT_EQ(bar.tickers().size(), 2);
}

// Counts the repaints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget still paints while it is being counted.
    return false;
  }
};

TEST_F(StatusBarViewTest, ABurstOfQuotesRepaintsTheTickersOnce) {
  state().indexInfos = {index("上证", 3000, 5, 0.2)};
  logic().update();
  // Lets the paint from the first update finish before counting starts; otherwise it would be
  // added to the burst's.
  testing_support::spin(50);
  IndexTickerBar* bar = page_->statusBar()->tickerBar();
  PaintCounter counter;
  bar->installEventFilter(&counter);
  for (int i = 0; i < 200; ++i) {
    // Changes the record in place, as the list keeps the same pointer. The last round sets 3000 +
    // 199, the 3199.00 expected below.
    state().indexInfos[0]->lastPrice = JsonNumber(3000.0 + i);
    logic().update();
  }
  EXPECT_EQ(counter.paints, 0);  // nothing painted while the burst runs
  ASSERT_TRUE(testing_support::waitUntil([&] { return counter.paints > 0; }));
  // Gives a second repaint time to arrive, so that the count of one means no more followed.
  testing_support::spin(50);
  EXPECT_EQ(counter.paints, 1);
  EXPECT_EQ(bar->tickers()[0].texts.price, "3199.00");
}

TEST_F(StatusBarViewTest, UpdatesNamingAnIdLeaveTheTickersAlone) {
  testing_support::spin(50);
  IndexTickerBar* bar = page_->statusBar()->tickerBar();
  PaintCounter counter;
  bar->installEventFilter(&counter);
  // An update that names ids is meant for those parts alone, while the tickers follow the update
  // without ids.
  logic().update({main_update::kUserAccount});
  testing_support::spin(50);
  EXPECT_EQ(counter.paints, 0);
}

TEST_F(StatusBarViewTest, EmptyIndexListShowsNoTickersAndKeepsTheButtonsInPlace) {
  MainStatusBar* status = page_->statusBar();
  auto* order = child<TdClickImageAndTitleBtn>("statusOrderButton");
  auto* network = child<TdClickImageAndTitleBtn>("statusNetworkButton");
  ASSERT_TRUE(order && network);
  EXPECT_TRUE(status->tickerBar()->tickers().isEmpty());
  const QImage empty = status->tickerBar()->grab().toImage();
  // Names are drawn in the text colour, so no such pixel means no name was painted.
  EXPECT_EQ(pixelsOf(empty, empty.rect(), TdColorConfig().COLOR_FFFFFF_2222222.rgba()), 0);
  const QRect orderRect = order->geometry();
  const QRect networkRect = network->geometry();
  EXPECT_EQ(networkRect.right(), status->width() - 1);
  EXPECT_GE(orderRect.width(), MainStatusBar::kButtonMinWidth);
  EXPECT_EQ(orderRect.height(), MainStatusBar::kHeight);
  EXPECT_GE(networkRect.width(), MainStatusBar::kButtonMinWidth);

  state().indexInfos = {index("上证", 3000, 5, 0.2), index("深证", 9000, 0, 0)};
  logic().update();
  // Lets any pending layout run first, so that a button pushed aside by the new tickers would show
  // in the geometry compared below.
  testing_support::spin(20);
  EXPECT_EQ(status->tickerBar()->tickers().size(), 2);
  EXPECT_EQ(order->geometry(), orderRect);
  EXPECT_EQ(network->geometry(), networkRect);
}

TEST_F(StatusBarViewTest, ButtonsShowTheirDescriptors) {
  auto* order = child<TdClickImageAndTitleBtn>("statusOrderButton");
  auto* network = child<TdClickImageAndTitleBtn>("statusNetworkButton");
  ASSERT_TRUE(order && network);
  EXPECT_EQ(order->title(), "下单");
  EXPECT_EQ(order->image(), "assets/images/btn_icon_order.png");
  EXPECT_EQ(order->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(network->title(), "已连接");
  EXPECT_EQ(network->image(), "assets/images/btn_icon_network_connected.png");
  EXPECT_EQ(network->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(StatusBarViewTest, NetworkStateFollowsTheNetworkUpdate) {
  auto* network = child<TdClickImageAndTitleBtn>("statusNetworkButton");
  ASSERT_TRUE(network);
  // Swaps the descriptor in the state only; the button keeps its old look until an update names
  // kNetwork.
  state().networkStatusBtn = state().networkErrorBtn;
  logic().update();  // a general update is not the network's
  EXPECT_EQ(network->title(), "已连接");

  logic().update({main_update::kNetwork});
  EXPECT_EQ(network->title(), "网络异常");
  EXPECT_EQ(network->image(), "assets/images/btn_icon_network_error.png");

  state().networkStatusBtn = state().networkConnectedBtn;
  // The network id must be honoured when it is one of several, not just when it stands alone.
  logic().update({main_update::kUserAccount, main_update::kNetwork});
  EXPECT_EQ(network->title(), "已连接");
  EXPECT_EQ(network->image(), "assets/images/btn_icon_network_connected.png");
}

TEST_F(StatusBarViewTest, ClickingATickerHandsOverItsIndex) {
  state().indexInfos = {index("上证", 3000, 5, 0.2), index("深证", 9000, 0, 0)};
  logic().update();
  IndexTickerBar* bar = page_->statusBar()->tickerBar();
  QList<std::shared_ptr<StockInfo>> clicked;
  QObject::connect(bar, &IndexTickerBar::stockClicked, bar,
                   [&](const std::shared_ptr<StockInfo>& stock) { clicked.append(stock); });
  const QList<IndexTickerBar::Ticker> tickers = bar->tickers();
  // The second ticker is clicked first, so the order of the results shows that each click is
  // matched by position.
  QTest::mouseClick(bar, Qt::LeftButton, {}, tickers[1].rect.center());
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(tickers[0].rect.left() + 2, 15));
  // The gaps and the empty rest of the bar are no ticker.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 15));
  // 10 px left of the second ticker lies within the 50 px gap, just as x = 5 above lies within the
  // 20 px before the first.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(tickers[1].rect.left() - 10, 15));
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(tickers[1].rect.right() + 20, 15));
  ASSERT_EQ(clicked.size(), 2);
  EXPECT_EQ(clicked[0], state().indexInfos[1]);
  EXPECT_EQ(clicked[1], state().indexInfos[0]);
}

}  // namespace
}  // namespace main_view_test
