/*
 * Drives the financing pages with invented contracts and photographs the application panel, the
 * records tab and the dialogs around them. It works on the live widgets under the main page: it
 * finds a page, waits for its toasts, overwrites the state of its logic and calls update() to
 * redraw. The steps build on each other, since the records list filled in the middle also supplies
 * the contract for the read-only panel and for two of the dialogs. A missing page or a failed save
 * ends the run with -1.
 */
#include "screenshots/finance_shots.h"

#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "dialog/finance/finance_contract_change/contract_change_page.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "pages/mine/mine_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "screenshots/shot_support.h"
#include "widgets/finance_apply_backups.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

// Builds one record; only the id, both status texts, the ratio and the renewal type vary. `status`
// is the Chinese label, read as UTF-8, while `statusVal` is the plain key that also ends up in a
// picture's name. Renewal 1 gives the automatic renewal text and 2 the text for ending at expiry;
// another value, such as the 3 of contract 7003, leaves the text empty.
RespFinanceRecord contract(qint64 id, const char* status, const char* statusVal, const char* ratio, int renewal) {
  RespFinanceRecord r;
  r.id = id;
  r.businessType = QStringLiteral("3");
  r.accountNo = QStringLiteral("88000001");
  r.leverRate = QString::fromLatin1(ratio);
  r.yearRate = QStringLiteral("7.20%");
  r.warnLine = QStringLiteral("125%");
  r.closeLine = QStringLiteral("110%");
  r.effectMonth = QStringLiteral("6个月");
  r.takeEffectDate = QStringLiteral("2026-10-16");
  r.expireDate = QStringLiteral("2027-04-16");
  r.status = QString::fromUtf8(status);
  r.statusVal = QString::fromLatin1(statusVal);
  r.applyDate = QStringLiteral("2026-10-15 15:10:00");
  r.enCreditCash = 400000;
  r.enRealCash = QStringLiteral("200000.00");
  r.enCreditCashCurrency = r.enRealCashCurrency = QStringLiteral("HKD");
  r.renewalType = renewal;
  r.renewalTypeStr = renewal == 1 ? QStringLiteral("自动续期") : renewal == 2 ? QStringLiteral("到期终止") : QString();
  return r;
}

// One contract per status. The keys must stay distinct, because each names its own picture, and
// the order matters: renderFinanceShots() takes index 2, contract 7008, as the one in force.
QList<RespFinanceRecord> contracts() {
  QList<RespFinanceRecord> list;
  list << contract(7010, "待审核", "applyCheck", "1:4", 1) << contract(7009, "审核拒绝", "applyFail", "1:4", 1)
       << contract(7008, "生效中", "effect", "1:3", 1) << contract(7007, "变更待审核", "changeCheck", "1:3", 2)
       << contract(7006, "终止待审核", "stopCheck", "1:2", 2) << contract(7005, "待签署", "stopSign", "1:2", 1)
       << contract(7004, "已终止", "stop", "1:2", 2) << contract(7003, "已到期", "expire", "1:2", 3);
  // The first two rows, awaiting review and refused, have not taken effect, so they show neither a
  // start nor an expiry date.
  list[1].takeEffectDate.clear();
  list[1].expireDate.clear();
  list[0].takeEffectDate.clear();
  list[0].expireDate.clear();
  return list;
}

// Turns id and label pairs into the option lists of the pickers; the labels hold Chinese text,
// hence UTF-8.
QList<ConfigurationItem> items(std::initializer_list<std::pair<const char*, const char*>> entries) {
  QList<ConfigurationItem> list;
  for (const auto& [id, content] : entries) list.append({QString::fromUtf8(id), QString::fromUtf8(content)});
  return list;
}

}  // namespace

int renderFinanceShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  MainPage* main = shots::openMainTab(root, MainState::kMinePage);
  if (!main) return -1;
  auto* mine = main->findChild<MinePage*>();
  // The cast gives null when the panel is missing or of another type, and the check below then
  // stops before its logic is used.
  auto* panel = mine ? qobject_cast<FinanceApplyPage*>(mine->financePanel()) : nullptr;
  if (!panel || !panel->logic()) return -1;
  // No server answers here: the failed loads' toasts go by first.
  shots::waitOutToasts(100, 3000);

  FinanceApplyLogic& apply = *panel->logic();
  FinanceApplyState& form = apply.state();
  form.accountNo = QStringLiteral("88000001");
  form.effectMonthList = items({{"1", "1个月"}, {"3", "3个月"}, {"6", "6个月"}, {"12", "12个月"}});
  form.levelRateList = items({{"1", "1:2"}, {"2", "1:3"}, {"3", "1:4"}});
  // Text and id are set separately and must name the same option in the lists above: id 3 is the
  // three-month period, and ratio id 2 is 1:3, not 1:2.
  form.periodStr = QStringLiteral("3个月");
  form.periodId = QStringLiteral("3");
  form.ratioStr = QStringLiteral("1:3");
  form.ratioId = QStringLiteral("2");
  form.warnLineStr = QStringLiteral("125%");
  form.closeLineStr = QStringLiteral("110%");
  apply.update({FinanceApplyLogic::kPanel});
  settle();
  if (!save(&root, out, QStringLiteral("finance_panel"), language)) return -1;
  ++written;
  apply.showPeriodList(panel);
  settle();
  if (!save(&root, out, QStringLiteral("finance_panel_periods"), language)) return -1;
  ++written;
  PopToastManager::instance().dissmiss();

  // The records tab, each status selected in turn.
  mine->logic().changeListType(1);
  settle();
  shots::waitOutToasts(100, 3000);
  // Looked up only after the switch to the records tab and the wait, so that the page has had time
  // to appear.
  auto* list = mine->findChild<FinanceRecordPage*>();
  if (!list || !list->logic()) return -1;
  FinanceRecordLogic& records = *list->logic();
  records.state().modelList = contracts();
  records.update({FinanceRecordLogic::kList});
  settle();
  if (!save(&root, out, QStringLiteral("finance_list"), language)) return -1;
  ++written;
  // One picture per row, eight in all, named after the status key, for example
  // finance_list_effect.
  for (int row = 0; row < records.state().modelList.size(); ++row) {
    RespFinanceRecord& r = records.state().modelList[row];
    // All flags are cleared before one is set, so exactly one row is selected in each picture.
    for (RespFinanceRecord& other : records.state().modelList) other.selected = false;
    r.selected = true;
    records.state().selectedStatus = r.statusVal;
    // Copied after the flag is set, so the copy is marked as selected too. The row flag, the
    // status and this record have to change together.
    records.state().selectedRecord = r;
    // A last trading date far enough ahead for the date-bound buttons.
    records.state().lastTradeDate = QStringLiteral("2027-04-15");
    records.update({FinanceRecordLogic::kList, FinanceRecordLogic::kBar});
    settle();
    if (!save(&root, out, QStringLiteral("finance_list_") + r.statusVal, language)) return -1;
    ++written;
  }

  // The read-only panel of the contract in force.
  form.applyId = 7008;
  // The id and the record must belong to the same contract; index 2 is 7008.
  form.modelList = {records.state().modelList[2]};
  apply.update({FinanceApplyLogic::kPanel});
  settle();
  if (!save(&root, out, QStringLiteral("finance_panel_readonly"), language)) return -1;
  ++written;

  // A copy, which the dialogs below capture by value, so they do not depend on the list any more.
  const RespFinanceRecord inForce = records.state().modelList[2];
  const shots::Dialog dialogs[] = {
      {"finance_over_apply",
       [] {
         // The amounts add up as a reader would check them: 1000000.50 less 1200.00 is 998800.50.
         // The confirmation dialog uses the same three.
         TdDialogLayer::open(new FinanceOverApply({}, QStringLiteral("1000000.50"), QStringLiteral("1200.00"),
                                                  QStringLiteral("998800.50")),
                             true);
       }},
      {"finance_over_confirm",
       [] {
         TdDialogLayer::open(new FinanceOverConfirm(QStringLiteral("陈明"), QStringLiteral("2026-12-16"),
                                                    QStringLiteral("1000000.50"), QStringLiteral("1200.00"),
                                                    QStringLiteral("998800.50")),
                             true);
       }},
      {"finance_apply_backups", [] { TdDialogLayer::open(new FinanceApplyBackups({}), false); }},
      {"finance_ahead_over", [] { TdDialogLayer::open(new FinanceAheadOverPage(7005), false); }},
      {"finance_expire_way", [inForce] { TdDialogLayer::open(new FinanceExpireWayPage({}, inForce), false); }},
      // Last: its configuration load fails without a server, and its toast
      // must cover no other picture.
      {"finance_contract_change",
       [inForce] {
         // The page is opened first because its state is reached through its logic; the values set
         // here then fill the fields that no reply will fill.
         auto* page = new ContractChangePage(inForce);
         TdDialogLayer::open(page, false);
         ContractChangeState& s = page->logic()->state();
         s.levelRateList = items({{"1", "1:2"}, {"2", "1:3"}, {"3", "1:4"}});
         s.ratioStr = QStringLiteral("1:4");
         s.warnLineStr = QStringLiteral("120%");
         s.closeLineStr = QStringLiteral("108%");
         page->logic()->update({ContractChangeLogic::kDialog});
       }},
  };
  // A negative answer means failure and must not reach the total; otherwise it is the number of
  // pictures to add.
  const int shot = shots::shootDialogs(root, out, language, dialogs);
  if (shot < 0) return -1;
  written += shot;

  // The signing dialog with both boxes ticked, once the toast has gone.
  shots::waitOutToasts(100, 3000);
  auto* sign = new FinanceAheadOverPage(7005);
  TdDialogLayer::open(sign, false);
  // Ticks the boxes through the logic instead of by simulated clicks.
  sign->logic()->getProtocolOne(true);
  sign->logic()->getProtocolTwo(true);
  settle();
  if (!save(&root, out, QStringLiteral("finance_ahead_over_ticked"), language)) return -1;
  ++written;
  // The dialog is closed before the router steps back from the page beneath it.
  overlay->closeDialogs(1);
  settle();
  root.router()->back();
  settle();
  return written;
}
