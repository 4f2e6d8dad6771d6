/*
 * Holds the exchange form's state, checks it and sends the application. changeIndex derives the
 * available principal and the received currency from the chosen one; submitApply later checks the
 * amount against that stored principal text and does not ask for it again. The submitting flag
 * spans the request and blocks a second one. A success closes the dialog, while a failure lowers
 * the flag and leaves the entries for another try.
 */
#include "dialog/trade/exchange/exchange_logic.h"

#include <QPointer>
#include <QWidget>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/trade_submit_api.h"
#include "widgets/td_dialog_layer.h"

namespace {

// Turns "12,345.60" into "12345.60", since the grouped text would not parse as a number.
QString withoutGroups(QString text) { return text.remove(QLatin1Char(',')); }

void toast(const char* key) { platform::Toaster::toast(translate(QString::fromUtf8(key))); }

}  // namespace

ExchangeLogic::ExchangeLogic(AvailablePrincipal available) : available_(std::move(available)) {}

void ExchangeLogic::changeIndex(int value) {
  // Compared before the index is overwritten: choosing the same currency again rereads the
  // principal but keeps the amount.
  const bool changed = state_.outIndex != value;
  state_.outIndex = value;
  const QString out = value != 0 ? QStringLiteral("CNH") : QStringLiteral("HKD");
  // An empty function is not called, as that would throw; without a function or a loaded asset the
  // principal counts as 0.
  const std::optional<double> principal = available_ ? available_(out) : std::nullopt;
  // "--" for a principal valued at a rate the house did not give.
  state_.availableMoney = AppTool::cutToCents(principal.value_or(0.0));
  state_.inCurrency = value != 0 ? QStringLiteral("HKD") : QStringLiteral("CNH");
  if (changed) state_.moneyController.clear();
  update({kForm});
}

void ExchangeLogic::moneyChanged(const QString& text) {
  const QString grouped = AppTool::formatMoney(text);
  // Setting the text can report another edit; the comparison ends that round, because text already
  // grouped is left alone.
  if (grouped != state_.moneyController.text()) state_.moneyController.setText(grouped);
}

void ExchangeLogic::submitApply(QWidget* context) {
  if (state_.submitting) return;
  if (state_.outIndex == -1) return toast("请选择换出币种!");
  const QString amountText = withoutGroups(state_.moneyController.text());
  if (amountText.isEmpty()) return toast("请输入换汇换出");
  const double amount = amountText.toDouble();
  // Written as a negation so that NaN is refused too; text that is no number converts to 0 and
  // stops here.
  if (!(amount > 0)) return toast("换汇换出需大于0!");
  // A "--" does not parse, which is how a missing rate is recognised.
  const std::optional<double> known = decimal::parse(withoutGroups(state_.availableMoney));
  if (!known) return toast("缺少汇率，暂不能提交");
  const double available = *known;
  if (available < 0) return toast("可用本金不足!");
  if (amount > available) return toast("请输入不超过可用本金的金额!");

  api::JsonValue body = api::JsonValue::object();
  body["currency"] = (state_.outIndex != 0 ? QStringLiteral("CNH") : QStringLiteral("HKD")).toStdString();
  // Sent as the typed digits, not as the double, so no rounding gets in.
  body["amount"] = amountText.toStdString();
  body["remark"] = state_.remarkController.text().toStdString();
  state_.submitting = true;
  update({kForm});
  QPointer<QWidget> dialog = context;
  TradeSubmitApi::exchange(
      this, body,
      [this, dialog](const BaseResponse&) {
        // The flag stays raised, since the form is finished. The dialog may be gone by now, in
        // which case only the controller is removed.
        closeDialog(dialog);
        toast("提交成功");
      },
      [this](const QString& msg) {
        state_.submitting = false;
        update({kForm});
        platform::Toaster::toast(msg);
      });
}

void ExchangeLogic::closeDialog(QWidget* context) {
  QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
