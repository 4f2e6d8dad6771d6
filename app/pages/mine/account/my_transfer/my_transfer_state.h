// What the internal-transfer dialog shows and what its form holds. The
// figures (record, reference amount) always belong to the source account and
// currency chosen now: a new choice empties them until its own query answers.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/text_controller.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/resp_account_transfer.h"

struct MyTransferState {
  // The currencies of the chooser; 0 is "none chosen yet".
  static constexpr int kNoCurrency = 0;
  static constexpr int kHkd = 1;
  static constexpr int kCnh = 2;

  // The institution's accounts, offered by both pickers. Shared, so a pick
  // event carries the very entry that was listed.
  QList<std::shared_ptr<const MyTransferListModel>> transferList;
  // The record of the last query that answered for the choice shown.
  std::optional<FxCashModel> fxCashModel;
  int transferIndex = kNoCurrency;
  // organCode, two blanks, name.
  QString outAccountText;
  QString inAccountText;
  // The reference transferable amount as shown: cut to cents, grouped, 2
  // decimals.
  QString canTransferMoney = QStringLiteral("--");
  QString sourceId;
  QString targetId;
  // The reference transferable amount as shown, as a number; 0 without one.
  double canTransferValue = 0;
  QString remark;
  // Which picker is open: the source's (true) or the target's.
  bool isOutPicker = false;
  // The stock trading account's number, taken once when the dialog opens.
  QString accountNo;
  // A transfer request is on its way; "提交" waits for its answer.
  bool submitting = false;
  // The transfer went through; nothing more may be sent from this dialog.
  bool submitted = false;

  platform::TextController moneyController;
  platform::TextController optionController;

  // "HKD", "CNH", or "" while no currency is chosen.
  static QString currencyCode(int index) {
    if (index == kHkd) return QStringLiteral("HKD");
    if (index == kCnh) return QStringLiteral("CNH");
    return {};
  }
  // How an account reads in the form's rows.
  static QString displayText(const MyTransferListModel& account) {
    return account.organCode + QStringLiteral("  ") + account.name;
  }
  bool canSubmit() const { return !submitting && !submitted; }
};
