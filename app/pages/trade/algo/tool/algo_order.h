// The lines of the algorithmic order's confirmation, built by the order form
// when the user submits; every line is display text but the kind.
#pragma once

#include <QString>

struct AlgoDialogModel {
  int algoType = 0;              // 1 TWAP, 2 VWAP, 3 trigger
  QString algoName;              // "TWAP", "VWAP" or "Trigger", never translated
  QString stockName;
  QString stockCode;
  QString sideText;              // "（买）" or "（卖）" in the current language
  QString priceText;             // the limit price, or the rival level's name
  QString numText;               // the quantity with separators and its unit
  QString amountText;            // the form's estimated amount line
  QString conditionText;         // trigger only: the translated condition
  QString triggerPriceText;      // trigger only
};
