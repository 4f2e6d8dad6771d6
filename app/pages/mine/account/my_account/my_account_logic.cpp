/*
 * Maps each action of the account overview to a dialog, a page or a call on the main controller.
 * The four money actions pass through guarded(), the statement goes straight to openDialog(), and
 * the rate and description pages are created here and handed to the dialog layer.
 */
#include "pages/mine/account/my_account/my_account_logic.h"

#include "common/config/deployment_settings.h"
#include "common/tool/app_tool.h"
#include "dialog/mine/mine_fund/fund_page.h"
#include "dialog/mine/mine_today_rate/today_rate_page.h"
#include "pages/main/main_logic.h"
#include "widgets/td_dialog_layer.h"

MyAccountLogic::MyAccountLogic(MainLogic& main) : main_(&main), state_{&main.state()} {}

MainLogic* MyAccountLogic::main() const { return main_; }

void MyAccountLogic::openDialog(const QString& name) { TdDialogLayer::openRegistered(name, false); }

void MyAccountLogic::guarded(const QString& name) {
  // The name is copied into the callback, which therefore does not depend on the caller's string.
  AppTool::runUnlessFrozen(this, [name] { openDialog(name); });
}

void MyAccountLogic::deposit() { guarded(kDepositDialog); }
void MyAccountLogic::cash() { guarded(kWithdrawalDialog); }
void MyAccountLogic::hh() { guarded(kExchangeDialog); }
void MyAccountLogic::transfer() { guarded(kTransferDialog); }
void MyAccountLogic::statement() { openDialog(kStatementDialog); }

void MyAccountLogic::todayRate() {
  // Only its close icon and its button close it: a tap beside it only takes
  // the keyboard focus away.
  TdDialogLayer::open(new TodayRatePage, false);
}

void MyAccountLogic::assetDesc() { TdDialogLayer::open(new FundPage, true); }

void MyAccountLogic::annualReview() { MainLogic::openAnnualReviewPage(); }

void MyAccountLogic::openAccount() {
  const QString url = DeploymentSettings::current().accountOpeningUrl;
  if (!url.isEmpty()) AppTool::launchInWebViewOrVC(url);
}

void MyAccountLogic::refresh() {
  // main_ clears itself when the main controller is destroyed; a refresh then does nothing.
  if (main_) main_->unitAssetRefresh();
}
