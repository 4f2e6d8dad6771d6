/*
 * Renders the bank card page and its dialogs from made-up cards and saves each view as a shot of
 * the whole window. The cards, the selected one and the flags are written straight into the live
 * state of the page's logic, and most dialogs are then built from that logic's dialogInput(), so
 * the state has to be set before a dialog is created. A dialog stays open after its shot, so that
 * a picker or help can be shot on top of it, until closeAll clears the layer. The bank and country
 * lists are swapped for local ones and put back at the end.
 */
#include "screenshots/bank_card_shots.h"

#include <QLineEdit>
#include <memory>

#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_organ_page.h"
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_page.h"
#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_logic.h"
#include "pages/mine/mine_logic.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "screenshots/shot_support.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

// Builds a personal card. The masked number is made from the full one's first and last four
// characters, so 6217123456789012 shows as 6217 **** **** 9012. The region is held as codes only;
// dialogs that show its names get them separately. Bank and branch may hold Chinese text and are
// read as UTF-8, the number and bank code as Latin-1.
std::shared_ptr<const BankCardListModel> personal(int id, const char* number, const char* bank, const char* code,
                                                  const char* branch) {
  auto c = std::make_shared<BankCardListModel>();
  c->id = id;
  c->cardNoEdit = QString::fromLatin1(number);
  c->cardNo = c->cardNoEdit.left(4) + QStringLiteral(" **** **** ") + c->cardNoEdit.right(4);
  c->bankName = QString::fromUtf8(bank);
  c->bankCode = QString::fromLatin1(code);
  c->country = QStringLiteral("86");
  c->province = QStringLiteral("44");
  c->city = QStringLiteral("4403");
  c->branchName = QString::fromUtf8(branch);
  return c;
}

// Builds an institution's account, which carries a holder, SWIFT and path codes and a bank address
// in place of a region and branch. The mask is written out by hand and must be kept in step with
// the full number.
std::shared_ptr<const BankCardListModel> institutional() {
  auto c = std::make_shared<BankCardListModel>();
  c->id = 5101;
  c->cardNoEdit = QStringLiteral("GB29NWBK60161331926819");
  c->cardNo = QStringLiteral("GB29 **** **** 6819");
  c->bankName = QStringLiteral("Fjord Bank of Northern Europe");
  c->bankAccount = QStringLiteral("Harbor Crest Holdings Ltd");
  c->swiftCode = QStringLiteral("FJRDGB2L");
  c->pathCode = QStringLiteral("026009593");
  c->bankAddress = QStringLiteral("1 Quay Street, Bergen");
  return c;
}

// Stands in for the configuration a server would send. The id and the sort position run together
// from 1 to 6 in the order of the table, so the other bank comes last.
LoadInitConfig lists() {
  LoadInitConfig config;
  const std::pair<const char*, const char*> banks[] = {{"澜汀银行", "LTB"},     {"翊峰商业银行", "YFB"},
                                                       {"珂岭银行", "KLB"},     {"霁川储蓄银行", "JCB"},
                                                       {"琮海银行", "CHB"},     {"其他银行", "QTYH"}};
  int id = 1;
  for (const auto& [name, code] : banks) {
    LoadBankType b;
    b.id = id;
    b.name = QString::fromUtf8(name);
    b.code = QString::fromLatin1(code);
    b.sort = id++;
    config.banktype << b;
  }
  const std::pair<int, const char*> countries[] = {{86, "中国"}, {852, "中国香港"}, {853, "中国澳门"}};
  for (const auto& [cid, name] : countries) {
    LoadCountryType c;
    c.id = cid;
    c.name = QString::fromUtf8(name);
    config.countrytype << c;
  }
  return config;
}

}  // namespace

// Answers the number of shots written, 13 for a full run, or -1 as soon as a page, a logic or a
// shot fails.
int renderBankCardShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  MainPage* main = shots::openMainTab(root, MainState::kMinePage);
  if (!main) return -1;
  // No server answers here: the first query's toast goes by first.
  shots::waitOutToasts(100, 3000);
  // Looked up once the tab is open; a missing one ends the run before the shared lists are
  // replaced.
  MineLogic* mine = platform::Get::tryFind<MineLogic>();
  MyBankCardLogic* logic = platform::Get::tryFind<MyBankCardLogic>();
  SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
  if (!mine || !logic || !splash) return -1;
  // A copy, not a reference: the next line overwrites the original, and the copy is put back after
  // the last shot.
  const std::optional<LoadInitConfig> before = splash->state().loadInitConfig;
  splash->state().loadInitConfig = lists();
  mine->changeListType(2);
  // A reference to the live state, so the assignments below act on the page itself. They are
  // followed by an update of kTab before the window is saved.
  MyBankCardState& state = logic->state();
  state.cardList = {personal(5001, "6217123456789012", "澜汀银行", "LTB", "澜汀银行深圳福田支行"),
                    personal(5002, "0012345678901234", "其他银行", "QTYH",
                             "Ann Lee, Fjord Bank of Northern Europe, FJRDGB2L, 1 Quay Street, Bergen, 0042"),
                    personal(5003, "6225880011112222", "翊峰商业银行", "YFB", "翊峰商业银行香港中环分行")};
  // The index and the card are separate fields and must name the same entry, here card 5002.
  state.selectIndex = 1;
  state.selectCard = state.cardList[1];
  state.realName = QStringLiteral("演示用户");
  state.email = QStringLiteral("demo@harbor-crest.test");
  state.isStockEnable = true;
  state.organUserType = 0;
  logic->update({MyBankCardLogic::kTab});
  settle();
  if (!save(&root, out, QStringLiteral("bank_cards"), language)) return -1;
  ++written;

  // Opens the dialog and saves the whole window, counting the shot only once it is written. The
  // dialog is left open, and the caller closes it.
  const auto shoot = [&](QWidget* dialog, const char* name) {
    TdDialogLayer::open(dialog, false);
    // No server answers here: a failed area query's toast goes by first.
    shots::waitOutToasts(100, 3000);
    if (!save(&root, out, QString::fromLatin1(name), language)) return false;
    ++written;
    return true;
  };
  // Takes the count of open dialogs at the time of the call, so a picker and the dialog beneath it
  // go together.
  const auto closeAll = [&] {
    PopToastManager::instance().dissmiss();
    overlay->closeDialogs(overlay->dialogCount());
    settle();
  };

  // A listed bank's card being changed, with its region filled in.
  state.isModify = true;
  state.selectCard = state.cardList[0];
  state.isOtherBank = false;
  auto* card = new MyCardPopPage(logic->dialogInput());
  // The card holds only region codes and no query is answered, so the names are put into the
  // dialog's own state by hand.
  if (MyCardPopLogic* pop = card->logic()) {
    pop->state().province = QStringLiteral("广东省");
    pop->state().city = QStringLiteral("深圳市");
    pop->update({MyCardPopLogic::kPicks});
  }
  if (!shoot(card, "bank_card_personal")) return -1;
  // The picker opens over the card dialog, which is still up. It is not passed through shoot, so
  // its shot is saved and counted here.
  if (card->logic()) card->logic()->showBankList(card, MyCardPopLogic::kBankKey);
  settle();
  if (!save(&root, out, QStringLiteral("bank_card_bank_picker"), language)) return -1;
  ++written;
  closeAll();

  // A new card of the other bank with its details, and the help on them.
  state.isModify = false;
  auto* other = new MyCardPopPage(logic->dialogInput());
  // A new card takes nothing from the selected one, so the fields are filled as if typed. The
  // other-bank flag is set on the dialog's state alone; the page's own stays false.
  if (MyCardPopLogic* pop = other->logic()) {
    pop->state().accountController.setText(QStringLiteral("0012345678901234"));
    pop->state().isOtherBank = true;
    pop->state().bankName = QStringLiteral("其他银行");
    pop->state().detailController.setText(
        QStringLiteral("Ann Lee, Fjord Bank of Northern Europe, FJRDGB2L, 1 Quay Street, Bergen, 0042"));
    pop->update({MyCardPopLogic::kPicks});
  }
  if (!shoot(other, "bank_card_other_bank")) return -1;
  if (other->logic()) other->logic()->showOtherDetail(other);
  settle();
  if (!save(&root, out, QStringLiteral("bank_card_other_help"), language)) return -1;
  ++written;
  closeAll();

  ReqAddBankCard request;
  // Built from an empty request; the masked address it shows is set by hand below.
  auto* code = new MyEmailCodePage(false, false, request, std::nullopt);
  if (code->logic()) {
    code->logic()->state().showEmail = QStringLiteral("d*****o@harbor-crest.test");
    code->logic()->update({MyEmailCodeLogic::kForm});
  }
  if (!shoot(code, "bank_card_email_code")) return -1;
  closeAll();
  if (!shoot(new EmailVefPage(logic->dialogInput()), "bank_card_removal_code")) return -1;
  closeAll();

  // The institutional account being changed, and its view.
  state.cardList = {institutional()};
  // The list now holds this one account, so the selection has to move to it before the dialogs are
  // built.
  state.selectCard = state.cardList[0];
  state.isModify = true;
  state.organUserType = 2;
  logic->update({MyBankCardLogic::kTab});
  if (!shoot(new MyCardOrganPopPage(logic->dialogInput()), "bank_card_institutional")) return -1;
  closeAll();
  // This view takes the account itself, not dialogInput().
  if (!shoot(new CardCheckOrganPage(*state.selectCard), "bank_card_institutional_view")) return -1;
  closeAll();
  {
    // The listed cards are const, so a copy is lengthened. The number grows to 34 characters,
    // while the masked form stays as it was.
    BankCardListModel longest = *state.selectCard;
    longest.cardNoEdit = QStringLiteral("GB29NWBK6016133192681912345678ABCD");
    longest.bankAddress = QStringLiteral("Fjord House, 1 Quay Street, Bryggen Waterfront District, Bergen");
    if (!shoot(new CardCheckOrganPage(longest), "bank_card_institutional_view_long_number")) return -1;
    closeAll();
  }

  // The personal views: a listed bank's card and the other bank's.
  state.organUserType = 0;
  state.cardList = {personal(5001, "6217123456789012", "澜汀银行", "LTB", "澜汀银行深圳福田支行")};
  state.selectCard = state.cardList[0];
  state.isOtherBank = false;
  auto* view = new CardCheckPopPage(logic->dialogInput());
  if (CardCheckPopLogic* check = view->logic()) {
    check->state().province = QStringLiteral("广东省");
    check->state().city = QStringLiteral("深圳市");
    check->update({CardCheckPopLogic::kView});
  }
  if (!shoot(view, "bank_card_view")) return -1;
  closeAll();
  // The longest card number and branch the dialogs take.
  state.cardList = {personal(5003, "621712345678901234567890123456", "澜汀银行", "LTB",
                             "Futian Central Business Branch 01")};
  state.selectCard = state.cardList[0];
  if (!shoot(new CardCheckPopPage(logic->dialogInput()), "bank_card_view_long_number")) return -1;
  closeAll();
  // Selected without being in the list, since the view is built from the selection. The other-bank
  // flag is separate from the card and has to be set along with it.
  state.selectCard = personal(5002, "0012345678901234", "其他银行", "QTYH",
                              "Ann Lee, Fjord Bank of Northern Europe, FJRDGB2L, 1 Quay Street, Bergen, 0042");
  state.isOtherBank = true;
  if (!shoot(new CardCheckPopPage(logic->dialogInput()), "bank_card_view_other_bank")) return -1;
  closeAll();

  // Clears the flags, puts the saved lists back, even if there were none, and leaves the card list
  // and the page for the screens that follow.
  state.isModify = false;
  state.isOtherBank = false;
  splash->state().loadInitConfig = before;
  mine->changeListType(0);
  root.router()->back();
  settle();
  return written;
}
