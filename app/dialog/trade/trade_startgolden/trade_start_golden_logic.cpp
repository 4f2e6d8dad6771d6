/*
 * Holds the deposit notice's state and carries out its steps: loads the cards, takes the choices,
 * uploads up to two proofs and sends the notice. Each change is written to state_ first and then
 * announced with kForm or kSubmit, on which the view redraws. Replies arrive later than the client
 * acts, so each upload carries a number that tells whether its reply still counts, and the submit
 * state keeps a second notice from going out while one is on its way.
 */
#include "dialog/trade/trade_startgolden/trade_start_golden_logic.h"

#include <QApplication>
#include <QDebug>
#include <QImageReader>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"
#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"
#include "platform/file_picker.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "services/api/trade_submit_api.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The deposit cards of the card list.
constexpr const char* kDepositCards = "1";

// For the texts written here, which are translation keys; the server's messages go to the Toaster
// as they come.
void toast(const char* key) { platform::Toaster::toast(translate(QString::fromUtf8(key))); }

void keyBoardDisappear() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

// Grows by one row per card up to kMaxRows and then stays; no cards give 0.
int TradeStartGoldenLogic::popHeight(qsizetype cards) {
  return kRowHeight * static_cast<int>(std::min<qsizetype>(cards, kMaxRows));
}

void TradeStartGoldenLogic::onInit() {
  getQueryUserBank();
  streamStartGolden_ =
      eventFinanceBus().on<EventStartGoldenResult>(this, [this](const EventStartGoldenResult& event) {
        // The pop-up stays open on a click until this closes it; the card list itself just fires
        // the event.
        PopToastManager::instance().dissmiss();
        state_.selectedCard = event.item;
        update({kForm});
      });
}

void TradeStartGoldenLogic::onClose() { streamStartGolden_.cancel(); }

void TradeStartGoldenLogic::getQueryUserBank() {
  ReqBankList request;
  request.type = QString::fromLatin1(kDepositCards);
  BankCardApi::getBankCardList(
      this, request,
      [this](const api::JsonValue& data) {
        // The reply is the whole list: an empty one leaves nothing to offer
        // (a card removed elsewhere must not stay pickable).
        state_.cardList = BankCardListModel::listOf(data);
        // The first card is preselected, replacing whatever was selected before. A failed request
        // leaves list and selection as they were.
        state_.selectedCard = state_.cardList.isEmpty() ? nullptr : state_.cardList.first();
        update({kForm});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void TradeStartGoldenLogic::getRadioButton(int value) {
  state_.goldenCurrency = value;
  update({kForm});
}

void TradeStartGoldenLogic::getAccountButton(int value) {
  state_.accountCurrency = value;
  update({kForm});
}

void TradeStartGoldenLogic::moneyChanged(const QString& text) {
  const QString grouped = AppTool::formatMoney(text);
  // Text that is grouped already is not written again, which would disturb the field for nothing.
  if (grouped != state_.controller.text()) state_.controller.setText(grouped);
}

// Opens the card list right under the card field. The place is worked out in the coordinates of
// the field's window, so it holds wherever the field lies in the form.
void TradeStartGoldenLogic::showGoldenCard(QWidget* context) {
  keyBoardDisappear();
  if (!context) return;
  auto* field = context->findChild<QWidget*>(kCardKey);
  if (!field) return;
  const QPoint at = field->mapTo(field->window(), QPoint(0, 0));
  auto* list = new MyTradeStartGoldenCard(state_.cardList, QSize(kPopWidth, kRowHeight));
  PopToastManager::instance().buildUI(list, context, at.x(), at.y() + kCardFieldHeight,
                                      popHeight(state_.cardList.size()), 0, 0, kPopWidth);
}

void TradeStartGoldenLogic::showUploadPictureOne() { pickPicture(false); }
void TradeStartGoldenLogic::showUploadPictureTwo() { pickPicture(true); }
void TradeStartGoldenLogic::showCancelPictureOne() { emptyBox(false); }
void TradeStartGoldenLogic::showCancelPictureTwo() { emptyBox(true); }

void TradeStartGoldenLogic::emptyBox(bool second) {
  // A reply still to come belongs to the picture just removed.
  ++(second ? state_.uploadTwo : state_.uploadOne);
  (second ? state_.imgTwo : state_.img).clear();
  (second ? state_.imgTwoId : state_.imgId).reset();
  update({kForm});
}

void TradeStartGoldenLogic::pickPicture(bool second) {
  platform::FilePicker::pick(this, kPictureTypes, [this, second](const std::optional<platform::PickedFile>& file) {
    // Cancelling the picker keeps the box's present proof.
    if (!file) return update({kForm});
    // The box's old proof is gone the moment another is picked, whatever
    // becomes of the new one.
    emptyBox(second);
    QImageReader reader(file->path);
    if (!reader.canRead()) return toast("请选择图片文件");
    uploadPicture(second, file->path);
  });
}

// Shows the picture at once and uploads it behind that. The id, which makes it count as a proof in
// tradeStartGolden(), is there once the reply is in.
void TradeStartGoldenLogic::uploadPicture(bool second, const QString& path) {
  // Example: with the counter at 4, picking makes it 5 in emptyBox() and 6 here. If the client
  // removes the picture, it becomes 7, and the reply to upload 6 is dropped by current().
  const int upload = ++(second ? state_.uploadTwo : state_.uploadOne);
  (second ? state_.imgTwo : state_.img) = path;
  update({kForm});
  const auto current = [this, second, upload] { return upload == (second ? state_.uploadTwo : state_.uploadOne); };
  TradeSubmitApi::getUploadPicture(
      this, path,
      [this, second, current](const RespUploadPicture& uploaded) {
        if (!current()) return;
        (second ? state_.imgTwoId : state_.imgId) = uploaded.object_id;
        update({kForm});
      },
      [this, second, current](const BaseResponse& reply) {
        if (!current()) return;
        // The picture was not taken: the box must not show it as a proof.
        emptyBox(second);
        platform::Toaster::toast(reply.msg);
      });
}

// The checks run in this order and the first that fails shows its text and ends the call, with the
// form untouched.
void TradeStartGoldenLogic::tradeStartGolden(QWidget* context) {
  if (state_.submit != TradeStartGoldenState::Submit::Idle) return;
  if (state_.goldenCurrency == TradeStartGoldenState::kNone) return toast("请选择入金币种!");
  if (state_.accountCurrency == TradeStartGoldenState::kNone) return toast("请选择到账币种!");
  // The grouping commas go: "1,234.50" becomes "1234.50". This text, not the parsed number, is
  // sent, so the digits stay as typed.
  const QString amountText = QString(state_.controller.text()).remove(QLatin1Char(','));
  if (amountText.isEmpty()) return toast("请输入入金金额!");
  // An amount that shows as 0.00 notifies nothing.
  const std::optional<double> amount = decimal::parse(amountText);
  // 0.004 rounds to 0.00 and is refused, 0.01 passes; text that is no finite number gets the same
  // message.
  if (!amount || !std::isfinite(*amount) || decimal::roundTo(*amount, 2) <= 0) return toast("入金金额需大于0!");
  if (!state_.imgId && !state_.imgTwoId) return toast("请上传至少一张凭证!");
  if (!state_.selectedCard) return toast("请选择银行卡");

  ReqTradeOfflineGolden request;
  request.bankid = state_.selectedCard->id;
  request.cyn = state_.goldenCurrency;
  request.money = amountText;
  request.files = ReqTradeOfflineGolden::filesOf(state_.imgId.value_or(QString()), state_.imgTwoId.value_or(QString()));
  request.targetCurrency = TradeStartGoldenState::targetCurrencyOf(state_.accountCurrency);
  // Set before the request goes out, so a second click ends at the first check above.
  state_.submit = TradeStartGoldenState::Submit::Sending;
  update({kSubmit});
  // The dialog may be closed while the request runs; the QPointer then reads null instead of
  // dangling.
  QPointer<QWidget> dialog(context);
  TradeSubmitApi::getOfflineGolden(
      this, request,
      [this, dialog](const api::JsonValue&) {
        state_.submit = TradeStartGoldenState::Submit::Sent;
        update({kSubmit});
        toast("提交成功");
        // Comes last, because it takes this controller out of the registry.
        showStartGoldenCancel(dialog);
      },
      [this](const BaseResponse& reply) {
        // Back to Idle with the form kept, so the client can correct it and send again.
        state_.submit = TradeStartGoldenState::Submit::Idle;
        update({kSubmit});
        platform::Toaster::toast(reply.msg);
      });
}

void TradeStartGoldenLogic::showStartGoldenCancel(QWidget* context) {
  // Taken before the removal, which may delete this object: from there on the method uses this
  // local and no member. With no dialog left, the controller alone is removed.
  QPointer<QWidget> dialog = context;
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
