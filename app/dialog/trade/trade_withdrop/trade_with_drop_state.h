// What the withdrawal dialog holds: the chosen currency and the figures of
// that currency's last interest query, the trading account, the cards and
// the chosen one, the typed amount and where its request stands.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/text_controller.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/resp_bankcard_list.h"
#include "utils/database/db_user_trade_account.h"

struct TradeWithDropState {
  // The currencies by their tile values; 0 is none chosen.
  static constexpr int kNone = 0;
  static constexpr int kHkd = 1;
  static constexpr int kCnh = 2;

  // Where the withdrawal stands: one press sends one request, so the submit
  // button takes presses only while Idle.
  enum class Submit { Idle, Sending, Sent };

  int cashIndex = kNone;
  // The last successful interest query of the chosen currency; none until
  // one has answered, and none again at once when the currency changes.
  std::optional<FxCashModel> fxCashModel;
  // fxCashModel's currentCash cut to cents, grouped with 2 decimals;
  // "0.00" without one.
  QString canWithDropMoney = QStringLiteral("0.00");
  std::optional<DBUserTradeAccount> tradeAccount;
  std::shared_ptr<const BankCardListModel> selectedCard;
  // The amount as the field shows it, "," groups included.
  platform::TextController controller;
  QList<std::shared_ptr<const BankCardListModel>> cardList;
  Submit submit = Submit::Idle;
  // The number of the latest interest query: a reply that carries another
  // belongs to a currency no longer chosen.
  int interestQuery = 0;

  // "HKD", "CNH", or "" for none.
  static QString currencyOf(int cashIndex) {
    if (cashIndex == kHkd) return QStringLiteral("HKD");
    if (cashIndex == kCnh) return QStringLiteral("CNH");
    return {};
  }
};
