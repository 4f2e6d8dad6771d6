/*
 * Fetches the orders of a past date range and shows them as a table. The logic fills a request
 * from its last query, stores the reply's rows in its state and calls update(); the page reads
 * those rows back through rowCount() and cell(). Titles and fields are two parallel lists joined
 * only by position, so a column has to be added, moved or removed in both.
 */
#include "pages/trade/trade_history/order_record_history.h"

#include "pages/trade/trade_list/order_cells.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/trade_info_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

namespace {

using order_cells::Field;
// Entry i is the field shown in column i of the list built in the page's constructor. The kNone
// entries at 10 and 13 stand for the two untitled spacer columns; dropping one would put the later
// values under the wrong titles.
constexpr Field kFields[] = {Field::kOrderNo,  Field::kName,   Field::kCode,      Field::kCurrency,
                             Field::kSide,     Field::kState,  Field::kPrice,     Field::kAmount,
                             Field::kUnfilled, Field::kFilled, Field::kNone,      Field::kType,
                             Field::kAvgPrice, Field::kNone,   Field::kOrderTime, Field::kLastFillTime};

}  // namespace

void OrderRecordHistoryLogic::onInit() { start<EventOrderRefresh>(false); }

void OrderRecordHistoryLogic::getOrderRecordList(bool withLoading) {
  if (!canLoad()) return;
  const HistoryQuery& q = lastQuery();
  ReqStockOrderList req;
  req.cancel = 1;
  req.type = ReqStockOrderList::kHistory;
  // The dates and the text come from lastQuery(), not from the filter row, so this load does not
  // pick up edits that have not been queried yet.
  req.startDate = q.start;
  req.endDate = q.end;
  req.codeOrname = q.text;
  TradeInfoApi::getTradeOrderList(
      this, req,
      [this, withLoading](const RespStockOrderList& reply) {
        // An empty reply clears the table as well. A failed request goes to the other callback,
        // which only shows the message and leaves the old rows standing.
        state_.rows = reply.data;
        if (reply.data.isEmpty() && withLoading) TdDialogLayer::toast(translate(QStringLiteral("暂无数据")));
        update();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); }, withLoading);
}

OrderRecordHistoryPage::OrderRecordHistoryPage(QWidget* parent)
    : HistoryTablePage(parent), logic_(platform::Get::putIfAbsent<OrderRecordHistoryLogic>()) {
  build(logic_, [] {
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // "Direction" takes 20 px more than "方向": the spacer after the
    // quantities gives them, the other columns keep their places.
    const bool chinese = trade_list::isChinese();
    // The two widths that depend on the language add up to 82 px either way: 50 + 32 in Chinese,
    // 70 + 12 otherwise.
    return QList<TradeListColumn>{{.titleKey = QStringLiteral("报单编号"), .width = 160},
                                  {.titleKey = QStringLiteral("名称"), .width = 95},
                                  {.titleKey = QStringLiteral("代码"), .width = 84},
                                  {.titleKey = QStringLiteral("币种2"), .width = 55},
                                  {.titleKey = QStringLiteral("方向"), .width = chinese ? 50 : 70},
                                  {.titleKey = QStringLiteral("状态"), .width = 60},
                                  {.titleKey = QStringLiteral("报单价格"), .width = 80, .alignment = right},
                                  {.titleKey = QStringLiteral("报单数量"), .width = 91, .alignment = right},
                                  {.titleKey = QStringLiteral("未成交数量"), .width = 99, .alignment = right},
                                  {.titleKey = QStringLiteral("成交数量"), .width = 100, .alignment = right},
                                  {.width = chinese ? 32 : 12},
                                  {.titleKey = QStringLiteral("委托类别"), .width = 70},
                                  {.titleKey = QStringLiteral("成交均价"), .width = 80, .alignment = right},
                                  {.width = 22},
                                  {.titleKey = QStringLiteral("报单时间"), .width = 148, .shrinkToFit = true},
                                  {.titleKey = QStringLiteral("最后成交时间"), .width = 148, .shrinkToFit = true}};
  });
}

int OrderRecordHistoryPage::rowCount() const { return int(logic_.state().rows.size()); }

TradeListCell OrderRecordHistoryPage::cell(int row, int column) const {
  // Both indexes are used as given, so row must be below rowCount() and column below the sixteen
  // entries of kFields.
  return order_cells::cell(logic_.state().rows[row], kFields[column]);
}
