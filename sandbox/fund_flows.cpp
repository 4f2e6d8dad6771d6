/*
 * Builds capital-flow entries: entry() fills the parts they share, and each builder adds its own
 * amounts and dates to the JSON. An exchange is finished when made, whereas a withdrawal and a
 * deposit start with a blank checkdate. A deposit is settled later by creditDepositFlow, which
 * names it by the order number that depositFlow stored in `ref`.
 */
#include "fund_flows.h"

namespace sandbox {

namespace {

QString stamp(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
// Amounts enter the JSON as text, not as numbers.
std::string money(Cents amount) { return centsText(amount).toStdString(); }

FlowEntry entry(FlowGroup group, int type, const QDateTime& at, const char* typeZh, const char* typeEn,
                const char* statusZh, const char* statusEn, int status) {
  Json json = Json::object();
  json["createDate"] = utf8(stamp(at));
  return FlowEntry::make(group, type, at, typeZh, typeEn, statusZh, statusEn, status, std::move(json));
}

}  // namespace

FlowEntry withdrawalFlow(const QDateTime& at, const QString& currency, Cents amount) {
  FlowEntry e = entry(FlowGroup::CashFlow, FlowType::kWithdrawal, at, "提现", "Withdrawal", "待审核", "Pending review", kFlowWaiting);
  e.json["currency"] = utf8(currency);
  e.json["money"] = money(amount);
  e.json["checkdate"] = "";
  e.json["mark"] = "";
  return e;
}

FlowEntry exchangeFlow(const QDateTime& at, const QString& from, Cents given, const QString& to, Cents received,
                       const QString& remark) {
  // The target alone picks the labels: CNH reads as HKD to CNH, and any other target as CNH to
  // HKD, so callers must pass one of these two pairs.
  const bool toCnh = to == QLatin1String("CNH");
  FlowEntry e = entry(FlowGroup::Transfer, FlowType::kExchange, at, toCnh ? "港币兑换人民币" : "人民币兑换港币",
                      toCnh ? "HKD to CNH" : "CNH to HKD", "成功", "Successful", kFlowDone);
  e.json["currency"] = utf8(from);
  e.json["money"] = money(given);
  e.json["checkdate"] = utf8(stamp(at));
  e.json["targetCurrency"] = utf8(to);
  e.json["targetMoney"] = money(received);
  e.json["mark"] = utf8(remark);
  return e;
}

FlowEntry depositFlow(const QDateTime& at, const QString& orderNo, const QString& currency, Cents amount,
                      const QString& targetCurrency) {
  FlowEntry e =
      entry(FlowGroup::CashFlow, FlowType::kDeposit, at, "银行转账入金", "Bank transfer deposit", "入账中", "Crediting", kFlowCrediting);
  e.ref = orderNo;
  e.json["currency"] = utf8(currency);
  e.json["money"] = money(amount);
  e.json["targetCurrency"] = utf8(targetCurrency);
  e.json["targetMoney"] = "";
  e.json["checkdate"] = "";
  e.json["mark"] = "";
  return e;
}

void creditDepositFlow(AccountCentre& centre, qint64 userId, const QString& orderNo, const QDateTime& at,
                       const QString& currency, Cents amount, const QString& targetCurrency) {
  Json settled = Json::object();
  settled["checkdate"] = utf8(stamp(at));
  // HKD 500 remitted to an HKD account is received as 500; for USD to HKD no rate is applied here,
  // so targetMoney is left out of the update.
  if (currency == targetCurrency) settled["targetMoney"] = money(amount);
  centre.settleFlow(userId, FlowType::kDeposit, orderNo, QStringLiteral("成功"), QStringLiteral("Successful"),
                    kFlowDone, settled);
}

}  // namespace sandbox
