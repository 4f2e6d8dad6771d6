/*
 * Lays out the positions tab and connects it to its controller. The page keeps no rows: the table
 * asks it for counts, cells and sort marks, and it answers from the controller's state. Clicks,
 * arrow keys and buttons go to the controller; its notices come back and reload the table, while
 * position updates of the main shell only repaint the rows. Column numbers tie the column list,
 * the title clicks, cell and sortMark together, so a column has to be changed in all of them.
 */
#include "pages/trade/trade_position/trade_position_page.h"

#include <QEvent>
#include <QLabel>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "pages/main/main_logic.h"
#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "pages/trade/trade_list/trade_list_title_clicks.h"
#include "pages/trade/trade_position/trade_position_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/td_icon_button.h"
#include "widgets/you_button_page.h"

namespace {

constexpr int kButtonGap = 10;

// Adds the sign without scaling, so a fraction has to be multiplied by 100 by the caller.
QString percentText(double value) { return decimal::fixedText(value, 2) + QLatin1Char('%'); }

}  // namespace

// Takes the registered controller or registers a new one, so the state may already hold a filter,
// a sort and rows.
TradePositionPage::TradePositionPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::putIfAbsent<TradePositionLogic>()) {
  TradePositionState& state = logic_.state();
  const TdColorConfig colors;

  filterBar_ =
      new TradeListFilterBar({{QStringLiteral("全部"), 95}, {QStringLiteral("港股"), 95}, {QStringLiteral("沪深"), 95}},
                             state.positionListType(), this);
  // The chosen number is stored unchanged as the filter type, so the order of the three entries
  // above has to agree with the filter constants.
  connect(filterBar_, &TradeListFilterBar::chosen, this, [this](int type) { logic_.changePositionListType(type); });
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("closeAllProgress"));
  filterBar_->addTrailing(progress_);
  filterBar_->addTrailing(new TdIconButton(
                              state.refreshBtn, [this] { logic_.refreshList(); }, this),
                          kButtonGap);
  // Buttons start without a title; fitToLanguage sets it, at construction and on each language
  // change. The reference capture is fine because the helper is used inside this constructor only.
  const auto button = [&](const char* name, std::function<void()> onPressed) {
    auto* b = new YouButtonPage({.onPressed = std::move(onPressed),
                                 .background = colors.HASH_COLOR_34393F_AAADB3,
                                 .textColor = TdFixedColors::textOnDark()},
                                this);
    b->setObjectName(QString::fromLatin1(name));
    filterBar_->addTrailing(b, kButtonGap);
    return b;
  };
  close_ = button("positionCloseButton", [this] { logic_.closePosition(); });
  closeAll_ = button("positionCloseAllButton", [this] { logic_.closeAllPosition(); });

  // The page itself is the table's data source, so the table must not ask for cells once the page
  // is gone; being its child ties it to the page.
  table_ = new TradeListView(*this, {}, this);
  connect(table_, &TradeListView::rowClicked, this, [this](int row) {
    // Gives the table the keyboard, so the arrow keys go on from the clicked row.
    table_->setFocus();
    logic_.onPositionClick(logic_.state().showList[row]);
  });
  connect(table_, &TradeListView::arrowPressed, this, [this](int step) {
    if (step > 0)
      logic_.keyBoardDown();
    else
      logic_.keyBoardUp();
  });
  // These are the six columns marked sortable in fitToLanguage, and sortMark covers the same six.
  trade_list::onTitleClicks(table_, this, logic_,
                            {{kCode, &TradePositionLogic::sortCode},
                             {kCurrentPrice, &TradePositionLogic::sortPrice},
                             {kHoldYk, &TradePositionLogic::sortHoldYk},
                             {kTodayYk, &TradePositionLogic::sortTodayYk},
                             {kTotalValue, &TradePositionLogic::sortTotalValue},
                             {kHkdValue, &TradePositionLogic::sortBaseTotalValue}});
  // Arrow-key selection emits this with a pixel offset; a mouse click does not, as it calls
  // onPositionClick directly.
  connect(&logic_, &TradePositionLogic::scrollRequested, table_, &TradeListView::scrollToOffset);
  // The controller has no widget of its own: it asks for focus through the state after a filter or
  // a refresh, and the table takes it.
  connect(&state.focusNode, &platform::FocusNode::focusRequested, table_, [this] { table_->setFocus(); });
  // The controller sets an empty text when the rules are all fetched, which clears the label.
  state.closeAllProgress.listen(this, [this] { progress_->setText(logic_.state().closeAllProgress()); });

  trade_list::layOutListPage(this, filterBar_, table_);

  // The number of rows may have changed, so the table is reloaded and not just repainted. The
  // titles are repainted for the sort marks, and the bar is set from the state because the filter
  // can be changed through the controller too.
  logic_.watch(this, {}, [this] {
    filterBar_->setValue(logic_.state().positionListType());
    table_->reload();
    table_->repaintTitles();
  });
  // The main shell recomputes figures and selection in place.
  platform::Get::find<MainLogic>().watch(this, {main_update::kPositionList}, [this] { table_->repaintRows(); });
  // Sets the columns and button titles before the table is first loaded.
  fitToLanguage();
  // A shared controller may already hold its rows and send no new notice, so the first fill is
  // done here.
  table_->reload();
}

// The controller outlives this view: the trade screen builds the tab anew
// (algorithmic trading switched on or off) while the old one is still
// waiting to be deleted, and both share it. The screen removes it.
TradePositionPage::~TradePositionPage() = default;

// Holds whatever depends on the language: columns, title height and button texts. It replaces the
// whole column list, so it can be run again at any time after construction.
void TradePositionPage::fitToLanguage() {
  const bool chinese = trade_list::isChinese();
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  // An entry's place in this list is its column number, the one that cell and sortMark switch on.
  table_->setColumns({
      {.titleKey = QStringLiteral("名称"), .weight = 5},
      {.titleKey = QStringLiteral("代码"), .weight = 4, .sortable = true, .shrinkToFit = true},
      {.titleKey = QStringLiteral("币种2"), .weight = 4},
      // At a 1366-wide window the narrow columns show a six-digit code, a
      // side, an eight-digit quantity, a four-digit price or a ratio past
      // 1000% a little smaller rather than cut; the quantities and the ratio
      // take a little of the prices' width for it.
      {.titleKey = QStringLiteral("买卖"), .weight = 2, .shrinkToFit = true},
      {.titleKey = QStringLiteral("总持仓"), .weight = 5, .alignment = right, .shrinkToFit = true},
      {.titleKey = QStringLiteral("持仓均价"), .weight = 4, .alignment = right, .shrinkToFit = true},
      {.titleKey = QStringLiteral("现价"), .weight = 4, .alignment = right, .sortable = true, .shrinkToFit = true},
      {.titleKey = QStringLiteral("持仓盈亏"), .weight = 6, .alignment = right, .sortable = true, .shrinkToFit = true},
      {.titleKey = QStringLiteral("今日盈亏"), .weight = 6, .alignment = right, .sortable = true, .shrinkToFit = true},
      {.titleKey = QStringLiteral("盈亏比例"), .weight = 5, .alignment = right, .shrinkToFit = true},
      {.titleKey = QStringLiteral("可平量"), .weight = 5, .alignment = right, .shrinkToFit = true},
      {.titleKey = QStringLiteral("持仓市值2"), .weight = 6, .alignment = right, .sortable = true, .shrinkToFit = true},
      {.titleKey = QStringLiteral("港币市值"), .weight = 6, .alignment = right, .sortable = true, .shrinkToFit = true},
      {.titleKey = QStringLiteral("保证金比例2"), .weight = 4, .alignment = right, .shrinkToFit = true},
  });
  table_->setTitleHeight(chinese ? trade_list::kTitleHeight : trade_list::kTallTitleHeight);
  close_->setTitle(translate(QStringLiteral("平仓")));
  closeAll_->setTitle(translate(QStringLiteral("全部平仓")));
}

void TradePositionPage::changeEvent(QEvent* event) {
  // The texts are set from code and do not follow a language change by themselves.
  if (event->type() == QEvent::LanguageChange) fitToLanguage();
  QWidget::changeEvent(event);
}

int TradePositionPage::rowCount() const { return int(logic_.state().showList.size()); }

// Reads the flag on the position, not selectedPosition, so a selection changed by the main shell
// shows after a mere repaint.
bool TradePositionPage::isRowHighlighted(int row) const { return logic_.state().showList[row]->selected; }

// `row` must be below rowCount, as the list is indexed without a check. The position is read
// afresh on each call, so a repaint is enough to show changed figures.
TradeListCell TradePositionPage::cell(int row, int column) const {
  const StockPositionInfo& p = *logic_.state().showList[row];
  switch (column) {
    case kName: return {.text = p.contractName};
    case kCode: return {.text = p.contractNo};
    case kCurrency: return {.text = p.currency};
    case kSide: return {.text = p.openTypeStr};
    case kHoldCount: return {.text = AppTool::formatMoney(p.holdCount)};
    // One decimal more than the current price, since an average can fall between price steps: 2
    // decimals for the price give 3 here.
    case kAvgPrice: return {.text = decimal::fixedText(p.avgPrice, getFixed(p.innerCode) + 1)};
    case kCurrentPrice:
      // The rise colour is fixed here and says nothing about the direction of the price.
      return {.text = decimal::fixedText(p.currentPrice, getFixed(p.innerCode)), .color = TdFixedColors::rise()};
    // Text and colour come from the same figure, so the sign and the colour cannot disagree.
    case kHoldYk: return {.text = trade_list::signedMoney(p.holdYk), .color = trade_list::signedColor(p.holdYk)};
    case kTodayYk: return {.text = trade_list::signedMoney(p.todayYk), .color = trade_list::signedColor(p.todayYk)};
    case kYkRatio: return {.text = percentText(p.ykRate)};
    case kAvailable: return {.text = AppTool::formatMoney(p.availableCount)};
    case kTotalValue: return {.text = AppTool::formatMoney(p.totalValue, 2)};
    case kHkdValue: return {.text = AppTool::formatMoney(p.baseTotalValue, 2)};
    // The margin rate is a fraction, 0.25 showing as 25.00%, while ykRate above is shown as it
    // stands.
    case kMarginRate: return {.text = percentText(p.marginRate * 100)};
    default: return {};
  }
}

// Passes the column's ascending code to markOf together with the current sort, which covers both
// directions of that column.
int TradePositionPage::sortMark(int column) const {
  const int sortType = logic_.state().sortType();
  switch (column) {
    case kCode: return trade_list::markOf(sortType, TradePositionState::kSortCode);
    case kCurrentPrice: return trade_list::markOf(sortType, TradePositionState::kSortPrice);
    case kHoldYk: return trade_list::markOf(sortType, TradePositionState::kSortHoldYk);
    case kTodayYk: return trade_list::markOf(sortType, TradePositionState::kSortTodayYk);
    case kTotalValue: return trade_list::markOf(sortType, TradePositionState::kSortTotalValue);
    case kHkdValue: return trade_list::markOf(sortType, TradePositionState::kSortBaseTotalValue);
    // Columns that cannot be sorted carry no mark.
    default: return 0;
  }
}
