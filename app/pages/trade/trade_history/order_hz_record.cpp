/*
 * Loads the summed-up trades of the last query and shows one row for each. The reply arrives as
 * raw JSON and is turned into rows here, after which update() makes the page's table read them
 * again through rowCount() and cell(). The columns are matched to the switch in cell() by
 * position, 0 to 8.
 */
#include "pages/trade/trade_history/order_hz_record.h"

#include "common/color/fixed_colors.h"
#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/trade_info_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/td_dialog_layer.h"

void OrderHzRecordLogic::onInit() { start<EventPositionRefresh>(true); }

void OrderHzRecordLogic::getOrderHzList(bool withLoading) {
  // When the account is not logged in, the call ends before any request, and the table is left
  // unchanged.
  if (!canLoad()) return;
  const HistoryQuery& q = lastQuery();
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  ReqStockOrderHzList req;
  req.startTime = q.start;
  req.endTime = q.end;
  req.codeOrname = q.text;
  // The user id is set only when a stored user has one; otherwise the field keeps its default.
  if (user && user->userId) req.userid = QString::number(*user->userId);
  TradeInfoApi::getHzOrderDealList(
      this, req,
      [this, withLoading](const api::JsonValue& data) {
        // Any successful reply drops the old rows first, whatever its shape. Null leaves the table
        // empty, with a message if the indicator was asked for; an array is read item by item, and
        // items that do not parse are skipped. An empty array leaves no rows and gives no message.
        state_.rows.clear();
        if (data.is_null()) {
          if (withLoading) TdDialogLayer::toast(translate(QStringLiteral("暂无数据")));
        } else if (data.is_array()) {
          for (const api::JsonValue& item : data)
            if (auto row = StockHzInfoModel::fromJson(item)) state_.rows.append(row.value());
        }
        update();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); }, withLoading);
}

OrderHzRecordPage::OrderHzRecordPage(QWidget* parent)
    : HistoryTablePage(parent), logic_(platform::Get::putIfAbsent<OrderHzRecordLogic>()) {
  build(logic_, [] {
    const Qt::Alignment centred = Qt::AlignCenter;
    return QList<TradeListColumn>{{.titleKey = QStringLiteral("名称"), .weight = 3},
                                  {.titleKey = QStringLiteral("代码"), .weight = 3},
                                  {.titleKey = QStringLiteral("币种2"), .weight = 2},
                                  {.titleKey = QStringLiteral("方向"), .weight = 2, .alignment = centred},
                                  {.titleKey = QStringLiteral("成交均价"), .weight = 3},
                                  {.titleKey = QStringLiteral("成交数量"), .weight = 3},
                                  {.titleKey = QStringLiteral("成交金额"), .weight = 3},
                                  {.titleKey = QStringLiteral("盈亏"), .weight = 3},
                                  {.titleKey = QStringLiteral("成交日期"), .weight = 3}};
  });
}

int OrderHzRecordPage::rowCount() const { return int(logic_.state().rows.size()); }

TradeListCell OrderHzRecordPage::cell(int row, int column) const {
  const StockHzInfoModel& sum = logic_.state().rows[row];
  switch (column) {
    case 0: return {.text = sum.name};
    case 1: return {.text = sum.code};
    case 2: return {.text = sum.cny};
    case 3: return {.text = sum.tradeTypeName};
    case 4: return {.text = AppTool::formatMoney(sum.price, getFixed(sum.innerCode)), .color = TdFixedColors::rise()};
    case 5: return {.text = AppTool::formatMoney(sum.num, 0)};
    case 6: return {.text = AppTool::formatMoney(sum.money, 2)};
    case 7: {
      // The profit or loss comes as text, so it is parsed just for its sign, and text that is no
      // number counts as 0. "12.5" gets a plus and the colour for 12.5; zero and negative values
      // get no prefix here.
      const double yk = decimal::parse(sum.yk).value_or(0);
      return {.text = AppTool::formatMoney(sum.yk, 2).prepend(yk > 0 ? QStringLiteral("+") : QString()),
              .color = trade_list::signedColor(yk)};
    }
    case 8: return {.text = sum.date};
    default: return {};
  }
}
