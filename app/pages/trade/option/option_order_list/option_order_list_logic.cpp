/*
 * Keeps the filters, the page number and the last reply in state_, which the page draws after an
 * update(). Filter picks just change the state; lookUp(), choosePage(), an accepted order and an
 * accepted revoke all end in getList(), which builds its request from whatever the state holds
 * then. Revoking takes two steps: revokeOrder() asks for confirmation and revoke() sends the
 * request. A failed query shows its message and leaves the rows as they were.
 */
#include "pages/trade/option/option_order_list/option_order_list_logic.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

#include "common/tool/app_tool.h"
#include "pages/trade/option/option_common/option_texts.h"
#include "pages/trade/option/option_order/option_order_events.h"
#include "pages/trade/option/order/build_detail/build_detail_page.h"
#include "platform/translations.h"
#include "services/api/trade_option_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/session/session.h"
#include "widgets/custom_you_dialog.h"
#include "widgets/td_dialog_layer.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

void toast(const QString& text) { TdDialogLayer::toast(text); }

}  // namespace

void OptionOrderListLogic::onInit() {
  // Each list of names runs in step with the list of codes set after it, since one index reads
  // both: statusIndex 3 shows "交易中" and sends "3".
  state_.statusList = {QStringLiteral("全部"),   QStringLiteral("待风控确认"), QStringLiteral("待确认"),
                       QStringLiteral("交易中"), QStringLiteral("变更中"),     QStringLiteral("已交易"),
                       QStringLiteral("已完成"), QStringLiteral("已关闭")};
  state_.statusTypeList = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
  state_.orderList = {QStringLiteral("全部"), QStringLiteral("建仓"), QStringLiteral("行权")};
  state_.orderTypeList = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
  setToday();
  // Every accepted order or change is a row here: a new order would
  // otherwise stay out of the list until the next query.
  orderSubscription_ =
      eventPopBus().on<EventOptionOrderSubmitted>(this, [this](const EventOptionOrderSubmitted&) { getList(); });
  update();
  getList();
}

void OptionOrderListLogic::setToday() {
  state_.startDate = state_.endDate = QDate::currentDate().toString(kDateFormat);
}

void OptionOrderListLogic::getList(bool isLoading) {
  ReqQueryOrderList request;
  request.userid = Session::credentials().uid();
  request.orderNo = state_.orderNoController.text();
  request.codeOrName = state_.codeOrNameController.text();
  request.startTime = state_.startDate;
  request.endTime = state_.endDate;
  // An index outside the list falls back to "0", the code paired with "全部".
  request.status = state_.statusTypeList.value(state_.statusIndex, QStringLiteral("0"));
  request.orderType = state_.orderTypeList.value(state_.orderTypeIndex, QStringLiteral("0"));
  request.pageNum = state_.currentPage;
  request.pageSize = OptionTexts::kOrderPageSize;
  TradeOptionApi::searchOrderList(
      this, request,
      [this](const RespUnderlyingOrder& reply) {
        // The reply replaces the rows even when it is empty, so old orders don't stay on show
        // beside the toast.
        state_.rows = reply.data;
        state_.total = reply.count;
        state_.pages = OptionTexts::pageCount(reply.count);
        if (reply.data.isEmpty()) toast(translate(QStringLiteral("暂无数据")));
        update();
      },
      toast, isLoading);
}

void OptionOrderListLogic::lookUp() {
  // The counts are cleared without a redraw; the reply fills them in and updates. The page goes
  // back to 1 because new filters may match fewer pages than the one shown.
  state_.total = 0;
  state_.pages = 0;
  state_.currentPage = 1;
  getList();
}

void OptionOrderListLogic::resetCondition() {
  state_.orderNoController.clear();
  state_.codeOrNameController.clear();
  state_.statusIndex = 0;
  state_.orderTypeIndex = 0;
  setToday();
  // This comes last, because the query reads the filters that were just cleared.
  lookUp();
}

void OptionOrderListLogic::selectOrderType(int index) {
  state_.orderTypeIndex = index;
  update();
}

void OptionOrderListLogic::selectStatus(int index) {
  state_.statusIndex = index;
  update();
}

void OptionOrderListLogic::updateTime(const platform::DateRange& range) {
  state_.startDate = range.start.toString(kDateFormat);
  state_.endDate = range.end.toString(kDateFormat);
  update();
}

void OptionOrderListLogic::choosePage(int page) {
  state_.currentPage = page;
  getList();
}

void OptionOrderListLogic::orderDetail(const UnderlyingListItem& row) {
  qDebug().noquote() << "option order detail, contract" << row.optionUid.value_or(0);
  // The dialog is built from the fresh reply, not from the row, which may be older.
  TradeOptionApi::orderDetail(this, ReqOperateOrder{row.id.value_or(0)}, [](const UnderlyingListItem& detail) {
    TdDialogLayer::open(new BuildDetailPage(detail, BuildDetailArguments{detail.optionUid.value_or(0),
                                                                         detail.orderType.value_or(0)}),
                        false);
  });
}

void OptionOrderListLogic::revokeOrder(qint64 id) {
  AppTool::runUnlessFrozen(this, [this, id] {
    // The close action is needed before the dialog exists, so both callbacks share a holder that
    // is filled when open() returns. The QPointer inside turns null if the dialog is deleted some
    // other way, and closing then does nothing.
    auto dialog = std::make_shared<QPointer<CustomYouDialog>>();
    const auto close = [dialog] {
      if (*dialog) (*dialog)->closeDialog();
    };
    // The dialog may still be open when this controller is gone, so the confirmation checks for it
    // before revoking.
    QPointer<OptionOrderListLogic> self(this);
    *dialog = CustomYouDialog::open(translate(QStringLiteral("确定要撤销此订单吗?")), close, [self, id, close] {
      close();
      if (self) self->revoke(id);
    });
  });
}

void OptionOrderListLogic::revoke(qint64 id) {
  const ReqOperateOrder request{id};
  // Known at the press: the rows may be replaced before the reply comes.
  // An order without a type is an exercise, as its row says.
  const auto row = std::find_if(state_.rows.cbegin(), state_.rows.cend(),
                                [id](const UnderlyingListItem& order) { return order.id.value_or(0) == id; });
  // An order no longer among the rows counts as no exercise, so nothing is announced for it; a
  // missing type reads as 0 and does count.
  const bool exercise = row != state_.rows.cend() && row->orderType.value_or(0) != 1;
  qDebug().noquote() << "option order revoke" << QString::fromStdString(request.toJson().dump());
  TradeOptionApi::revokeOrder(
      this, request,
      [this, exercise](const BaseResponse&) {
        toast(translate(QStringLiteral("撤销申请已提交!")));
        getList(false);
        // The positions tab shows the contract as under review until it
        // reloads.
        if (exercise) OptionOrderEvents::fireExerciseRevoked();
      },
      toast);
}
