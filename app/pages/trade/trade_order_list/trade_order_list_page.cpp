/*
 * Connects the order list's controller to a filter bar and a table. The table pulls its content
 * from this page through rowCount, cell, sortMark and titleImage, which read the controller's
 * state, so the page keeps no copy of the orders. Clicks go the other way, into the controller's
 * methods, and come back as notifications that lead to a full reload or to a repaint. The column
 * list, the field table in cell and the column constants describe the same positions and must
 * change together.
 */
#include "pages/trade/trade_order_list/trade_order_list_page.h"

#include <QEvent>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "pages/trade/trade_list/order_cells.h"
#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "pages/trade/trade_list/trade_list_title_clicks.h"
#include "pages/trade/trade_order_list/trade_order_list_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/td_icon_button.h"
#include "widgets/you_button_page.h"

namespace {

// Serves the rows and the title alike, so the choose-all tick looks the same as a row's.
QString tickImage(bool ticked) {
  return TdThemeImage::instance().configImage(ticked ? QStringLiteral("message_select")
                                                     : QStringLiteral("message_normal"));
}

}  // namespace

// The controller is fetched from the registry and created only if it is not there yet, so the page
// may start with a state that already has rows, a filter and a sort order. That is why the filter
// bar takes its first value from the state.
TradeOrderListPage::TradeOrderListPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::putIfAbsent<TradeOrderListLogic>()) {
  TradeOrderListState& state = logic_.state();
  const TdColorConfig colors;

  filterBar_ = new TradeListFilterBar({{QStringLiteral("全部"), 95},
                                       {QStringLiteral("待成交"), 110},
                                       {QStringLiteral("已成交"), 110},
                                       {QStringLiteral("已撤销"), 110}},
                                      state.orderListType(), this);
  connect(filterBar_, &TradeListFilterBar::chosen, this, [this](int type) { logic_.changeOrderListType(type); });
  filterBar_->addTrailing(new TdIconButton(
      state.refreshBtn, [this] { logic_.refreshList(); }, this));
  // The title, and the size set later, depend on the language; fitToLanguage sets both again.
  cancel_ = new YouButtonPage({.onPressed = [this] { logic_.cancelOrders(); },
                               .background = Qt::transparent,
                               .radius = 2,
                               .title = translate(QStringLiteral("撤单")),
                               .textColor = colors.COLOR_1E6FAF_2992E4,
                               .border = true,
                               .borderColor = colors.COLOR_1E6FAF_2992E4},
                              this);
  cancel_->setObjectName(QStringLiteral("orderCancelButton"));
  filterBar_->addTrailing(cancel_, 10);

  // The page passes itself as the table's data source, so the table asks it for cells while
  // painting.
  table_ = new TradeListView(*this, columns(), this);
  // A click anywhere in a row toggles its choice, not just one on the tick.
  connect(table_, &TradeListView::rowClicked, this, [this](int row) { logic_.onOrderChoose(row); });
  // The four sorting columns here are those marked sortable in columns() and answered in sortMark.
  // A further one needs an entry in all three places.
  trade_list::onTitleClicks(table_, this, logic_,
                            {{kChoose, &TradeOrderListLogic::onChooseAll},
                             {kCode, &TradeOrderListLogic::sortCode},
                             {kState, &TradeOrderListLogic::sortOrderStatus},
                             {kPrice, &TradeOrderListLogic::sortOrderPrice},
                             {kAmount, &TradeOrderListLogic::sortOrderAmount}});
  // The controller knows no widgets: it asks for focus through the state's node, and the page
  // passes that on to the table.
  connect(&state.focusNode, &platform::FocusNode::focusRequested, table_, [this] { table_->setFocus(); });

  trade_list::layOutListPage(this, filterBar_, table_);

  // An update without ids means the set of rows may have changed, so the table is reloaded.
  logic_.watch(this, {}, [this] { rebuild(); });
  // The rows are the same but their look has changed. The titles are repainted too, because the
  // first one shows the choose-all tick.
  logic_.watch(this, {TradeOrderListLogic::kOrderListItem}, [this] {
    table_->repaintRows();
    table_->repaintTitles();
  });
  // Moves the sort mark when the sort type changes.
  state.sortType.listen(this, [this] { table_->repaintTitles(); });
  // Needs table_ and cancel_, so it comes after both are built; the rebuild then fills the table
  // from the state.
  fitToLanguage();
  rebuild();
}

// Sixteen columns, the one without a title at the start being the tick; the other two untitled
// ones, 32 and 22 wide, only add space. The widths add up to 1251 in Chinese and to 1410 in other
// languages, where five columns are wider.
QList<TradeListColumn> TradeOrderListPage::columns() {
  const bool chinese = trade_list::isChinese();
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  return {
      {.width = 31},
      {.titleKey = QStringLiteral("名称"), .width = 95},
      {.titleKey = QStringLiteral("代码"), .width = 84, .sortable = true},
      {.titleKey = QStringLiteral("币种2"), .width = 60},
      {.titleKey = QStringLiteral("方向"), .width = chinese ? 50 : 70},
      // The server's state and kind texts run longer in other languages
      // ("Partly cancelled", "Algorithm child"): their columns widen, and a
      // text longer still is drawn smaller rather than cut.
      {.titleKey = QStringLiteral("状态"), .width = chinese ? 60 : 110, .sortable = true, .shrinkToFit = !chinese},
      {.titleKey = QStringLiteral("报单价格"), .width = chinese ? 80 : 100, .alignment = right, .sortable = true},
      {.titleKey = QStringLiteral("报单数量"), .width = chinese ? 91 : 120, .alignment = right, .sortable = true},
      {.titleKey = QStringLiteral("未成交数量"), .width = 100, .alignment = right},
      {.titleKey = QStringLiteral("成交数量"), .width = 100, .alignment = right},
      {.width = 32},
      {.titleKey = QStringLiteral("委托类别"), .width = chinese ? 70 : 110, .shrinkToFit = !chinese},
      {.titleKey = QStringLiteral("成交均价"), .width = 80, .alignment = right},
      {.width = 22},
      {.titleKey = QStringLiteral("报单时间"), .width = 148, .shrinkToFit = true},
      {.titleKey = QStringLiteral("最后成交时间"), .width = 148, .shrinkToFit = true},
  };
}

// Widths depend on the language, so the whole column list is made anew. Other languages also get a
// taller title row and a larger button, 100 by 30 instead of 50 by 26.
void TradeOrderListPage::fitToLanguage() {
  const bool chinese = trade_list::isChinese();
  table_->setColumns(columns());
  table_->setTitleHeight(chinese ? trade_list::kTitleHeight : trade_list::kTallTitleHeight);
  cancel_->setTitle(translate(QStringLiteral("撤单")));
  cancel_->setFixedSize(chinese ? QSize(50, 26) : QSize(100, 30));
}

void TradeOrderListPage::rebuild() {
  // The filter can also be changed through the controller, so the bar is set from the state here
  // and not only by its own clicks.
  filterBar_->setValue(logic_.state().orderListType());
  table_->reload();
}

void TradeOrderListPage::changeEvent(QEvent* event) {
  // The visible titles are covered by the new column list; the rows are not loaded again.
  if (event->type() == QEvent::LanguageChange) fitToLanguage();
  QWidget::changeEvent(event);
}

// Counts the rows the filter shows, not all orders loaded.
int TradeOrderListPage::rowCount() const { return int(logic_.state().showOrderList.size()); }

// `row` must be below rowCount(), as it is not checked here. The order is read through a reference
// to the shared row, so a status changed by the controller appears at the next repaint.
TradeListCell TradeOrderListPage::cell(int row, int column) const {
  using order_cells::Field;
  // Indexed by column, in the order of columns(): 5 is the state in both. The entries at 10 and 13
  // are the spacers. A column inserted in one list alone would shift all later cells under the
  // wrong titles.
  static constexpr Field kFields[] = {Field::kNone,     Field::kName,   Field::kCode,      Field::kCurrency,
                                      Field::kSide,     Field::kState,  Field::kPrice,     Field::kAmount,
                                      Field::kUnfilled, Field::kFilled, Field::kNone,      Field::kType,
                                      Field::kAvgPrice, Field::kNone,   Field::kOrderTime, Field::kLastFillTime};
  const StockOrderInfo& order = *logic_.state().showOrderList[row];
  // Answered before the table is used, since the tick is an image and has no order field behind
  // it.
  if (column == kChoose) return {.image = tickImage(order.selected)};
  return order_cells::cell(order, kFields[column]);
}

// The mark is worked out from the current sort type and the column's own constant. Columns that
// can't be sorted return 0.
int TradeOrderListPage::sortMark(int column) const {
  const int sortType = logic_.state().sortType();
  switch (column) {
    case kCode: return trade_list::markOf(sortType, TradeOrderListState::kSortCode);
    case kState: return trade_list::markOf(sortType, TradeOrderListState::kSortStatus);
    case kPrice: return trade_list::markOf(sortType, TradeOrderListState::kSortPrice);
    case kAmount: return trade_list::markOf(sortType, TradeOrderListState::kSortAmount);
    default: return 0;
  }
}

// Only the tick column has an image in its title; the others return an empty string.
QString TradeOrderListPage::titleImage(int column) const {
  return column == kChoose ? tickImage(logic_.state().isChooseAll()) : QString();
}
