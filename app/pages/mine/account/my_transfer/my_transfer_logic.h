// The internal-transfer dialog's controller: loads the institution's
// accounts once, follows the two account pickers (EventPopTransferResult on
// eventPopBus) and the currency, asks for the source account's transferable
// amount and penalty rate, checks the form and sends the transfer, directly
// when the rate is 0 and through the penalty confirmation otherwise.
//
// Money moves here, so:
//  - a new source account or currency clears the old choice's figures (the
//    reference amount back to "--" and 0, the record) and the amount at
//    once, and only the answer to the latest interest query is taken: an
//    answer for an older choice is dropped, its failure too;
//  - transfer() holds the one guard for the form and for the penalty
//    confirmation alike: their buttons are off while the transfer is on its
//    way and after it went through, so a double press sends one request; a
//    failure turns them on;
//  - amounts are grouped with "," while typed; every "," goes before the
//    checks and the request, where `money` is a JSON number.
#pragma once

#include <QPointer>
#include <QString>
#include <optional>

#include "pages/mine/account/my_transfer/my_transfer_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class FxPenaltyConfirm;
class QWidget;
struct EventPopTransferResult;

class MyTransferLogic : public platform::Controller {
  Q_OBJECT
 public:
  // The update identifier of everything the form shows.
  static inline const QString kForm = QStringLiteral("transferForm");
  // Object names of the source and target rows; the pickers open under them.
  static inline const QString kAccountKey = QStringLiteral("transferAccountKey");
  static inline const QString kTargetKey = QStringLiteral("transferTargetKey");
  // Where a picker list sits against its row: after the row's gap and label,
  // just under its box, as wide as the box, 30 per account up to 10 rows.
  static constexpr int kPickerXOffset = 96;
  static constexpr int kPickerBelowRow = 26;
  static constexpr int kPickerWidth = 220;
  static constexpr int kPickerRowHeight = 30;
  static constexpr int kPickerMaxRows = 10;

  MyTransferLogic();
  ~MyTransferLogic() override;

  MyTransferState& state() { return state_; }
  const MyTransferState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  // Loads the institution's accounts (only while the stock account is
  // logged in) for the signed-in user.
  void getListData();
  // Opens the account list under the source row (isOut) or the target row
  // of the dialog that shows `context`.
  void transferClick(bool isOut, QWidget* context);
  // The pop-up's height for `count` accounts: 30 each, at most 300.
  static int pickerHeight(qsizetype count);
  // The chosen currency (MyTransferState::kHkd or kCnh).
  void getTransferIndex(int value);
  // Asks for account `id`'s transferable amount and rate in the chosen
  // currency; nothing without an account or a currency.
  void getWithDropMoney(const QString& id);
  // Regroups the amount after an edit.
  void changeMoneyValue(const QString& text);
  void changeRemarkValue(const QString& text);
  // Checks the form and sends it (or opens the penalty confirmation).
  void subMit(QWidget* context);
  // The translation key of the first check the form fails, in the order the
  // form checks them; nothing when it passes.
  std::optional<QString> firstFailure() const;
  // The request the form stands for; only once the checks pass.
  ReqAccountTransfer request() const;
  // Sends `request` unless one is on its way or went through already.
  void transfer(const ReqAccountTransfer& request, QWidget* context);
  // Removes this controller from the locator, then closes the dialog that
  // shows `context`.
  void closeTransferDialog(QWidget* context);

 private:
  void onPicked(const EventPopTransferResult& event);
  // Forgets the figures of the choice that was: they do not belong to the
  // new one.
  void clearFigures();
  // Where the transfer stands, shown by the form's "提交" and the open
  // confirmation's "提交申请".
  void showSubmit();

  MyTransferState state_;
  Subscription subscriptionPop_;
  // Numbers the interest queries; only the latest one's answer counts.
  quint64 interestQuery_ = 0;
  // The penalty confirmation while it is open.
  QPointer<FxPenaltyConfirm> confirm_;
};
