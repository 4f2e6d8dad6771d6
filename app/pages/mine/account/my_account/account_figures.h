// The texts and tones of the account overview's figures, from the unit
// assets of one currency: plain values in, plain values out.
//
//   money          formatMoney with 2 decimals; "--" without the currency's
//                  record, and for a figure valued at a rate the house did
//                  not give (not a number, see pages/main/position_book.h)
//   risk ratio     "--" without financing (levelnum 0) or when a figure it
//                  needs is unknown; "∞" when the current principal is 0 or
//                  less; "--" without margin in use (wccash 0); "0.00%" for
//                  a ratio within 1e-8 of 0; else the ratio x 100 with 2
//                  decimals and "%"
//   maint. margin  wccash - wtbzj as money; "--" without financing
//   profit         "--" in the normal tone when unknown; "0.00" for 0; "+"
//                  and the money text in the profit tone above 0; the money
//                  text (minus kept) in the loss tone below 0
//
// The total principal is in HKD: the HKD current principal plus the CNH one
// at the CNH-to-HKD customer sell rate. A missing record counts as 0; a CNH
// principal without a known rate cannot be converted, and an unknown
// principal cannot be added, so the total is then unknown ("--") rather
// than counted at some made-up rate.
#pragma once

#include <QString>
#include <optional>

#include "common/tool/rate_util.h"
#include "services/bean/resp_unit_asset.h"

namespace account_figures {

inline const QString kUnknown = QStringLiteral("--");

enum class Tone { Normal, Gold, Profit, Loss };

struct Figure {
  QString text;
  Tone tone = Tone::Normal;
  bool operator==(const Figure&) const = default;
};

QString money(double value);
QString riskRatio(const UnitAssetInfo& asset);
QString maintainMargin(const UnitAssetInfo& asset);
Figure profit(double value);

// The twelve cells of one currency's half, row by row (the last is empty).
struct AssetCells {
  Figure currentCash, fycash, riskRate;
  Figure totalValue, totalValuecy, maintainMargin;
  Figure totalyk, holdyk, todayyk;
  Figure netIncome, totalTransfercash;
};
AssetCells cellsOf(const UnitAssetInfo* asset);

// The HKD total, or nothing when it cannot be known.
std::optional<double> totalPrincipal(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh, const RateMap& rates);
// Its text: money with 2 decimals and " HKD", or "--".
QString totalPrincipalText(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh, const RateMap& rates);

}  // namespace account_figures
