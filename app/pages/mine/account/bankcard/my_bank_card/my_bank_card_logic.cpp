/*
 * Keeps the state of the bank card tab and decides which card dialog opens. On init it reads the
 * user row and requests the card list, and each EventBankCardResult requests the list again.
 * Adding, changing and deleting first ask whether the account is frozen and go on in the callback,
 * where the stock account test and then any card tests follow. Viewing skips the frozen test.
 */
#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_logic.h"

#include <QDebug>
#include <QPointer>

#include "common/tool/app_tool.h"
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_organ_page.h"
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_page.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "widgets/td_dialog_layer.h"

namespace {

// The cards of the card list (the withdrawal dialog asks for "2").
constexpr const char* kListType = "1";
// The bank code of a bank outside the bank list.
const QString kOtherBank = QStringLiteral("QTYH");

void toastKey(const char* key) { platform::Toaster::toast(translate(QString::fromUtf8(key))); }

}  // namespace

// A given opener stands in for the real dialogs: open hands it the choice and creates no widget.
MyBankCardLogic::MyBankCardLogic(Opener opener) : opener_(std::move(opener)) {}

void MyBankCardLogic::onInit() {
  initUserInfo();
  initBankCardListData();
  subscriptionResult_ =
      eventPopBus().on<EventBankCardResult>(this, [this](const EventBankCardResult&) { initBankCardListData(); });
}

void MyBankCardLogic::onClose() { subscriptionResult_.cancel(); }

void MyBankCardLogic::initUserInfo() {
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  // A missing user row is read as a default one; an absent organUserType counts as 0, which picks
  // the personal dialogs.
  const DBUser row = user.value_or(DBUser{});
  state_.organUserType = static_cast<int>(row.organUserType.value_or(0));
  state_.realName = row.realName.value_or(QString());
  state_.email = row.mail.value_or(QString());
  state_.isStockEnable = DBManager::getInstance().isStockEnable();
  update({kTab});
}

void MyBankCardLogic::initBankCardListData() {
  // Each request takes the next number, and a reply counts only while its number is the newest. If
  // requests 1 and 2 overlap and 1 answers last, its list is dropped and the cards of 2 stay.
  const int query = ++querySeq_;
  ReqBankList request;
  request.type = QString::fromLatin1(kListType);
  Loading::show();
  BankCardApi::getBankCardList(
      this, request,
      [this, query](const api::JsonValue& data) {
        // Comes before the number test, so that a dropped reply also ends the loading state its
        // request began.
        Loading::dismiss();
        if (query != querySeq_) return;
        state_.cardList = BankCardListModel::listOf(data);
        // A new list puts the selection back on the first card, or on null when it is empty, so
        // the index and the card keep matching.
        state_.selectIndex = 0;
        state_.selectCard = state_.cardList.isEmpty() ? nullptr : state_.cardList.first();
        update({kTab});
      },
      [this, query](const BaseResponse& reply) {
        Loading::dismiss();
        // A failed request keeps the cards already shown, and an outdated one does not even toast.
        if (query != querySeq_) return;
        platform::Toaster::toast(reply.msg);
      });
}

void MyBankCardLogic::clickBankIndex(int index) {
  // An index outside the list leaves the selection as it was.
  if (index < 0 || index >= state_.cardList.size()) return;
  state_.selectIndex = index;
  state_.selectCard = state_.cardList[index];
  qDebug().noquote() << QStringLiteral("选择了第") + QString::number(index) + QStringLiteral("个");
  update({kTab});
}

bool MyBankCardLogic::isCheckOpen() {
  if (state_.isStockEnable) return true;
  platform::Toaster::toast(QStringLiteral("您还没有开户"));
  return false;
}

void MyBankCardLogic::addCard() {
  AppTool::isAccountFreeze(this, [this](bool frozen) {
    if (frozen) return AppTool::showFreezeTips();
    if (!isCheckOpen()) return;
    // Must be set before openCardDialog, which passes it on through dialogInput.
    state_.isModify = false;
    openCardDialog();
  });
}

void MyBankCardLogic::modifyCard() {
  AppTool::isAccountFreeze(this, [this](bool frozen) {
    if (frozen) return AppTool::showFreezeTips();
    if (!isCheckOpen()) return;
    state_.isModify = true;
    // The card is dereferenced next, so a null selection has to stop here as well as an empty
    // list.
    if (state_.cardList.isEmpty() || !state_.selectCard) return toastKey("您还没有添加银行卡");
    state_.isOtherBank = state_.selectCard->bankCode == kOtherBank;
    openCardDialog();
  });
}

void MyBankCardLogic::deleteCard() {
  AppTool::isAccountFreeze(this, [this](bool frozen) {
    if (frozen) return AppTool::showFreezeTips();
    if (!isCheckOpen()) return;
    if (state_.cardList.isEmpty() || !state_.selectCard) return toastKey("您还没有添加银行卡");
    // The last card cannot be removed: with two cards the dialog opens, with one there is only the
    // toast.
    if (state_.cardList.size() == 1) return toastKey("该银行卡不可删除");
    open(Dialog::Removal);
  });
}

void MyBankCardLogic::checkCard() {
  if (!isCheckOpen()) return;
  // The bar offers view only with cards; a tab without one has nothing to show.
  if (!state_.selectCard) return;
  // Taken from the selected card on each view, because the flag otherwise keeps the value of an
  // earlier call.
  state_.isOtherBank = state_.selectCard->bankCode == kOtherBank;
  open(state_.organUserType != 0 ? Dialog::InstitutionalView : Dialog::PersonalView);
}

void MyBankCardLogic::openCardDialog() {
  // A type other than 0 counts as institutional, whatever its number.
  open(state_.organUserType != 0 ? Dialog::Institutional : Dialog::Personal);
}

BankCardDialogInput MyBankCardLogic::dialogInput() const {
  return {.realName = state_.realName,
          .email = state_.email,
          .isModify = state_.isModify,
          .isOtherBank = state_.isOtherBank,
          .card = state_.selectCard};
}

void MyBankCardLogic::open(Dialog dialog) {
  // Returns before any dialog is built, so an opener gets the kind of dialog but not the input.
  if (opener_) return opener_(dialog);
  const BankCardDialogInput input = dialogInput();
  switch (dialog) {
    case Dialog::Personal: TdDialogLayer::open(new MyCardPopPage(input), false); break;
    case Dialog::Institutional: TdDialogLayer::open(new MyCardOrganPopPage(input), false); break;
    case Dialog::PersonalView: TdDialogLayer::open(new CardCheckPopPage(input), false); break;
    // Dereferences the selected card, so it must not be null; checkCard, which picks this dialog,
    // returns early in that case.
    case Dialog::InstitutionalView: TdDialogLayer::open(new CardCheckOrganPage(*state_.selectCard), false); break;
    case Dialog::Removal: TdDialogLayer::open(new EmailVefPage(input), false); break;
  }
}
