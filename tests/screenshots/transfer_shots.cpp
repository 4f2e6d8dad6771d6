/*
 * Fills the internal-transfer dialog by hand and saves three pictures: the form, the form with its
 * account picker, and the penalty confirmation stacked above it. The confirmation takes its amount
 * and currency from the logic's request(), so the form's state must be complete before that step.
 * At the end both dialogs, the registered logic and the main route are taken down again.
 */
#include "screenshots/transfer_shots.h"

#include <memory>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/mine/account/my_transfer/my_transfer_logic.h"
#include "pages/mine/account/my_transfer/my_transfer_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "screenshots/shot_support.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

// `code` and `id` are read as Latin-1, `name` as UTF-8 because the names are Chinese. The balance
// is always "0".
std::shared_ptr<const MyTransferListModel> account(const char* id, const char* code, const char* name) {
  auto a = std::make_shared<MyTransferListModel>();
  a->id = QString::fromLatin1(id);
  a->organCode = QString::fromLatin1(code);
  a->name = QString::fromUtf8(name);
  a->money = QStringLiteral("0");
  return a;
}

}  // namespace

int renderTransferShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  root.resize(shots::mainSize());
  root.router()->toNamed(TdRouter::main);
  settle();
  auto* page = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!page) return -1;
  DBUserTradeAccount stock;
  // The same number as the first transfer account below; it is set before the switch to the
  // account page.
  stock.accountNo = QStringLiteral("88000001");
  page->logic().state().stockTradeAccount = stock;
  page->logic().switchTap(MainState::kMinePage);
  settle();

  // No server answers here: the accounts and the figures are put in by hand.
  auto* dialog = new MyTransferPage;
  TdDialogLayer::open(dialog, false);
  settle();
  MyTransferLogic* logic = dialog->logic();
  if (!logic) return -1;
  MyTransferState& state = logic->state();
  state.transferList = {account("301", "88000001", "主账户"), account("302", "88000001-01", "子账户一"),
                        account("303", "88000001-02", "子账户二")};
  // Text and id are stored separately for each side, so they must name the same entry: 301 is
  // entry 0 and 302 is entry 1.
  state.outAccountText = MyTransferState::displayText(*state.transferList[0]);
  state.sourceId = QStringLiteral("301");
  state.inAccountText = MyTransferState::displayText(*state.transferList[1]);
  state.targetId = QStringLiteral("302");
  state.transferIndex = MyTransferState::kHkd;
  state.canTransferMoney = QStringLiteral("320,000.00");
  // The available amount is held as display text and as a number; 320,000.00 and 320000 have to
  // agree.
  state.canTransferValue = 320000;
  state.moneyController.setText(QStringLiteral("12,345.6"));
  state.optionController.setText(QStringLiteral("月度调拨"));
  // The remark is copied from its input by hand, which keeps the two equal.
  state.remark = state.optionController.text();
  logic->update({MyTransferLogic::kForm});
  shots::waitOutToasts(100, 3000);
  if (!save(&root, out, QStringLiteral("mine_transfer"), language)) return -1;
  ++written;

  // With false the picker lists the source accounts.
  logic->transferClick(false, dialog);
  settle();
  if (!save(&root, out, QStringLiteral("mine_transfer_picker"), language)) return -1;
  ++written;
  // The picker is closed through the toast manager, not the overlay, before the confirmation
  // opens.
  PopToastManager::instance().dissmiss();
  settle();

  const ReqAccountTransfer request = logic->request();
  // Amount and currency are optional in the request; an absent one becomes 0 or an empty text
  // instead of being read unset.
  TdDialogLayer::open(new FxPenaltyConfirm(FxPenaltyConfirm::Kind::Transfer,
                                           {320000, request.money.value_or(0), 0.003, request.currency.value_or(QString())},
                                           {}),
                      false);
  settle();
  if (!save(&root, out, QStringLiteral("mine_transfer_fx"), language)) return -1;
  ++written;
  // Two dialogs are open by now, the form and the confirmation above it.
  overlay->closeDialogs(2);
  platform::Get::remove<MyTransferLogic>();
  settle();
  root.router()->back();
  settle();
  return written;
}
