/*
 * Builds the trade screen's fixed frame in the constructor, then fills and updates it from
 * TradeState. User input goes to TradeLogic, whose updates come back through rebuild(), while
 * pushed quotes take the lighter path through quoteFrame_ to rebuildCharts(). The list and option
 * pages wait for the first showEvent() and are replaced when the state's version numbers differ
 * from those kept here. fitEntryAreas() shares the height between the forms and the lists; it
 * measures the pages in the pagers, so it runs after they are refilled, and again after a resize,
 * a language change or a form's layout request.
 */
#include "pages/trade/trade_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/optional/optional_logic.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/option/option_history/option_history_page.h"
#include "pages/trade/option/option_order_list/option_order_list_page.h"
#include "pages/trade/option/option_query/option_query_page.h"
#include "pages/trade/option/option_trade/option_trade_page.h"
#include "pages/trade/trade_account/trade_account_page.h"
#include "pages/trade/trade_algorithm/trade_algorithm_logic.h"
#include "pages/trade/trade_algorithm/trade_algorithm_view.h"
#include "pages/trade/trade_history/trade_history_page.h"
#include "pages/trade/trade_new/trade_new_page.h"
#include "pages/trade/trade_order_list/trade_order_list_page.h"
#include "pages/trade/trade_pool/trade_pool_page.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "pages/trade/trade_position/trade_position_page.h"
#include "pages/trade/widget/trade_mini_chart.h"
#include "pages/trade/widget/trade_section_header.h"
#include "platform/get.h"
#include "widgets/button_switch_page.h"
#include "widgets/divider_line.h"
#include "widgets/keep_alive_page.h"
#include "widgets/optioanl_list_view.h"
#include "widgets/td_icon_button.h"

namespace {

// With the 1 px divider and TradePage::kOrderSlotHeight this makes up the full area: 32 + 1 + 453
// = 486, which is TradePage::kOrderAreaHeight. Change one of them and the sum has to be kept.
constexpr int kEntryHeadHeight = 32;
constexpr int kThickLine = 2;
constexpr int kExpandSize = 20;
constexpr int kAccountHeight = 260;
// What lies between an order or enquiry area and its list pager: the thick
// line, the tab bar and its divider.
constexpr int kBelowEntryArea = kThickLine + TradePage::kListTabHeight + 1;
// The least an order or enquiry area is squeezed to: its head and some of
// a form that scrolls.
constexpr int kEntryMinHeight = 160;
// The slim bar of the scrolling order box, and its room.
constexpr int kBoxBarWidth = 4;
// A click on a watchlist row reaches the forms after this pause.
constexpr int kClickDelayMs = 100;

// Fixes only the short side of the line; its length is left to the layout it is put in.
QWidget* thickLine(QWidget* parent, bool vertical) {
  QWidget* line = vertical ? DividerLine::vertical(parent) : DividerLine::horizontal(parent);
  if (vertical) {
    line->setFixedWidth(kThickLine);
  } else {
    line->setFixedHeight(kThickLine);
  }
  return line;
}

// Returns a page without a parent, which rebuildPages() wraps and puts in the pager. A kind
// without a case gets an empty widget rather than null, so the pager's indices still line up with
// the state's list.
QWidget* listPageOf(TradeState::ListPage kind) {
  using P = TradeState::ListPage;
  switch (kind) {
    case P::Positions: return new TradePositionPage;
    case P::Orders: return new TradeOrderListPage;
    case P::Algorithms: return new TradeAlgorithmPage;
    case P::History: return new TradeHistoryPage;
    case P::LendingPool: return new TradePoolPage;
  }
  return new QWidget;
}

// Works like listPageOf(). rebuildPages() casts the page made for Orders to OptionOrderListPage,
// so that case has to go on returning this class.
QWidget* optionPageOf(TradeState::OptionPage kind) {
  using P = TradeState::OptionPage;
  switch (kind) {
    case P::Positions: return new OptionTradePage;
    case P::Enquiries: return new OptionQueryPage;
    case P::Orders: return new OptionOrderListPage;
    case P::History: return new OptionHistoryPage;
  }
  return new QWidget;
}

BtnInfo expandButton() {
  BtnInfo info;
  info.image = QStringLiteral("assets/images/trade_icon_expand.png");
  info.hoverImage = QStringLiteral("assets/images/trade_icon_expand_hover.png");
  info.size = QSize(kExpandSize, kExpandSize);
  return info;
}

// Shared by the list tabs and the option tabs. The item height is the one buildTabBar() fixes for
// the bar, so the tabs fill it from top to bottom.
ButtonSwitchPage::Style listTabStyle() {
  const TdColorConfig colors;
  ButtonSwitchPage::Style style;
  style.background = colors.COLOR_2A2E34_F7F9FB;
  style.textColor = colors.COLOR_8D9CAC_555555;
  style.selectedBackground = colors.COLOR_1E1F22_FFFFFF;
  style.selectedTextColor = colors.COLOR_F4B019_DD8A06;
  style.itemWidth = TradePage::kListTabWidth;
  style.itemHeight = TradePage::kListTabHeight;
  style.borderWidth = 0;
  return style;
}

// The height a list page needs to show `rows` rows of its tables under its
// own bars: what it needs at least, with each table's minimum replaced by
// its title row, the rows and the horizontal bar that may show under them.
int roomForRows(const QWidget* page, int rows) {
  // The largest gap of the page's tables counts, not their sum. Starting from 0 means that a table
  // whose minimum is already larger than its need takes nothing off the page's height.
  int tableExtra = 0;
  for (const QTableView* table : page->findChildren<QTableView*>()) {
    const QScrollBar* bar = table->horizontalScrollBar();
    const int barHeight =
        table->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : bar->sizeHint().height();
    // For example, 3 rows of 30, a title row of 32, a bar of 10 and no frame need 132. If the
    // table's minimum hint is 75, the gap is 57, and a page whose own hint is 150 asks for 207.
    const int needed = 2 * table->frameWidth() + table->horizontalHeader()->height() +
                       rows * table->verticalHeader()->defaultSectionSize() + barHeight;
    tableExtra = std::max(tableExtra, needed - table->minimumSizeHint().height());
  }
  return page->minimumSizeHint().height() + tableExtra;
}

void fill(QWidget* widget, const QColor& color) {
  // A plain child widget shows its parent's ground until this is set; then it is filled with the
  // palette's Window colour.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

}  // namespace

// The two mode builders have to run before the listeners are connected, because these use the
// order area, the tabs and the pagers that the builders create. The rebuild() at the end sets
// titles, selections and charts but makes no list pages yet, since the screen has not been shown.
TradePage::TradePage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::put<TradeLogic>()),
      quoteFrame_(this, [this] { rebuildCharts(); }, platform::kInstrumentGapMs) {
  setObjectName(QStringLiteral("tradePage"));
  const TdColorConfig colors;
  fill(this, colors.COLOR_1E1F22_FFFFFF);
  TradeState& s = logic_.state();

  ButtonSwitchPage::Style modeStyle;
  modeStyle.background = colors.COLOR_2A2E34_F7F9FB;
  modeStyle.textColor = colors.COLOR_8D9CAC_555555;
  modeStyle.selectedBackground = colors.COLOR_1E1F22_FFFFFF;
  modeStyle.selectedTextColor = colors.COLOR_F4B019_DD8A06;
  modeStyle.itemHeight = kModeBarHeight;
  modeStyle.borderColor = colors.COLOR_111111_EEF1F3;
  modeSwitch_ = new ButtonSwitchPage({QStringLiteral("证券交易"), QStringLiteral("期权交易")}, s.topType,
                                     [this](int index) { logic_.changeTopType(index); }, modeStyle, this);
  modeSwitch_->setObjectName(QStringLiteral("tradeModeSwitch"));
  auto* modeBar = new QWidget(this);
  modeBar->setFixedHeight(kModeBarHeight);
  auto* modeRow = new QHBoxLayout(modeBar);
  modeRow->setContentsMargins(0, 0, 0, 0);
  modeRow->addWidget(modeSwitch_);
  modeRow->addStretch(1);

  OptionalLogic& watchlist = platform::Get::find<OptionalLogic>();
  auto* optionalList = new OptionalListView(
      watchlist,
      [this, &watchlist](const std::shared_ptr<StockInfo>& stock) {
        // The timer is bound to this screen, so a click still waiting is dropped if the screen is
        // destroyed first. The captured shared pointer keeps the stock's record alive through the
        // pause, even if the watchlist has let go of it by then.
        QTimer::singleShot(kClickDelayMs, this, [this, &watchlist, stock] {
          logic_.clickOptionList(stock->innerCode);
          watchlist.onStockClick(stock);
        });
      },
      [&watchlist](const std::shared_ptr<StockInfo>& stock) { watchlist.onStockDoubleClick(stock); }, this);
  optionalList->setObjectName(QStringLiteral("tradeOptionalList"));
  connect(&s.focusNode, &platform::FocusNode::focusRequested, optionalList,
          [optionalList] { optionalList->setFocus(Qt::OtherFocusReason); });
  account_ = new TradeAccountPage(this);
  account_->setFixedHeight(kAccountHeight);
  leftColumn_ = new QWidget(this);
  leftColumn_->setObjectName(QStringLiteral("tradeLeftColumn"));
  auto* left = new QVBoxLayout(leftColumn_);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  left->addWidget(optionalList, 1);
  left->addWidget(account_);

  modePager_ = new QStackedWidget(this);
  modePager_->setObjectName(QStringLiteral("tradeModePager"));
  // The order of these two calls gives the page numbers, 0 for stock mode and 1 for option mode,
  // in the order of the switch's titles.
  modePager_->addWidget(buildStockMode());
  modePager_->addWidget(buildOptionMode());
  modePager_->setCurrentIndex(s.topPageController.page());
  // The pager is the connection's context, so the connection ends with it and the captured pointer
  // is not used after that.
  connect(&s.topPageController, &platform::PageController::pageChanged, modePager_,
          [pager = modePager_](int page) { pager->setCurrentIndex(page); });

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(leftColumn_);
  body->addWidget(modePager_, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(modeBar);
  column->addWidget(thickLine(this, false));
  column->addLayout(body, 1);

  logic_.watch(this, {}, [this] { rebuild(); });
  // Quotes redraw the charts alone; a full rebuild() for each push would also set the tabs and
  // measure the lists again.
  logic_.watch(this, {TradeLogic::kQuoteUpdate}, [this] { quoteFrame_.request(); });
  // rebuild() does not touch the order area's visibility: this listener and the first value set in
  // buildStockMode() decide it. The enquiry area has no listener and is shown or hidden by
  // rebuild().
  s.tradeBoxHidden.listen(this, [this] { orderArea_->setVisible(!logic_.state().tradeBoxHidden()); });
  s.listSelectedType.listen(this, [this] { listTabs_->setSelected(logic_.state().listSelectedType()); });
  s.optionSelectedType.listen(this, [this] { optionTabs_->setSelected(logic_.state().optionSelectedType()); });
  connect(&s.pageController, &platform::PageController::pageChanged, listPager_,
          [pager = listPager_](int page) { pager->setCurrentIndex(page); });
  connect(&s.optionPageController, &platform::PageController::pageChanged, optionPager_,
          [pager = optionPager_](int page) { pager->setCurrentIndex(page); });
  rebuild();
  layColumns();
}

TradePage::~TradePage() {
  // The position and algorithmic-order tabs' controllers live with the
  // screen, however often their tabs were built anew: a tab built again
  // takes the registered controller while the tab it replaces, waiting to
  // be deleted, still shows it.
  platform::Get::removeIfSame(platform::Get::tryFind<TradeAlgorithmLogic>());
  platform::Get::removeIfSame(platform::Get::tryFind<TradePositionLogic>());
}

QWidget* TradePage::buildStockMode() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("tradeStockMode"));
  // The chart starts under the page because buildEntryArea() takes the chart's parent as the
  // parent of the new area, and only then moves the chart into that area.
  stockChart_ = new TradeMiniChart(logic_, QStringLiteral("tradeStockChart"), page);
  orderArea_ = buildEntryArea(QStringLiteral("下单交易"), new TradeNewPage, stockChart_, true);
  orderArea_->setObjectName(QStringLiteral("tradeOrderArea"));
  orderArea_->setVisible(!logic_.state().tradeBoxHidden());

  // The tabs start without titles; rebuild() sets them from the state.
  listTabs_ = new ButtonSwitchPage({}, logic_.state().listSelectedType(),
                                   [this](int index) { logic_.changeListType(index); }, listTabStyle(), page);
  listTabs_->setObjectName(QStringLiteral("tradeListTabs"));
  listExpand_ = new TdIconButton(expandButton(), [this] { logic_.changeTradeTypeList(); }, page);
  listExpand_->setObjectName(QStringLiteral("tradeListExpand"));
  listPager_ = new QStackedWidget(page);
  listPager_->setObjectName(QStringLiteral("tradeListPager"));
  // Ignored makes the layout disregard the pages' height hint, so a long list cannot press on the
  // order area. The pager gets its height from the stretch it is added with.
  listPager_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(orderArea_);
  column->addWidget(thickLine(page, false));
  column->addWidget(buildTabBar(listTabs_, listExpand_));
  column->addWidget(DividerLine::horizontal(page));
  column->addWidget(listPager_, 1);
  return page;
}

QWidget* TradePage::buildOptionMode() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("tradeOptionMode"));
  optionChart_ = new TradeMiniChart(logic_, QStringLiteral("tradeOptionChart"), page);
  enquiryArea_ = buildEntryArea(QStringLiteral("询价"), new OptionEnquiryPage, optionChart_, false);
  enquiryArea_->setObjectName(QStringLiteral("tradeEnquiryArea"));

  // The option titles are given once here; rebuild() sets only the selection of these tabs, while
  // it sets both for the list tabs.
  optionTabs_ = new ButtonSwitchPage(TradeState::optionTitles(), logic_.state().optionSelectedType(),
                                     [this](int index) { logic_.changeOptionListType(index); }, listTabStyle(), page);
  optionTabs_->setObjectName(QStringLiteral("tradeOptionTabs"));
  optionExpand_ = new TdIconButton(expandButton(), [this] { logic_.changeOptionExpandOrder(); }, page);
  optionExpand_->setObjectName(QStringLiteral("tradeOptionExpand"));
  optionPager_ = new QStackedWidget(page);
  optionPager_->setObjectName(QStringLiteral("tradeOptionPager"));
  optionPager_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(enquiryArea_);
  column->addWidget(thickLine(page, false));
  column->addWidget(buildTabBar(optionTabs_, optionExpand_));
  column->addWidget(DividerLine::horizontal(page));
  column->addWidget(optionPager_, 1);
  return page;
}

QWidget* TradePage::buildEntryArea(const QString& titleKey, QWidget* content, TradeMiniChart* chart,
                                   bool drawsCloser) {
  auto* area = new QWidget(chart->parentWidget());
  // This is just the starting height; fitEntryAreas() sets it anew.
  area->setFixedHeight(kOrderAreaHeight);
  // The box takes the area's height: on a short window a form that draws
  // its rows closer does so rather than scroll. A form that cannot be drawn
  // closer (still) keeps its height, and its box scrolls.
  auto* boxScroll = new QScrollArea(area);
  boxScroll->setObjectName(QStringLiteral("tradeEntryScroll"));
  boxScroll->setFrameShape(QFrame::NoFrame);
  boxScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  boxScroll->setFocusPolicy(Qt::NoFocus);
  // The box follows the viewport's size down to its own minimum. Below that it keeps the minimum
  // and the area scrolls.
  boxScroll->setWidgetResizable(true);
  boxScroll->setFixedWidth(kOrderBoxWidth);
  // The child selectors reach as far as the box and not the ordinary widgets inside the form. %1
  // takes the bar's width and %2 the handle's colour.
  boxScroll->setStyleSheet(
      QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                     "QScrollBar:vertical { background: transparent; width: %1px; }"
                     "QScrollBar::handle:vertical { background: %2; border-radius: 2px; min-height: 24px; }"
                     "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                     "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
          .arg(kBoxBarWidth)
          .arg(TdFixedColors::css(TdFixedColors::kPopupScrollHandle)));
  // The area's ground shows through.
  boxScroll->viewport()->setAutoFillBackground(false);
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("tradeEntryBox"));
  box->setAutoFillBackground(false);
  content->setParent(box);
  // With a maximum the layout may shrink the form to its own minimum. With a fixed height the
  // box's minimum becomes the whole 486, so it scrolls in any lower area.
  if (drawsCloser) {
    content->setMaximumHeight(kOrderSlotHeight);
  } else {
    content->setFixedHeight(kOrderSlotHeight);
  }
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(0, 0, 0, 0);
  boxColumn->setSpacing(0);
  boxColumn->addWidget(new TradeSectionHeader(titleKey, kEntryHeadHeight, box));
  boxColumn->addWidget(DividerLine::horizontal(box));
  boxColumn->addWidget(content, 1);
  boxScroll->setWidget(box);
  // A form that needs another height (another order kind, the QFII notice,
  // a wrapped line) sizes the area again.
  box->installEventFilter(this);
  entryBoxes_.append(box);

  chart->setParent(area);
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(boxScroll);
  row->addWidget(thickLine(area, true));
  row->addWidget(chart, 1);
  return area;
}

QWidget* TradePage::buildTabBar(ButtonSwitchPage* tabs, TdIconButton* expand) {
  // The bar is created under the tabs' present parent, so this has to come before the tabs are
  // moved into the bar.
  auto* bar = new QWidget(tabs->parentWidget());
  bar->setFixedHeight(kListTabHeight);
  fill(bar, TdColorConfig().COLOR_2A2E34_F7F9FB);
  tabs->setParent(bar);
  expand->setParent(bar);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 10, 0);
  row->setSpacing(0);
  row->addWidget(tabs, 1);
  row->addWidget(expand, 0, Qt::AlignVCenter);
  return bar;
}

// The order of the steps matters. Titles go in before the selection that indexes them, and
// rebuildPages() runs before the option order page is told whether the options are expanded, so
// that a page made just now hears it too.
void TradePage::rebuild() {
  const TradeState& s = logic_.state();
  modeSwitch_->setSelected(s.topType);
  listTabs_->setTitles(s.listTitles);
  listTabs_->setSelected(s.listSelectedType());
  optionTabs_->setSelected(s.optionSelectedType());
  enquiryArea_->setVisible(!s.optionExpanded);
  rebuildPages();
  // Null until the option pages are first built, and reset by QPointer when the page is deleted.
  if (optionOrders_) optionOrders_->setOptionExpanded(s.optionExpanded);
  rebuildCharts();
}

void TradePage::rebuildCharts() {
  stockChart_->rebuild();
  optionChart_->rebuild();
}

void TradePage::rebuildPages() {
  // Leaving here keeps the stored versions at their starting value of -1, so the rebuild() of the
  // first show still finds them different and builds the pages.
  if (!shown_) return;
  const TradeState& s = logic_.state();
  auto refill = [](QStackedWidget* pager, const QList<QWidget*>& pages, int current) {
    // Each removal shifts the rest down, so index 0 is taken until the pager is empty and returns
    // null. removeWidget() does not delete the page, and deleteLater() puts that off until control
    // is back in the event loop, so a page whose own handler led here is not destroyed under it.
    while (QWidget* old = pager->widget(0)) {
      pager->removeWidget(old);
      old->deleteLater();
    }
    // On a small window the lists get what the order form leaves: a list
    // that needs more scrolls rather than push the form under the tabs.
    for (QWidget* page : pages) pager->addWidget(new KeepAlivePage(page, KeepAlivePage::Room::Scrolls));
    // Set last, because emptying and refilling the pager changes its current index.
    pager->setCurrentIndex(current);
  };
  if (s.listPagesVersion != listPagesVersion_) {
    // The version is stored before the pages are made, so a rebuild() reached while they are being
    // constructed would not build them a second time.
    listPagesVersion_ = s.listPagesVersion;
    QList<QWidget*> lists;
    for (TradeState::ListPage kind : s.listPages) lists.append(listPageOf(kind));
    refill(listPager_, lists, s.pageController.page());
  }
  if (s.optionPagesVersion != optionPagesVersion_) {
    optionPagesVersion_ = s.optionPagesVersion;
    QList<QWidget*> options;
    for (TradeState::OptionPage kind : TradeState::optionPageKinds()) {
      options.append(optionPageOf(kind));
      // The page is kept apart so that rebuild() can pass it the expanded state without searching
      // the pager.
      if (kind == TradeState::OptionPage::Orders) optionOrders_ = static_cast<OptionOrderListPage*>(options.last());
    }
    refill(optionPager_, options, s.optionPageController.page());
  }
  fitEntryAreas();
}

void TradePage::fitEntryAreas() {
  // Below the mode bar and its line, the area, what lies under it and the
  // list pager share the height: the lists keep room for kListRowsShown
  // rows and the area takes the rest, up to its full height. Its form draws
  // closer to fit; it is never squeezed below what the form needs at its
  // closest, so its button stays in sight.
  const int below = height() - kModeBarHeight - kThickLine - kBelowEntryArea;
  // In numbers, a screen 700 high leaves 700 - 34 - 2 - 41 = 623. Lists that need 200 leave 423
  // for the area. Lists that need 300 leave 323: an order form that needs 400 at its closest still
  // gets 400, while the enquiry area gets 323 and scrolls.
  const auto fit = [below](QWidget* area, const QStackedWidget* pager, bool drawsCloser) {
    int lists = 0;
    // The pages of all tabs are measured, not just the current one, so the area keeps its height
    // when the tab changes. An empty pager counts as 0 and leaves the area its share up to the
    // full height.
    for (int i = 0; i < pager->count(); ++i) {
      // The cast relies on rebuildPages() putting nothing but KeepAlivePage wrappers into the
      // pagers.
      const auto* wrapper = static_cast<const KeepAlivePage*>(pager->widget(i));
      lists = std::max(lists, roomForRows(wrapper->page(), kListRowsShown));
    }
    auto* boxScroll = area->findChild<QScrollArea*>(QStringLiteral("tradeEntryScroll"));
    // Capping the need at the full height keeps the lower bound from passing the upper one, which
    // std::clamp requires.
    const int needed = std::min(boxScroll->widget()->minimumSizeHint().height(), int(kOrderAreaHeight));
    const int least = drawsCloser ? std::max(needed, kEntryMinHeight) : kEntryMinHeight;
    const int height = std::clamp(below - lists, least, int(kOrderAreaHeight));
    area->setFixedHeight(height);
    // The box's bar, where it shows at all, takes its room beside the box.
    boxScroll->setFixedWidth(kOrderBoxWidth + (height < needed ? kBoxBarWidth : 0));
  };
  fit(orderArea_, listPager_, true);
  fit(enquiryArea_, optionPager_, false);
}

bool TradePage::eventFilter(QObject* watched, QEvent* event) {
  // However many layout requests arrive together, one fit is booked, and it runs from the event
  // loop after the present event is handled. The flag is cleared before the fit, so a request
  // caused by the new heights can book another.
  if (event->type() == QEvent::LayoutRequest && entryBoxes_.contains(watched) && !fitPending_) {
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
      fitPending_ = false;
      fitEntryAreas();
    });
  }
  // The event is passed on, so the box still carries out the layout it was asked for.
  return QWidget::eventFilter(watched, event);
}

// The share is taken of the top-level window's width, not of this page's. A window 1605 wide gives
// 321 + 2 = 323; each of the two tabs gets 161, and the switch's fixed width covers the pixel left
// over.
void TradePage::layColumns() {
  const int leftWidth = int(window()->width() * kLeftShare) + 2;
  leftColumn_->setFixedWidth(leftWidth);
  modeSwitch_->setItemWidth(leftWidth / 2);
  modeSwitch_->setFixedWidth(leftWidth);
}

void TradePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  // Set before rebuild(), because rebuildPages() does nothing while this is false. Later shows
  // return above and keep the pages as they are.
  shown_ = true;
  rebuild();
}

void TradePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The left column depends on the window's width and the entry areas on this page's height, so a
  // resize works out both.
  layColumns();
  fitEntryAreas();
}

void TradePage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The lists' title rows change height with the language once they have
  // heard of it themselves.
  if (event->type() == QEvent::LanguageChange) QTimer::singleShot(0, this, [this] { fitEntryAreas(); });
}
