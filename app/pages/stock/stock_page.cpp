/*
 * Lays out the stock page and draws it from the controller's state: head bar, period tabs and
 * charts in one column, quote, order book and ticks in a panel on the right, and an optional panel
 * on the left. Clicks go to the controller, which changes the state and reports back. A general
 * change, new titles or another tab run rebuild() for the whole page, while pushed quotes and
 * ticks only request a frame that redraws texts, new tick rows and the chart. The page remembers
 * two tick counters from its last drawing to tell how many rows are new.
 */
#include "pages/stock/stock_page.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "pages/main/main_logic.h"
#include "pages/stock/widget/stock_chart_stack.h"
#include "pages/stock/widget/stock_detail_view.h"
#include "pages/stock/widget/stock_handicap_view.h"
#include "pages/stock/widget/stock_period_tabs.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "pages/stock/widget/stock_quote_text.h"
#include "pages/trade/quick_new_trade/quick_new_trade_page.h"
#include "platform/get.h"
#include "platform/plain_text.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/elided_label.h"
#include "widgets/stock_gear_market.h"
#include "widgets/td_click_image_and_title_btn.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"

using namespace stock_quote_style;

namespace {

constexpr int kHeadHeight = 36;
constexpr int kSessionSize = 14;
// The session on two lines, where the head bar is short of room.
constexpr int kSessionTwoLineSize = 12;
// A share of the window's width, not of the page's: a window 1400 wide gives a panel of 280.
constexpr double kOptionalPanelShare = 0.2;

QLabel* label(QWidget* parent, const char* name, int size, int weight = QFont::Normal) {
  auto* text = new platform::PlainLabel(parent);
  text->setObjectName(QString::fromLatin1(name));
  text->setFont(TdFonts::font(size, weight));
  return text;
}

StockQuoteText* figure(QWidget* parent, const char* name, int size) {
  auto* text = new StockQuoteText(TdFonts::font(size, QFont::Bold), parent);
  text->setObjectName(QString::fromLatin1(name));
  return text;
}

void paint(QLabel* text, const QColor& color) {
  // A style sheet polishes the label again however little it says: the
  // head's prices take a new one only when their colour changes, not with
  // every quote.
  const QString sheet = QStringLiteral("color: %1;").arg(TdFixedColors::css(color));
  if (text->styleSheet() != sheet) text->setStyleSheet(sheet);
}

}  // namespace

StockPage::StockPage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::put<StockLogic>()),
      quoteFrame_(
          this,
          [this] {
            // Only what a quote can move is drawn here; toggles, tabs and panels wait for
            // rebuild().
            rebuildTexts();
            // False asks for just the rows added since the last drawing, unless the list was
            // emptied meanwhile.
            rebuildDetails(false);
            rebuildChart();
          },
          platform::kInstrumentGapMs) {
  setObjectName(QStringLiteral("stockPage"));
  const TdColorConfig colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  setPalette(palette);

  tabs_ = new StockPeriodTabs([this](int tab) { logic_.changeKChartType(tab); }, this);
  tabs_->setObjectName(QStringLiteral("stockPeriodTabs"));
  charts_ = new StockChartStack(QStringLiteral("stock"), KxKLineChart::Options{120, 150, 0.08},
                                KxMinuteLineChart::Options{120, 150, 0.08, true}, this);

  auto* chartColumn = new QVBoxLayout;
  chartColumn->setContentsMargins(0, 0, 0, 0);
  chartColumn->setSpacing(0);
  chartColumn->addWidget(buildHeadBar());
  chartColumn->addWidget(DividerLine::horizontal(this));
  chartColumn->addWidget(tabs_);
  chartColumn->addWidget(charts_, 1);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addLayout(chartColumn, 1);
  rightDivider_ = DividerLine::vertical(this);
  row->addWidget(rightDivider_);
  row->addWidget(buildRightPanel());

  StockState& s = logic_.state();
  logic_.watch(this, {}, [this] { rebuild(); });
  // A push that brings a tick asks twice, here and through detailsChanged(); both requests end in
  // the same frame's drawing.
  logic_.watch(this, {StockLogic::kQuoteUpdate}, [this] { quoteFrame_.request(); });
  s.kChartType.listen(this, [this] { rebuild(); });
  s.kChartSelectedType.listen(this, [this] { rebuild(); });
  // The session touches one label only, so it is fitted without a full rebuild.
  s.changci.listen(this, [this] { fitSession(); });
  s.showDelay.listen(this, [this] { delayTag_->setVisible(logic_.state().showDelay()); });
  // The tick list moves with the quote that brought the tick.
  connect(&logic_, &StockLogic::detailsChanged, this, [this] { quoteFrame_.request(); });
  // Draws what the state already holds instead of waiting for the first change.
  rebuild();
}

StockPage::~StockPage() = default;

QWidget* StockPage::buildHeadBar() {
  const TdColorConfig colors;
  const StockState& s = logic_.state();
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("stockHeadBar"));
  bar->setFixedHeight(kHeadHeight);
  leftToggle_ = new TdIconButton(s.showOptionalListBtn, [this] { logic_.showOptionalListBtnClick(); }, bar);
  leftToggle_->setObjectName(QStringLiteral("stockLeftToggle"));
  code_ = label(bar, "stockHeadCode", 14);
  // The name gives way first in a narrow window: the right head shows it whole.
  name_ = new ElidedLabel(bar);
  name_->setObjectName(QStringLiteral("stockHeadName"));
  name_->setFont(TdFonts::font(16));
  price_ = figure(bar, "stockHeadPrice", 16);
  change_ = figure(bar, "stockHeadChange", 16);
  percent_ = figure(bar, "stockHeadPercent", 16);
  paint(code_, colors.COLOR_8D9CAC_666666);
  paint(name_, colors.COLOR_FFFFFF_2222222);
  session_ = label(bar, "stockSession", kSessionSize);
  paint(session_, colors.COLOR_8D9CAC_666666);
  TdClickImageAndTitleBtn::Options orderOptions;
  orderOptions.image = QStringLiteral("assets/images/btn_icon_order.png");
  orderOptions.minSize = QSize(80, 30);
  orderOptions.title = translate(QStringLiteral("下单"));
  orderOptions.titleColor = TdFixedColors::of(TdFixedColors::kAccent);
  orderOptions.onTap = [this] { order(); };
  orderButton_ = new TdClickImageAndTitleBtn(orderOptions, bar);
  orderButton_->setObjectName(QStringLiteral("stockOrderButton"));
  optionalToggle_ = new TdIconButton(
      s.isOptionalBtn, [this] { AppTool::runUnlessFrozen(this, [this] { logic_.isOptionalBtnClick(); }); }, bar);
  optionalToggle_->setObjectName(QStringLiteral("stockOptionalToggle"));
  fullScreenToggle_ = new TdIconButton(s.fullScreenBtn, [this] { logic_.fullScreenBtnClick(); }, bar);
  fullScreenToggle_->setObjectName(QStringLiteral("stockFullScreenToggle"));
  rightToggle_ = new TdIconButton(s.showStockDetailBtn, [this] { logic_.showStockDetailBtnClick(); }, bar);
  rightToggle_->setObjectName(QStringLiteral("stockRightToggle"));

  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(10, 0, 10, 0);
  row->setSpacing(8);
  row->addWidget(leftToggle_);
  row->addWidget(code_);
  row->addWidget(name_);
  for (StockQuoteText* text : {price_, change_, percent_}) row->addWidget(text);
  // Takes the spare width, so the session and the buttons stay at the right edge while the prices
  // follow the name.
  row->addStretch(1);
  row->addWidget(session_);
  row->addWidget(orderButton_);
  row->addWidget(optionalToggle_);
  row->addWidget(fullScreenToggle_);
  row->addWidget(rightToggle_);
  // Stored once the row is complete, since fitSession() measures this bar's layout and
  // eventFilter() compares against it.
  headBar_ = bar;
  // Its width follows the panels beside the chart; its texts, the quotes.
  bar->installEventFilter(this);
  return bar;
}

QWidget* StockPage::buildRightPanel() {
  const TdColorConfig colors;
  rightPanel_ = new QWidget(this);
  rightPanel_->setObjectName(QStringLiteral("stockRightPanel"));
  // With a fixed width here, the chart column alone takes up a change of the window's width beside
  // the optional panel.
  rightPanel_->setFixedWidth(TdStockHandicapView::kWidth);

  auto* head = new QWidget(rightPanel_);
  // Whole as a rule; a name wider than the panel is cut, not the panel
  // widened.
  headName_ = new ElidedLabel(head);
  headName_->setObjectName(QStringLiteral("stockRightName"));
  headName_->setFont(TdFonts::font(16, QFont::Bold));
  headCode_ = label(head, "stockRightCode", 12);
  headPrice_ = figure(head, "stockRightPrice", 22);
  headChange_ = figure(head, "stockRightChange", 14);
  headPercent_ = figure(head, "stockRightPercent", 14);
  paint(headName_, colors.COLOR_FFFFFF_2222222);
  paint(headCode_, colors.COLOR_8D9CAC_666666);
  delayTag_ = label(head, "stockDelayTag", 12);
  // The single arg() fills both places of %1, so text and border share one colour.
  delayTag_->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; border-radius: 2px; padding: 0 4px;")
                               .arg(TdFixedColors::css(TdFixedColors::kAccent)));
  moneyType_ = label(head, "stockMoneyType", 12);
  paint(moneyType_, colors.COLOR_8D9CAC_666666);

  auto* prices = new QHBoxLayout;
  prices->setSpacing(8);
  prices->addWidget(headPrice_, 0, Qt::AlignBottom);
  prices->addWidget(headChange_, 0, Qt::AlignBottom);
  prices->addWidget(headPercent_, 0, Qt::AlignBottom);
  prices->addStretch(1);
  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  left->addWidget(headName_);
  left->addWidget(headCode_);
  left->addLayout(prices);
  auto* right = new QVBoxLayout;
  right->addWidget(delayTag_, 0, Qt::AlignRight);
  right->addWidget(moneyType_, 0, Qt::AlignRight);
  right->addStretch(1);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(10, 8, 10, 8);
  headRow->addLayout(left, 1);
  headRow->addLayout(right);

  handicap_ = new TdStockHandicapView(rightPanel_);
  gear_ = new TdStockGearMarket(rightPanel_);
  // The list is handed over once; later calls bring only the previous close, the decimals and a
  // row count.
  details_ = new TdStockDetailView(logic_.state().detailList, rightPanel_);

  auto* column = new QVBoxLayout(rightPanel_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(head);
  column->addWidget(DividerLine::horizontal(rightPanel_));
  column->addWidget(handicap_);
  column->addWidget(gear_);
  // The ticks take the height that the parts above leave over.
  column->addWidget(details_, 1);
  return rightPanel_;
}

void StockPage::setOptionalPanel(QWidget* panel) {
  // The page owns the panel and deletes the former one first, so `panel` must be a different
  // widget. Null just takes the panel away.
  delete optionalPanel_.data();
  optionalPanel_ = panel;
  if (!panel) return;
  panel->setParent(this);
  // The cast relies on the constructor having given the page a QHBoxLayout; index 0 puts the panel
  // left of the chart column.
  static_cast<QHBoxLayout*>(layout())->insertWidget(0, panel);
  // Gives the new panel its visibility and width from the state.
  rebuild();
}

void StockPage::rebuild() {
  const StockState& s = logic_.state();
  leftToggle_->setInfo(s.showOptionalListBtn);
  optionalToggle_->setInfo(s.isOptionalBtn);
  fullScreenToggle_->setInfo(s.fullScreenBtn);
  rightToggle_->setInfo(s.showStockDetailBtn);
  // There may be no such panel: it is set from outside, and the page works without it.
  if (optionalPanel_) {
    optionalPanel_->setVisible(s.showOptionalListBtn.isSelected);
    optionalPanel_->setFixedWidth(int(window()->width() * kOptionalPanelShare));
  }
  rightPanel_->setVisible(s.showStockDetailBtn.isSelected);
  tabs_->setTabs(s.kChartType(), s.kChartSelectedType());
  // Translated again on each rebuild, because a change of language reaches the page as a general
  // update.
  orderButton_->setTitle(translate(QStringLiteral("下单")));
  delayTag_->setText(translate(QStringLiteral("延时")));
  delayTag_->setVisible(s.showDelay());
  fitSession();
  rebuildTexts();
  // True draws every row again, as the previous close or the decimals may have changed along with
  // the instrument.
  rebuildDetails(true);
  rebuildChart();
}

// Puts title and session on one line when the head bar has room for it, else on two lines in a
// smaller font. It runs on each rebuild, on a new session and on each resize or layout request of
// the bar, so it must settle: the same widths have to give the same choice.
void StockPage::fitSession() {
  const QString& changci = logic_.state().changci();
  const QString title = translate(QStringLiteral("当前场次"));
  const QString session = changci.isEmpty() ? translate(QStringLiteral("不在交易时间段")) : changci;
  const QFont oneLineFont = TdFonts::font(kSessionSize);
  // What the bar needs with the name whole and the session on one line.
  const int oneLine = QFontMetrics(oneLineFont).horizontalAdvance(title + session);
  // The label's present width is taken out and the one-line width put in, so the answer does not
  // depend on the form shown now. With a layout hint of 900, a two-line label of 90 and a one-line
  // width of 150, the bar needs 960: at 1000 wide it gets one line, at 940 two.
  const int needed = headBar_->layout()->sizeHint().width() - session_->sizeHint().width() + oneLine;
  // A bar without a width yet counts as roomy, so the session starts on one line.
  const bool fits = headBar_->width() <= 0 || needed <= headBar_->width();
  const QFont font = fits ? oneLineFont : TdFonts::font(kSessionTwoLineSize);
  // Font and text are set only when they differ. Setting them can raise a layout request on the
  // bar, which comes back here through eventFilter(); without these checks the two could keep
  // calling each other.
  if (session_->font() != font) session_->setFont(font);
  const QString text = fits ? title + session : title.trimmed() + QLatin1Char('\n') + session;
  if (session_->text() != text) session_->setText(text);
}

bool StockPage::eventFilter(QObject* watched, QEvent* event) {
  // Resize means the bar's own width changed, LayoutRequest that the size hint of something in it
  // did, such as a longer price. The event is only observed and still reaches the bar.
  if (watched == headBar_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
    fitSession();
  }
  return QWidget::eventFilter(watched, event);
}

// Fills both heads, the order book and the figures from the record. Each part also has a form for
// no stock, so nothing of a former instrument stays on screen.
void StockPage::rebuildTexts() {
  const StockState& s = logic_.state();
  const StockInfo* stock = s.stockInfo.get();
  const int decimals = stock ? getFixed(stock->innerCode) : 2;
  // A text that is not a number reads as 0, as does a missing stock.
  const double change = stock ? stock->riseNum.toDouble() : 0;
  // One colour, taken from the change, serves all six figures of both heads.
  const QColor color = changeColor(change);
  code_->setText(stock ? stock->code : kNone);
  name_->setFullText(stock ? stock->name : kNone);
  price_->setText(stock ? price(stock->lastPrice.toDouble(), decimals) : kNone);
  change_->setText(stock ? price(change, decimals) : kNone);
  // Without a stock this reads kNone followed by the percent sign.
  percent_->setText((stock ? price(stock->risePercent.toDouble(), 2) : kNone) + QStringLiteral("%"));
  // The right head copies the texts of the head bar, so those must be set first.
  headName_->setFullText(name_->fullText());
  headCode_->setText(code_->text());
  headPrice_->setText(price_->text());
  headChange_->setText(change_->text());
  // The right head shows the percent as received.
  headPercent_->setText(
      (stock ? QString::fromStdString(decimal::shortest(stock->risePercent.toDouble())) : kNone) + QStringLiteral("%"));
  for (StockQuoteText* text : {price_, change_, percent_, headPrice_, headChange_, headPercent_}) text->setColor(color);
  // A missing currency and an empty one look the same: both end as kNone.
  const QString money = stock ? stock->detail().moneyType.value_or(QString()) : QString();
  moneyType_->setText(money.isEmpty() ? kNone : money);

  handicap_->setStock(stock, decimals);
  if (stock) {
    gear_->setLevels(stock->bidQtys, stock->bidPrices, stock->preClosePrice, decimals, stock->askQtys,
                     stock->askPrices);
  } else {
    // Empty levels clear the order book when there is no stock.
    gear_->setLevels({}, {}, 0, decimals, {}, {});
  }
}

void StockPage::rebuildDetails(bool afresh) {
  const StockState& s = logic_.state();
  const StockInfo* stock = s.stockInfo.get();
  const double preClose = stock ? stock->preClosePrice : 0;
  const int decimals = stock ? getFixed(stock->innerCode) : 2;
  // After the list was emptied, the difference of the counts would include rows that are gone, so
  // the list is loaded again instead.
  if (afresh || s.detailsEmptied != detailsEmptied_) {
    details_->reload(preClose, decimals);
  } else {
    // Passes how many rows are new: with 57 added in all and 54 at the last drawing, 3. Several
    // quotes may share one frame, so this can be more than 1, or 0 when no tick came.
    details_->showPrepended(preClose, decimals, int(s.detailsPrepended - detailsPrepended_));
  }
  // Both counts are kept after a reload too; else the next quote would add rows that the reload
  // has already shown.
  detailsEmptied_ = s.detailsEmptied;
  detailsPrepended_ = s.detailsPrepended;
}

void StockPage::rebuildChart() {
  const StockState& s = logic_.state();
  // The tab goes along with the feed because it decides which of the feed's inputs applies.
  charts_->showFeed(s.kChartSelectedType(), s.feed);
}

void StockPage::order() {
  // The dialog opens on the stock the page shows.
  AppTool::runUnlessFrozen(this, [this] { QuickNewTradePage::open(logic_.state().stockInfo); });
}

void StockPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel's width is fixed, so it has to be set again as the page grows: from 1400 to 1600 of
  // window width it goes from 280 to 320.
  if (optionalPanel_) optionalPanel_->setFixedWidth(int(window()->width() * kOptionalPanelShare));
}
