// The withdrawal dialog's controller. Registering it reads the trading
// account, loads the withdrawal cards (type "2") and starts listening for
// the card picked in the pop-up.
//
// Money moves here, so:
// - choosing a currency clears the other currency's figures (the record,
//   the withdrawable amount, back to "0.00") and the typed amount at once,
//   and a reply to an interest query that is not the latest is dropped: a
//   figure never stands beside a currency it does not belong to;
// - one press of "提交申请" sends one request: withdraw() holds the one guard
//   for the form and for the penalty confirmation alike; their buttons take
//   no press while the withdrawal is on its way or after it succeeded, and
//   take presses again after a failure;
// - checks and requests read the amount with every "," removed; the direct
//   withdrawal sends it as the text typed, the confirmation as a number.
#pragma once

#include <QPointer>
#include <QString>

#include "dialog/trade/trade_withdrop/trade_with_drop_state.h"
#include "platform/controller.h"
#include "services/bean/req_withdrawal.h"
#include "utils/eventbus/event_bus.h"

class FxPenaltyConfirm;
class QWidget;

class TradeWithDropLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifiers: the figures and choices of the form, and the submit
  // button.
  static inline const QString kForm = QStringLiteral("withDropForm");
  static inline const QString kSubmit = QStringLiteral("withDropSubmit");
  // The object name of the card selector's box, where the card pop-up is
  // anchored.
  static inline const QString kCardKey = QStringLiteral("withDropCardKey");

  // The pop-up is this wide and shows at most six rows of this height.
  static constexpr int kPopWidth = 240;
  static constexpr int kRowHeight = 30;
  static constexpr int kMaxRows = 6;
  static constexpr int kSelectorHeight = 26;

  TradeWithDropState& state() { return state_; }

  // The pop-up's height for `cards` cards: a row each, six at most (the
  // list scrolls beyond).
  static int popHeight(qsizetype cards);

  void onInit() override;
  void onClose() override;

  void getAccountWithDrop();
  void getQueryUserBank();
  void getCashIndex(int value);
  void getWithDropMoney();
  // Regroups the field's text after an edit by the client.
  void moneyChanged(const QString& text);
  void withdrawAll();
  void showWithDropBankCard(QWidget* context);
  // Checks the form, then sends the withdrawal, or opens the penalty
  // confirmation whose "提交申请" sends it.
  void tradeSubmitApply(QWidget* context);
  // Sends `request` unless one is on its way or went through already.
  void withdraw(const ReqWithdrawal& request, QWidget* context);
  // Removes the controller from the locator, then closes the dialog that
  // shows `context`.
  void getCancelWithDrop(QWidget* context);
  void keyBoardDisappear();

 private:
  // Where the withdrawal stands, shown by the form's and the open
  // confirmation's "提交申请".
  void setSubmit(TradeWithDropState::Submit submit);

  TradeWithDropState state_;
  Subscription streamWithDrop_;
  // The penalty confirmation while it is open.
  QPointer<FxPenaltyConfirm> confirm_;
};
