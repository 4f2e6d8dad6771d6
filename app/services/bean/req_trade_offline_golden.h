// The offline deposit notice: which card the money came from, how much in
// which currency, the uploaded voucher pictures and the account currency to
// credit.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "utils/json/json_record.h"

struct ReqTradeOfflineGolden {
  static constexpr int kHkd = 2;
  static constexpr int kUsd = 3;
  static constexpr int kCnh = 4;

  std::optional<qint64> bankid;
  std::optional<qint64> cyn;              // currency remitted: kHkd, kUsd, kCnh
  std::optional<QString> money;           // as typed, without thousands separators
  std::optional<QString> files;           // voucher picture ids, see filesOf()
  std::optional<QString> targetCurrency;  // "HKD" or "CNH"

  // The `files` text of one or two uploaded pictures: the first id, then
  // "," and the second when there is one.
  static QString filesOf(const QString& first, const QString& second) {
    if (second.isEmpty()) return first;
    if (first.isEmpty()) return second;
    return first + QLatin1Char(',') + second;
  }

  template <class V>
  void fields(V& v) {
    v.integer("bankid", bankid);
    v.integer("cyn", cyn);
    v.text("money", money);
    v.text("files", files);
    v.text("targetCurrency", targetCurrency);
  }
  JSON_REQUEST_RECORD(ReqTradeOfflineGolden)
};
