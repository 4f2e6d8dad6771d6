/*
 * Holds the filters and the enquiry rows of state_ and changes them through server calls, each
 * followed by update() so that the watching page redraws. The filter setters only store a choice;
 * getData() turns the stored filters into a request and replaces the whole list. Rows are shared
 * pointers: the calls that work on a single row keep a weak pointer while they wait and drop the
 * reply if the list has been replaced meanwhile. Two event subscriptions, made in onInit() and
 * cancelled in onClose(), reload the list after submissions made elsewhere.
 */
#include "pages/trade/option/option_query/option_query_logic.h"

#include "common/tool/app_tool.h"
#include "pages/trade/option/build_store/build_store_page.h"
#include "pages/trade/option/option_common/option_texts.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "pages/trade/option/option_order/option_order_events.h"
#include "platform/file_picker.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "services/api/trade_option_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/session/session.h"
#include "widgets/td_dialog_layer.h"

const QString OptionQueryLogic::kTemplatePath = QStringLiteral("FinanceAppAPI/option/exportQueryPriceMb");

namespace {

// Read anew for each request, so a change of user is picked up without telling this controller.
qint64 userId() { return Session::credentials().uid(); }

void toast(const QString& text) { TdDialogLayer::toast(text); }

}  // namespace

OptionQueryLogic::OptionQueryLogic() = default;

// The dates have to be set before the closing getData(), which sends them as they stand in state_.
void OptionQueryLogic::onInit() {
  querySubscription_ = eventPopBus().on<EventOptionQuery>(this, [this](const EventOptionQuery&) { getData(false); });
  orderSubscription_ = eventPopBus().on<EventOptionOrderSubmitted>(this, [this](const EventOptionOrderSubmitted& e) {
    if (e.kind == EventOptionOrderSubmitted::kOpened) getData();
  });
  // The position in this list is the value sent: getData() passes statusIndex straight on, so
  // choosing "已回复" sends 2. Reordering or inserting labels changes what the server is asked for.
  state_.statusList = {QStringLiteral("全部"), QStringLiteral("待回复"), QStringLiteral("已回复"),
                       QStringLiteral("已下单"), QStringLiteral("已过期")};
  state_.timeList = {QStringLiteral("当日"), QStringLiteral("近三天"), QStringLiteral("近一周"),
                     QStringLiteral("近一月")};
  getStartAndEndTime();
  getData();
}

void OptionQueryLogic::onClose() {
  querySubscription_.cancel();
  orderSubscription_.cancel();
}

// A successful reply replaces all rows with new objects, so opened rows and loaded quotes are not
// carried over. On failure the message is shown and the old rows stay.
void OptionQueryLogic::getData(bool loading) {
  ReqEnquiryList request;
  request.userid = userId();
  request.startTime = state_.startDate;
  request.endTime = state_.endDate;
  request.status = state_.statusIndex;
  request.codeOrName = state_.codeOrNameController.text();
  TradeOptionApi::searchEnquiryList(
      this, request,
      [this](const RespOptionalQuery& reply) {
        state_.enquiryRows.clear();
        for (const EnquiryList& row : reply.data) state_.enquiryRows.append(std::make_shared<EnquiryList>(row));
        if (state_.enquiryRows.isEmpty()) toast(translate(QStringLiteral("暂无数据")));
        update();
      },
      toast, loading);
}

void OptionQueryLogic::search() { getData(); }

void OptionQueryLogic::reset() {
  state_.codeOrNameController.clear();
  state_.statusIndex = 0;
  state_.timeIndex = 0;
  // Comes after timeIndex is set back to 0, because the range is worked out from it.
  getStartAndEndTime();
  getData();
}

void OptionQueryLogic::selectStatus(int index) {
  state_.statusIndex = index;
  update();
}

void OptionQueryLogic::selectTime(int index) {
  state_.timeIndex = index;
  // The request uses the stored dates and not timeIndex, so they must be renewed whenever the
  // index changes.
  getStartAndEndTime();
  update();
}

void OptionQueryLogic::getStartAndEndTime() {
  const OptionTexts::DateRange range = OptionTexts::enquiryRange(state_.timeIndex, QDate::currentDate());
  state_.startDate = range.start;
  state_.endDate = range.end;
}

// Compares pointers, not contents: a reloaded row with the same id counts as a different one. A
// null pointer, as an expired weak pointer gives, is not listed.
bool OptionQueryLogic::listed(const std::shared_ptr<EnquiryList>& row) const {
  return row && state_.enquiryRows.contains(row);
}

// The update comes first so the row opens at once with the quotes it already has, if any; the
// fresh ones follow when the reply arrives. Closing requests nothing.
void OptionQueryLogic::chooseExpand(const std::shared_ptr<EnquiryList>& row) {
  row->isExpanded = !row->isExpanded;
  update();
  if (row->isExpanded) loadQuotes(row);
}

void OptionQueryLogic::loadQuotes(const std::shared_ptr<EnquiryList>& row) {
  std::weak_ptr<EnquiryList> weak = row;
  TradeOptionApi::enquiryListExpand(
      this, ReqEnquiryListItem{row->uids},
      [this, weak](const RespOptionalQuery& reply) {
        const std::shared_ptr<EnquiryList> row = weak.lock();
        if (!listed(row)) return;
        row->itemList = reply.data;
        update();
      },
      toast);
}

// Copies three fields into the existing row instead of replacing it, so the row keeps its identity
// and stays open. The status and the quotes are separate requests whose replies may come in either
// order. An empty reply leaves the row as it was.
void OptionQueryLogic::reloadOneData(const std::shared_ptr<EnquiryList>& row) {
  std::weak_ptr<EnquiryList> weak = row;
  TradeOptionApi::searchEnquiryList(
      this, ReqEnquiryList::singleRow(userId(), row->id),
      [this, weak](const RespOptionalQuery& reply) {
        const std::shared_ptr<EnquiryList> row = weak.lock();
        if (!listed(row) || reply.data.isEmpty()) return;
        const EnquiryList& fresh = reply.data.first();
        row->status = fresh.status;
        row->statusStr = fresh.statusStr;
        row->replyDate = fresh.replyDate;
        update();
      },
      toast, false);
  loadQuotes(row);
}

void OptionQueryLogic::reEnquiry(const std::shared_ptr<EnquiryList>& row) {
  // The lambda holds its own shared pointer, so the row stays alive even if the list is replaced
  // before it runs.
  AppTool::runUnlessFrozen(this, [row] {
    // The enquiry form lives on the trade screen in options mode, beside
    // this list.
    if (auto* form = platform::Get::tryFind<OptionEnquiryLogic>()) form->reEnquiry(*row);
  });
}

void OptionQueryLogic::order(const EnquiryList& quote) {
  // The quote is captured by copy because the reference points into a row's itemList, which a
  // reload may replace.
  AppTool::runUnlessFrozen(this, [quote] { TdDialogLayer::open(new BuildStorePage(quote), false); });
}

void OptionQueryLogic::excelImport() {
  AppTool::runUnlessFrozen(this, [this] {
    platform::FilePicker::pick(this, QStringLiteral("xlsx"), [this](const std::optional<platform::PickedFile>& file) {
      if (!file) return;
      TradeOptionApi::uploadExcel(
          this, file->path, file->fileName, [](const QString&) { toast(translate(QStringLiteral("导入成功"))); },
          [](const BaseResponse& reply) { toast(reply.msg); });
    });
  });
}

void OptionQueryLogic::templateDownload() { AppTool::launchExportWeb(kTemplatePath); }
