#include "pages/mine/account/my_transfer/my_transfer_logic.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account/my_transfer/my_transfer_pop_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/account_transfer_api.h"
#include "services/api/trade_submit_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/session/session.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

void toastKey(const char* key) { platform::Toaster::toast(translate(QString::fromUtf8(key))); }

void endEditing() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// The amount as the checks and the request read it: without its grouping.
QString plainAmount(const platform::TextController& amount) { return amount.text().remove(u','); }

}  // namespace

MyTransferLogic::MyTransferLogic() {
  // The number shown beside "证券" is the one the main shell read at start;
  // the overview opens this dialog only while that account is logged in.
  if (MainLogic* main = platform::Get::tryFind<MainLogic>()) {
    const std::optional<DBUserTradeAccount>& account = main->state().stockTradeAccount;
    if (account && account->accountNo) state_.accountNo = *account->accountNo;
  }
}

MyTransferLogic::~MyTransferLogic() = default;

void MyTransferLogic::onInit() {
  subscriptionPop_ =
      eventPopBus().on<EventPopTransferResult>(this, [this](const EventPopTransferResult& event) { onPicked(event); });
  getListData();
}

void MyTransferLogic::onClose() { subscriptionPop_.cancel(); }

void MyTransferLogic::getListData() {
  if (!DBManager::getInstance().isStockLogin()) return;
  const std::optional<qint64> userId = Session::credentials().userId;
  if (!userId) return;
  AccountTransferApi::getTransferList(
      this, api::JsonValue{{"userid", *userId}},
      [this](const api::JsonValue& data) {
        // An empty list is the institution's answer too: the old entries are
        // no longer on offer.
        QList<std::shared_ptr<const MyTransferListModel>> accounts;
        if (data.is_array()) {
          for (const api::JsonValue& item : data) {
            Json::Result<MyTransferListModel> account = MyTransferListModel::fromJson(item);
            if (account) accounts.append(std::make_shared<const MyTransferListModel>(std::move(account).value()));
          }
        }
        state_.transferList = std::move(accounts);
        update({kForm});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

int MyTransferLogic::pickerHeight(qsizetype count) {
  if (count > kPickerMaxRows) return kPickerMaxRows * kPickerRowHeight;
  return int(count) * kPickerRowHeight;
}

void MyTransferLogic::transferClick(bool isOut, QWidget* context) {
  endEditing();
  if (!context) return;
  QWidget* source = context->findChild<QWidget*>(kAccountKey);
  if (!source) return;
  const QPoint anchor = source->mapTo(source->window(), QPoint(0, 0));
  // The list lines up with the box, after the row's gap and label column
  // (96 with the Chinese labels, more where a language's labels are longer).
  int xOffset = kPickerXOffset;
  if (auto* row = source->findChild<MyAlertButtonPage*>()) xOffset = row->boxTopLeftInWindow().x() - anchor.x();
  // The target's list opens under the target row, wherever the layout put
  // it below the source row.
  int below = kPickerBelowRow;
  if (!isOut) {
    if (QWidget* target = context->findChild<QWidget*>(kTargetKey))
      below += target->mapTo(target->window(), QPoint(0, 0)).y() - anchor.y();
  }
  state_.isOutPicker = isOut;
  PopToastManager::instance().buildUI(new MyTransferPopPage(state_.transferList), context, anchor.x(),
                                      anchor.y() + below, pickerHeight(state_.transferList.size()), xOffset,
                                      0, kPickerWidth);
  update({kForm});
}

void MyTransferLogic::onPicked(const EventPopTransferResult& event) {
  PopToastManager::instance().dissmiss();
  if (!event.item) return;
  const MyTransferListModel& account = *event.item;
  if (state_.isOutPicker) {
    const bool changed = account.id != state_.sourceId;
    state_.outAccountText = MyTransferState::displayText(account);
    state_.sourceId = account.id;
    // The same account again keeps its figures; a query refreshes them.
    if (changed) clearFigures();
    getWithDropMoney(account.id);
  } else {
    state_.inAccountText = MyTransferState::displayText(account);
    state_.targetId = account.id;
  }
  update({kForm});
}

void MyTransferLogic::getTransferIndex(int value) {
  if (value != state_.transferIndex) clearFigures();
  state_.transferIndex = value;
  getWithDropMoney(state_.sourceId);
  update({kForm});
}

void MyTransferLogic::clearFigures() {
  // Whatever is still on its way belongs to the old choice.
  ++interestQuery_;
  state_.fxCashModel.reset();
  state_.canTransferMoney = QStringLiteral("--");
  state_.canTransferValue = 0;
  state_.moneyController.clear();
}

void MyTransferLogic::getWithDropMoney(const QString& id) {
  const QString currency = MyTransferState::currencyCode(state_.transferIndex);
  if (id.isEmpty() || currency.isEmpty()) return;
  const quint64 query = ++interestQuery_;
  // The source account's id, not the user's: the figures are that account's.
  TradeSubmitApi::queryCanCashMoney(
      this, api::JsonValue{{"userid", id.toStdString()}, {"currency", currency.toStdString()}},
      [this, query](const FxCashModel& record) {
        if (query != interestQuery_) return;
        state_.fxCashModel = record;
        // Cut, never rounded up: the amount shown, and the most the check
        // lets through, is never half a cent more than there is.
        state_.canTransferMoney = AppTool::cutToCents(record.currentCash);
        state_.canTransferValue = decimal::parse(QString(state_.canTransferMoney).remove(u',')).value_or(0);
        update({kForm});
      },
      [this, query](const BaseResponse& reply) {
        if (query != interestQuery_) return;
        platform::Toaster::toast(reply.msg);
      });
}

void MyTransferLogic::changeMoneyValue(const QString& text) {
  state_.moneyController.setText(AppTool::formatMoney(QString(text).remove(u',')));
  update({kForm});
}

void MyTransferLogic::changeRemarkValue(const QString& text) {
  state_.remark = text;
  update({kForm});
}

std::optional<QString> MyTransferLogic::firstFailure() const {
  if (state_.outAccountText.isEmpty()) return QStringLiteral("请选择转出账号");
  if (state_.inAccountText.isEmpty()) return QStringLiteral("请选择转入账号");
  if (state_.transferIndex == MyTransferState::kNoCurrency) return QStringLiteral("请选择任意一种转出币种");
  if (state_.outAccountText == state_.inAccountText) return QStringLiteral("转入转出账号不能相同");
  const QString amount = plainAmount(state_.moneyController);
  const std::optional<double> value = decimal::parse(amount);
  // The field lets only digits and one point through; whatever still does
  // not read as a number is no amount.
  if (amount.isEmpty() || !value) return QStringLiteral("请输入转账金额");
  if (*value == 0) return QStringLiteral("转账金额不能为0");
  const std::optional<double> rounded = AppTool::stringToDouble(amount, 2);
  if (!rounded || *rounded > state_.canTransferValue) return QStringLiteral("转账金额不能多于参考可转金额");
  return std::nullopt;
}

ReqAccountTransfer MyTransferLogic::request() const {
  ReqAccountTransfer req;
  req.sourceid = state_.sourceId;
  req.targetid = state_.targetId;
  req.money = decimal::parse(plainAmount(state_.moneyController)).value_or(0);
  req.mark = state_.remark;
  req.currency = MyTransferState::currencyCode(state_.transferIndex);
  return req;
}

void MyTransferLogic::subMit(QWidget* context) {
  endEditing();
  if (!state_.canSubmit()) return;
  if (const std::optional<QString> failure = firstFailure()) {
    platform::Toaster::toast(translate(*failure));
    return;
  }
  const ReqAccountTransfer req = request();
  // Check 7 has passed, so a record answered for this very choice.
  if (state_.fxCashModel && state_.fxCashModel->interest != 0) {
    QPointer<MyTransferLogic> self = this;
    QPointer<QWidget> dialog = context;
    // The reference amount as the form shows it, cut to cents: rounded, it
    // would leave a remainder of the half cent that is not there.
    const FxPenaltyConfirm::Figures figures{.available = state_.canTransferValue,
                                            .amount = req.money.value_or(0),
                                            .rate = state_.fxCashModel->interest,
                                            .currency = req.currency.value_or(QString())};
    confirm_ = new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Transfer, figures, [self, req, dialog] {
      if (self) self->transfer(req, dialog);
    });
    TdDialogLayer::open(confirm_, false);
    return;
  }
  transfer(req, context);
}

void MyTransferLogic::transfer(const ReqAccountTransfer& request, QWidget* context) {
  if (!state_.canSubmit()) return;
  state_.submitting = true;
  showSubmit();
  QPointer<QWidget> dialog = context;
  AccountTransferApi::transferSubmit(
      this, request,
      [this, dialog](const api::JsonValue&) {
        state_.submitting = false;
        state_.submitted = true;
        showSubmit();
        toastKey("提交成功");
        // The confirmation, when the transfer went through it, goes first.
        if (confirm_) confirm_->closeDialog();
        closeTransferDialog(dialog);
      },
      [this](const BaseResponse& reply) {
        state_.submitting = false;
        showSubmit();
        platform::Toaster::toast(reply.msg);
      });
}

void MyTransferLogic::showSubmit() {
  update({kForm});
  if (confirm_) confirm_->setSubmitting(!state_.canSubmit());
}

void MyTransferLogic::closeTransferDialog(QWidget* context) {
  QPointer<QWidget> dialog = context;
  // Removing deletes this controller: nothing of it is used after.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
