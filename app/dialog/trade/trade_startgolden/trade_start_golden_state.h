// What the deposit notice holds: the card the money came from, the currency
// remitted and the one to credit, the amount, and the two proof boxes, each
// with its local picture and the id of its upload once that succeeded.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/text_controller.h"
#include "services/bean/resp_bankcard_list.h"

struct TradeStartGoldenState {
  // The currency remitted, sent as `cyn`.
  static constexpr int kGoldenHkd = 2;
  static constexpr int kGoldenUsd = 3;
  static constexpr int kGoldenCnh = 4;
  // The currency of the account credited, sent as `targetCurrency`.
  static constexpr int kAccountHkd = 1;
  static constexpr int kAccountCnh = 2;
  // Nothing chosen yet.
  static constexpr int kNone = 0;

  int goldenCurrency = kNone;
  int accountCurrency = kNone;
  // The ids of the uploads shown in box 1 and box 2; none while the box is
  // empty, its upload runs or its upload failed.
  std::optional<QString> imgId;
  std::optional<QString> imgTwoId;
  // The local pictures of box 1 and box 2; "" while the box is empty.
  QString img;
  QString imgTwo;
  std::shared_ptr<const BankCardListModel> selectedCard;
  platform::TextController controller;
  QList<std::shared_ptr<const BankCardListModel>> cardList;

  // Each box counts its picks and removals: a reply that belongs to an
  // earlier one is dropped.
  int uploadOne = 0;
  int uploadTwo = 0;

  // Idle: the button takes a press; Sending: the notice is on its way;
  // Sent: it was taken (the dialog closes).
  enum class Submit { Idle, Sending, Sent };
  Submit submit = Submit::Idle;

  // "HKD" for kAccountHkd, "CNH" for kAccountCnh, else "".
  static QString targetCurrencyOf(int accountCurrency) {
    if (accountCurrency == kAccountHkd) return QStringLiteral("HKD");
    if (accountCurrency == kAccountCnh) return QStringLiteral("CNH");
    return {};
  }
};
