/*
 * Loads ended contracts for the filter held in the state and puts the reply back into that state.
 * The dates are kept as yyyy-MM-dd text and have to be set before a query, which sends them as
 * they stand. Start-up and a reset set the dates and then query, while picking a new range only
 * stores it until the next query.
 */
#include "pages/trade/option/option_history/option_history_logic.h"

#include "pages/trade/option/option_common/option_texts.h"
#include "pages/trade/option/option_pop_detail/option_pop_detail_page.h"
#include "platform/translations.h"
#include "services/api/trade_option_api.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The ended contracts.
constexpr int kEnded = OptionTexts::kEnded;

}  // namespace

void OptionHistoryLogic::onInit() {
  initTime();
  queryHistoryOptionList();
}

void OptionHistoryLogic::initTime() {
  const OptionTexts::DateRange range = OptionTexts::historyRange(QDate::currentDate());
  state_.startDate = range.start;
  state_.endDate = range.end;
  update();
}

void OptionHistoryLogic::queryHistoryOptionList() {
  api::JsonValue body = api::JsonValue::object();
  body["status"] = kEnded;
  body["startDate"] = state_.startDate.toStdString();
  body["endDate"] = state_.endDate.toStdString();
  body["name"] = state_.nameTextController.text().toStdString();
  body["codeOrName"] = state_.bdController.text().toStdString();
  TradeOptionApi::getHistoryOptionList(
      this, body,
      [this](const QList<TradeOptionModel>& contracts) {
        // Reached on success only, so a failed request leaves the old rows in place. An empty
        // reply still clears them, besides showing the toast.
        state_.rows.clear();
        for (const TradeOptionModel& contract : contracts)
          state_.rows.append(std::make_shared<TradeOptionModel>(contract));
        if (contracts.isEmpty()) TdDialogLayer::toast(translate(QStringLiteral("暂无数据")));
        update();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}

void OptionHistoryLogic::resetCondition() {
  state_.nameTextController.clear();
  state_.bdController.clear();
  // Has to precede the query, which would otherwise send the old range.
  initTime();
  queryHistoryOptionList();
}

void OptionHistoryLogic::updateTime(const platform::DateRange& range) {
  // Refusing before either date is written keeps the previous pair intact.
  if (!OptionTexts::historySpanAllowed(range.start, range.end)) {
    TdDialogLayer::toast(translate(QStringLiteral("时间跨度不能超过30天")));
    return;
  }
  state_.startDate = range.start.toString(QStringLiteral("yyyy-MM-dd"));
  state_.endDate = range.end.toString(QStringLiteral("yyyy-MM-dd"));
  update();
}

void OptionHistoryLogic::optionDetail(qint64 id) {
  TradeOptionApi::optionDetail(this, api::JsonValue{{"id", QString::number(id).toStdString()}},
                               [](const TradeOptionModel& contract) {
                                 TdDialogLayer::open(
                                     new OptionPopDetailPage(contract, contract.status, OptionTexts::DetailForm::History),
                                     false);
                               });
}
