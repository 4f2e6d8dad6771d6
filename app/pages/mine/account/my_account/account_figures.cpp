/*
 * Turns unit-asset records into the overview's texts and tones without keeping any state.
 * cellsOf() fills one currency's cells through money(), riskRatio(), maintainMargin() and
 * profit(), while totalPrincipalText() joins the two currencies' principals into one HKD text.
 */
#include "pages/mine/account/my_account/account_figures.h"

#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"

namespace account_figures {

QString money(double value) { return AppTool::formatMoney(value, 2); }

// The order of the tests decides: with financing, a principal of 0 and no margin in use give "∞",
// not "--". A riskRate of 0.2567 that passes them all gives "25.67%".
QString riskRatio(const UnitAssetInfo& a) {
  if (a.levelnum == 0) return kUnknown;
  // A principal or margin valued at a rate the house did not give.
  if (!std::isfinite(a.currentCash) || !std::isfinite(a.wccash) || !std::isfinite(a.riskRate)) return kUnknown;
  if (a.currentCash <= 0) return QStringLiteral("∞");
  if (a.wccash == 0) return kUnknown;
  if (a.riskRate > -0.00000001 && a.riskRate < 0.00000001) return QStringLiteral("0.00%");
  return decimal::fixedText(a.riskRate * 100, 2) + u'%';
}

QString maintainMargin(const UnitAssetInfo& a) {
  if (a.levelnum == 0) return kUnknown;
  return money(a.wccash - a.wtbzj);
}

Figure profit(double value) {
  // NaN fails both comparisons with 0 below and would otherwise come out as a loss.
  if (!std::isfinite(value)) return {kUnknown, Tone::Normal};
  if (value == 0) return {QStringLiteral("0.00"), Tone::Normal};
  if (value > 0) return {u'+' + money(value), Tone::Profit};
  // A loss that rounds to nothing still reads as a loss: "-0.00".
  QString text = money(value);
  if (!text.startsWith(u'-')) text.prepend(u'-');
  return {text, Tone::Loss};
}

AssetCells cellsOf(const UnitAssetInfo* a) {
  if (!a) {
    const Figure none{kUnknown, Tone::Normal};
    return {{kUnknown, Tone::Gold}, none, none, none, none, none, none, none, none, none, none};
  }
  // The order is that of the fields in AssetCells; a cell given only a text takes the normal tone.
  return {{money(a->currentCash), Tone::Gold},
          {money(a->fycash)},
          {riskRatio(*a)},
          {money(a->totalValue)},
          {money(a->totalValuecy)},
          {maintainMargin(*a)},
          profit(a->totalyk),
          profit(a->holdyk),
          profit(a->todayyk),
          {money(a->netIncome)},
          {money(a->totalTransfercash)}};
}

std::optional<double> totalPrincipal(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh, const RateMap& rates) {
  double total = hkd ? hkd->currentCash : 0;
  if (!std::isfinite(total)) return std::nullopt;
  // A CNH principal of 0 needs no rate, so a missing one does not spoil the total. With 1000 HKD,
  // 200 CNH and a rate of 1.08 the total is 1000 + 216 = 1216.
  if (cnh && cnh->currentCash != 0) {
    if (!std::isfinite(cnh->currentCash)) return std::nullopt;
    const std::optional<double> rate =
        getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"), QStringLiteral("SELL"), rates);
    if (!rate) return std::nullopt;
    total += cnh->currentCash * *rate;
  }
  return total;
}

QString totalPrincipalText(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh, const RateMap& rates) {
  const std::optional<double> total = totalPrincipal(hkd, cnh, rates);
  return total ? money(*total) + QStringLiteral(" HKD") : kUnknown;
}

}  // namespace account_figures
