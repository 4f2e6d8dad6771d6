/*
 * Shows the stock, the selected tab and the chart feed held in the trade controller's state, and
 * keeps no copy of the stock or feed. The constructor builds the head, the tab strip and the chart
 * stack once; rebuild() then refills the head and the chart from the state. A tab click goes to
 * the controller, and the strip's selection follows the state's selected type. That listener moves
 * the strip alone, so a new type reaches the chart here through rebuild().
 */
#include "pages/trade/widget/trade_mini_chart.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/stock/widget/stock_chart_stack.h"
#include "pages/stock/widget/stock_quote_style.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/widget/trade_section_header.h"
#include "platform/plain_text.h"
#include "widgets/button_switch_page.h"
#include "widgets/td_fonts.h"

using namespace stock_quote_style;

namespace {

constexpr int kTabWidth = 60;
constexpr int kTabHeight = 26;
constexpr int kTabRadius = 2;
constexpr int kTabMargin = 10;
constexpr KxKLineChart::Options kKLineOptions{80, 100, 0.13};
constexpr KxMinuteLineChart::Options kMinuteOptions{80, 100, 0.13, false};

QLabel* headText(QWidget* parent, const QString& name, int size, int weight) {
  auto* text = new platform::PlainLabel(parent);
  text->setObjectName(name);
  text->setFont(TdFonts::font(size, weight));
  return text;
}

// Replaces the label's whole style sheet, so colours don't pile up over repeated rebuilds; the
// font is set separately and isn't touched.
void paint(QLabel* text, const QColor& color) {
  text->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(color)));
}

}  // namespace

TradeMiniChart::TradeMiniChart(TradeLogic& logic, const QString& name, QWidget* parent)
    : QWidget(parent), logic_(logic) {
  setObjectName(name);
  const TdColorConfig colors;

  auto* head = new QWidget(this);
  head->setFixedHeight(kHeadHeight);
  code_ = headText(head, QStringLiteral("tradeChartCode"), 14, QFont::Normal);
  name_ = headText(head, QStringLiteral("tradeChartName"), 16, 600);
  price_ = headText(head, QStringLiteral("tradeChartPrice"), 16, QFont::Bold);
  change_ = headText(head, QStringLiteral("tradeChartChange"), 14, QFont::Bold);
  percent_ = headText(head, QStringLiteral("tradeChartPercent"), 14, QFont::Bold);
  paint(code_, colors.COLOR_8D9CAC_666666);
  paint(name_, colors.COLOR_FFFFFF_2222222);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(0, 0, 10, 6);
  headRow->setSpacing(10);
  headRow->addWidget(TradeSectionHeader::marker(head), 0, Qt::AlignVCenter);
  // The texts have sizes 14 and 16, so they are lined up along their lower edge rather than
  // centred like the marker.
  for (QLabel* text : {code_, name_, price_, change_, percent_}) headRow->addWidget(text, 0, Qt::AlignBottom);
  headRow->addStretch(1);

  ButtonSwitchPage::Style style;
  style.background = Qt::transparent;
  style.textColor = colors.COLOR_8D9CAC_666666;
  style.selectedBackground = colors.COLOR_F4B019_DD8A06;
  style.selectedTextColor = colors.COLOR_FFFFFF_2222222;
  style.itemWidth = kTabWidth;
  style.itemHeight = kTabHeight;
  style.borderWidth = 0;
  style.radius = kTabRadius;
  tabs_ = new ButtonSwitchPage(TradeState::chartTabs(), logic_.state().kChartSelectedType(),
                               [this](int tab) { logic_.changeKChartType(tab); }, style, this);
  tabs_->setObjectName(QStringLiteral("tradeChartTabs"));

  charts_ = new StockChartStack(QStringLiteral("trade"), kKLineOptions, kMinuteOptions, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(head);
  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(kTabMargin, kTabMargin, kTabMargin, kTabMargin);
  tabRow->addWidget(tabs_, 1);
  column->addLayout(tabRow);
  column->addWidget(charts_, 1);

  // Brings the strip in line when the type changes without a click on it.
  logic_.state().kChartSelectedType.listen(this, [this] { tabs_->setSelected(logic_.state().kChartSelectedType()); });
  // Fills the texts and the chart from the current state, so it has to come after the labels and
  // charts_ exist.
  rebuild();
}

QList<QLabel*> TradeMiniChart::headTexts() const { return {code_, name_, price_, change_, percent_}; }

QWidget* TradeMiniChart::shownChart() const { return charts_->currentWidget(); }

void TradeMiniChart::rebuild() {
  rebuildHead();
  rebuildChart();
}

void TradeMiniChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The periods share a narrower chart (a 1366-wide window in English) so
  // that every one stays in sight; their titles shrink to fit.
  const int count = std::max(1, int(tabs_->titles().size()));
  // The tabs share the width less both margins: with seven tabs, a width of 350 gives (350 - 20) /
  // 7 = 47 each, and from 440 on the cap of 60 holds. The lower bound of 1 on the count keeps an
  // empty title list from dividing by zero.
  tabs_->setItemWidth(std::min(kTabWidth, (width() - 2 * kTabMargin) / count));
}

void TradeMiniChart::rebuildHead() {
  // The stock may be null. The change then counts as 0, so the figures lose the previous stock's
  // colour along with its numbers.
  const TradeState& s = logic_.state();
  const StockInfo* stock = s.stockInfo.get();
  const double change = stock ? stock->riseNum.toDouble() : 0;
  code_->setText(stock ? stock->code : kNone);
  name_->setText(stock ? stock->name : kNone);
  price_->setText(stock ? price(stock->lastPrice.toDouble(), s.fixed) : kNone);
  change_->setText(stock ? price(change, s.fixed) : kNone);
  // The percent as received.
  percent_->setText((stock ? stock->risePercent.toString() : kNone) + QStringLiteral("%"));
  // The change alone picks the colour for all three figures, so price and percent can't point a
  // different way from it.
  const QColor color = changeColor(change);
  for (QLabel* text : {price_, change_, percent_}) paint(text, color);
}

// Passes the selected type and the feed together on each call, so a tab switch and new data take
// the same path.
void TradeMiniChart::rebuildChart() {
  const TradeState& s = logic_.state();
  charts_->showFeed(s.kChartSelectedType(), s.feed);
}
