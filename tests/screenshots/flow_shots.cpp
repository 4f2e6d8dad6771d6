/*
 * Takes the capital-flow pictures by putting made-up records straight into the live page's state
 * and redrawing it, since no server answers. Each picture follows one path: change the state, call
 * update(), let the window settle, then save and count. The main window's "me" tab is opened
 * first, because the page, its logic and its state are looked up inside it. Pop-ups and dialogs
 * are closed again before the next picture so that none shows through. A full pass writes seven
 * pictures, and the first failed save ends it with -1.
 */
#include "screenshots/flow_shots.h"

#include <QPushButton>

#include "dialog/mine/mine_statement/mine_statement_logic.h"
#include "dialog/mine/mine_statement/mine_statement_page.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/mine/mine_capital_flow/capital_flow_page.h"
#include "pages/mine/mine_capital_flow/flow_cells.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "screenshots/shot_support.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

// Builds one record with the fields all three layouts share; the callers add the rest. The status
// code is derived from the wording, so a new wording needs a branch here or it counts as waiting,
// as "审核中" and "处理中" do.
FundDetailsInfo entry(const char* currency, const char* money, const char* status, const char* type, int day) {
  FundDetailsInfo r;
  r.currency = QString::fromLatin1(currency);
  r.money = QString::fromLatin1(money);
  r.statusStr = QString::fromUtf8(status);
  // The code that colours the status, as the house sends it beside the wording.
  const QString wording = *r.statusStr;
  r.status = wording == QStringLiteral("成功")                                         ? flow_cells::kDone
             : wording == QStringLiteral("入账中")                                     ? flow_cells::kCrediting
             : wording == QStringLiteral("失败") || wording == QStringLiteral("拒绝") ? flow_cells::kFailed
                                                                                       : flow_cells::kWaiting;
  r.typestr = QString::fromUtf8(type);
  // The day is padded to two digits, so day 9 gives "2026-12-09 10:15:00".
  r.createDate = QStringLiteral("2026-12-%1 10:15:00").arg(day, 2, 10, QLatin1Char('0'));
  r.tradeTime = r.createDate;
  r.checkdate = QStringLiteral("2026-12-%1 11:20:00").arg(day, 2, 10, QLatin1Char('0'));
  return r;
}

QList<FundDetailsInfo> deposits() {
  QList<FundDetailsInfo> list;
  FundDetailsInfo a = entry("HKD", "150000", "入账中", "银行转账入金", 12);
  a.targetCurrency = QStringLiteral("HKD");
  a.targetMoney = QStringLiteral("150000");
  // This deposit is still being credited, so the check time entry() filled in is taken out again.
  a.checkdate = QString();
  FundDetailsInfo b = entry("CNH", "80000.5", "成功", "银行转账入金", 9);
  b.targetCurrency = QStringLiteral("CNH");
  b.targetMoney = QStringLiteral("80000.5");
  FundDetailsInfo c = entry("HKD", "20000", "拒绝", "银行转账入金", 3);
  list << a << b << c;
  return list;
}

QList<FundDetailsInfo> exchanges() {
  QList<FundDetailsInfo> list;
  FundDetailsInfo a = entry("HKD", "50000", "审核中", "港币兑换人民币", 11);
  a.targetCurrency = QStringLiteral("CNH");
  a.targetMoney = QStringLiteral("45635");
  // A long remark, to show how the column copes with more text than a few words.
  a.mark = QStringLiteral("月末换汇，用于内地账户的日常开支与还款");
  FundDetailsInfo b = entry("CNH", "10000", "成功", "人民币兑换港币", 4);
  b.targetCurrency = QStringLiteral("HKD");
  b.targetMoney = QStringLiteral("10956.4");
  list << a << b;
  return list;
}

QList<FundDetailsInfo> results() {
  QList<FundDetailsInfo> list;
  // A gain, a loss, zero, no figure yet and a larger gain. The empty one at index 3 goes with the
  // "处理中" status below, so it reads as a result not known yet.
  const char* figures[] = {"12.5", "-3", "0", "", "86420.55"};
  for (int i = 0; i < 5; ++i) {
    FundDetailsInfo r = entry("HKD", figures[i], i == 3 ? "处理中" : "成功", "卖出盈亏", 14 - i);
    r.stockName = QStringLiteral("澜汀科技");
    r.stockCode = QStringLiteral("0%1").arg(1200 + i);
    list << r;
  }
  return list;
}

}  // namespace

int renderFlowShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  MainPage* main = shots::openMainTab(root, MainState::kMinePage);
  if (!main) return -1;
  // Set before the pictures because the drop-down below is the one an institution user gets; it is
  // put back to 0 at the end, as the main state is shared with other pictures.
  main->logic().state().organUserType = 1;
  // No server answers here: the first query's toast goes by first.
  shots::waitOutToasts(100, 3000);
  auto* page = main->findChild<CapitalFlowPage*>();
  if (!page || !page->logic()) return -1;
  CapitalFlowLogic& logic = *page->logic();
  CapitalFlowState& state = logic.state();

  // The label goes into both label fields, so the chosen kind and the listed kind agree. The
  // version goes up together with the new list, before update() redraws the page.
  const auto shoot = [&](const char* label, QList<FundDetailsInfo> records, const char* name) {
    state.typeLabel = state.listLabel = QString::fromUtf8(label);
    state.modelList = std::move(records);
    ++state.listVersion;
    logic.update();
    settle();
    if (!save(&root, out, QString::fromLatin1(name), language)) return false;
    ++written;
    return true;
  };
  if (!shoot("入金记录", deposits(), "flow_deposit")) return -1;
  if (!shoot("换汇记录", exchanges(), "flow_exchange")) return -1;
  if (!shoot("盈亏记录", results(), "flow_profit_loss")) return -1;

  // The drop-down of an institution user, scrolled to its end.
  logic.showFlowRecord(page->kindButton());
  settle();
  if (!save(&root, out, QStringLiteral("flow_kinds"), language)) return -1;
  ++written;
  // The pop-up is dismissed from outside the page, so the page's own dropDown flag is cleared by
  // hand; otherwise the state would still say the list is open.
  PopToastManager::instance().dissmiss();
  state.dropDown = false;
  logic.update();

  page->showDataRangeDialog();
  settle();
  if (!save(&root, out, QStringLiteral("flow_date_picker"), language)) return -1;
  ++written;
  overlay->closeDialogs(1);
  settle();

  // The statements, with the rows a reply would bring.
  TdDialogLayer::open(new MineStatementPage, false);
  shots::waitOutToasts(100, 3000);
  if (auto* statements = platform::Get::tryFind<MineStatementLogic>()) {
    QList<RespStatement> rows;
    // The days leave out 12-13 and 5-6 December 2026, which are weekends.
    for (int day : {15, 14, 11, 10, 9, 8, 7, 4}) {
      RespStatement s;
      s.date = QStringLiteral("2026-12-%1").arg(day, 2, 10, QLatin1Char('0'));
      rows << s;
    }
    statements->state().modelList = rows;
    statements->update();
  }
  settle();
  if (!save(&root, out, QStringLiteral("statement_dialog"), language)) return -1;
  ++written;
  // The picker opens above the statement dialog, so closeDialogs(1) takes the picker alone and the
  // statement page is then closed through its own logic. If the top dialog is of another type,
  // this picture is left out and the count is one lower.
  if (auto* statements = qobject_cast<MineStatementPage*>(overlay->topDialog())) {
    statements->showDataRangeDialog();
    settle();
    if (!save(&root, out, QStringLiteral("statement_date_picker"), language)) return -1;
    ++written;
    overlay->closeDialogs(1);
    if (statements->logic()) statements->logic()->closePage(statements);
  }
  settle();
  main->logic().state().organUserType = 0;
  root.router()->back();
  settle();
  return written;
}
