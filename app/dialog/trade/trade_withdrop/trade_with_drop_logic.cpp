/*
 * Carries a withdrawal from the choice of currency and card to the sent request. onInit() fills
 * the account and the cards and subscribes to the pop-up's choice; getCashIndex() starts the query
 * whose record tradeSubmitApply() later needs. That method checks the form and either calls
 * withdraw() at once or puts the penalty confirmation in front of it. Changes are announced
 * through update() with kForm or kSubmit, the identifiers the page watches.
 */
#include "dialog/trade/trade_withdrop/trade_with_drop_logic.h"

#include <QApplication>
#include <algorithm>
#include <QPointer>
#include <QWidget>

#include "common/tool/app_tool.h"
#include "common/tool/input_format.h"
#include "dialog/trade/trade_withdrop/my_trade_with_drop_card.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "services/api/trade_submit_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The withdrawal cards of the card list.
constexpr const char* kWithdrawalCards = "2";
constexpr qint64 kStockAccount = 3;

}  // namespace

// Four cards give 120, nine give 180 and none gives 0. The minimum is taken before the cast, so a
// long list cannot overflow the int.
int TradeWithDropLogic::popHeight(qsizetype cards) {
  return kRowHeight * static_cast<int>(std::min<qsizetype>(cards, kMaxRows));
}

void TradeWithDropLogic::onInit() {
  getAccountWithDrop();
  getQueryUserBank();
  streamWithDrop_ = eventFinanceBus().on<EventWithDropResult>(this, [this](const EventWithDropResult& event) {
    PopToastManager::instance().dissmiss();
    state_.selectedCard = event.item;
    update({kForm});
  });
}

// The handler captures this controller as a plain pointer, so it must not be called once the
// controller is closed.
void TradeWithDropLogic::onClose() { streamWithDrop_.cancel(); }

void TradeWithDropLogic::getAccountWithDrop() {
  state_.tradeAccount = DBManager::getInstance().getTradeAccount(kStockAccount);
  update({kForm});
}

void TradeWithDropLogic::getQueryUserBank() {
  ReqBankList request;
  request.type = QString::fromLatin1(kWithdrawalCards);
  BankCardApi::getBankCardList(
      this, request,
      [this](const api::JsonValue& data) {
        // The reply is the whole list: an empty one leaves nothing to offer
        // (a card removed elsewhere must not stay pickable).
        state_.cardList = BankCardListModel::listOf(data);
        update({kForm});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void TradeWithDropLogic::getCashIndex(int value) {
  // Choosing the same currency again keeps the typed amount and starts no second query.
  if (value == state_.cashIndex) return;
  state_.cashIndex = value;
  // The figures and the amount were the other currency's.
  state_.fxCashModel.reset();
  state_.canWithDropMoney = QStringLiteral("0.00");
  state_.controller.clear();
  getWithDropMoney();
  update({kForm});
}

void TradeWithDropLogic::getWithDropMoney() {
  const QString currency = TradeWithDropState::currencyOf(state_.cashIndex);
  if (currency.isEmpty()) return;
  // Numbers the query so that its reply can be matched. If HKD is query 1 and CNH is chosen before
  // the reply, the counter stands at 2 and the reply to 1 is dropped.
  const int query = ++state_.interestQuery;
  TradeSubmitApi::queryCanCashMoney(
      this, api::JsonValue{{"currency", currency.toStdString()}},
      [this, query](const FxCashModel& record) {
        if (query != state_.interestQuery) return;
        state_.fxCashModel = record;
        // "全部" takes this text as it stands: cut, never rounded up to a
        // cent that is not there.
        state_.canWithDropMoney = AppTool::cutToCents(record.currentCash);
        update({kForm});
      },
      [this, query](const BaseResponse& reply) {
        // A failure of a currency no longer chosen says nothing about this one.
        if (query != state_.interestQuery) return;
        platform::Toaster::toast(reply.msg);
      });
}

void TradeWithDropLogic::moneyChanged(const QString& text) {
  const QString grouped = AppTool::formatMoney(text);
  // Text that is already grouped is not written back, so such an edit leaves the field untouched.
  if (grouped != state_.controller.text()) state_.controller.setText(grouped);
}

// Between a currency choice and its reply this text is "0.00", which tradeSubmitApply() refuses as
// zero.
void TradeWithDropLogic::withdrawAll() { state_.controller.setText(state_.canWithDropMoney); }

void TradeWithDropLogic::showWithDropBankCard(QWidget* context) {
  keyBoardDisappear();
  if (!context) return;
  auto* box = context->findChild<OutlinedBox*>(kCardKey);
  if (!box) return;
  // The position is taken in the window's coordinates. A selector whose top is at 200 opens its
  // pop-up at 226, just below its own height of 26.
  const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
  auto* list = new MyTradeWithDropCard(state_.cardList, QSize(kPopWidth, kRowHeight));
  PopToastManager::instance().buildUI(list, context, at.x(), at.y() + kSelectorHeight,
                                      popHeight(state_.cardList.size()), 0, 0, kPopWidth);
}

// The checks run from currency to card and stop at the first failure, so one press shows one
// message.
void TradeWithDropLogic::tradeSubmitApply(QWidget* context) {
  if (state_.submit != TradeWithDropState::Submit::Idle) return;
  const auto refuse = [](const char* key) { platform::Toaster::toast(translate(QString::fromUtf8(key))); };
  if (state_.cashIndex == TradeWithDropState::kNone) return refuse("请选择提现币种!");
  const QString amountText = InputFormat::plainAmount(state_.controller.text());
  if (amountText.isEmpty()) return refuse("请输入提现金额");
  bool readable = false;
  const double amount = amountText.toDouble(&readable);
  if (!readable || amount == 0) return refuse("提现金额需大于0!");
  const double available = InputFormat::plainAmount(state_.canWithDropMoney).toDouble();
  // The full available amount passes: with 1000.00 available, 1000 goes through and 1000.01 is
  // refused. A missing record is refused too, which is what lets the code below dereference
  // fxCashModel.
  if (amount > available || !state_.fxCashModel) return refuse("需小于当前可提现金额!");
  if (!state_.selectedCard) return refuse("请选择银行卡");

  ReqWithdrawal request;
  request.accountNo = state_.tradeAccount ? state_.tradeAccount->accountNo.value_or(QString()) : QString();
  request.bankId = state_.selectedCard->id;
  request.currency = TradeWithDropState::currencyOf(state_.cashIndex);
  // Without penalty interest there is nothing to confirm, so the request goes out directly.
  if (state_.fxCashModel->interest == 0) {
    request.money = amountText.toStdString();
    withdraw(request, context);
    return;
  }
  // After the confirmation the amount goes out as a number.
  request.money = amount;
  // The confirmation can outlive both the controller and the form. A press then finds self null
  // and sends nothing, or passes a null dialog that getCancelWithDrop() does not try to close.
  QPointer<TradeWithDropLogic> self(this);
  QPointer<QWidget> dialog(context);
  // What may be withdrawn as the form shows it, cut to cents: rounded, it
  // would leave a remainder of the half cent that is not there.
  const FxPenaltyConfirm::Figures figures{.available = available,
                                          .amount = amount,
                                          .rate = state_.fxCashModel->interest,
                                          .currency = *request.currency};
  confirm_ = new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Withdrawal, figures, [self, request, dialog] {
    if (self) self->withdraw(request, dialog);
  });
  TdDialogLayer::open(confirm_, false);
}

void TradeWithDropLogic::withdraw(const ReqWithdrawal& request, QWidget* context) {
  // Checked again because the confirmation calls in here without passing through
  // tradeSubmitApply(). The state turns to Sending before the request starts, so a second press
  // already meets it.
  if (state_.submit != TradeWithDropState::Submit::Idle) return;
  setSubmit(TradeWithDropState::Submit::Sending);
  QPointer<QWidget> dialog(context);
  TradeSubmitApi::cash(
      this, request,
      [this, dialog](const BaseResponse&) {
        setSubmit(TradeWithDropState::Submit::Sent);
        platform::Toaster::toast(translate(QStringLiteral("提交成功")));
        // The confirmation, when the withdrawal went through it, goes first.
        if (confirm_) confirm_->closeDialog();
        getCancelWithDrop(dialog);
      },
      [this](const QString& msg) {
        setSubmit(TradeWithDropState::Submit::Idle);
        platform::Toaster::toast(msg);
      });
}

void TradeWithDropLogic::setSubmit(TradeWithDropState::Submit submit) {
  state_.submit = submit;
  update({kSubmit});
  // The pointer is null when no confirmation was opened or it has been destroyed.
  if (confirm_) confirm_->setSubmitting(submit != TradeWithDropState::Submit::Idle);
}

// The dialog is held in a local guarded pointer because the removal may destroy this controller;
// nothing after it reads a member.
void TradeWithDropLogic::getCancelWithDrop(QWidget* context) {
  QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}

void TradeWithDropLogic::keyBoardDisappear() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}
