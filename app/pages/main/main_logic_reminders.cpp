// The two reminders the main shell shows when the main window opens: the
// financing-contract expiry (from the stock trading account's row) and the
// annual review of the client's details (from the user's row, only while the
// stock trading account is logged in).
#include <QPointer>
#include <memory>

#include "common/config/deployment_settings.h"
#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/main/widget/finance_remind_dialog_page.h"
#include "pages/main/widget/periodic_review_dialog.h"
#include "pages/main/widget/periodic_review_dialog2.h"
#include "platform/overlay.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "utils/database/db_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

constexpr qint64 kRemindExpiry = 1;
constexpr qint64 kReviewDue = 1;
constexpr qint64 kReviewRejected = 2;

using TdDialogLayer::toast;

// The review dialogs live on the overlay layer with its default settings (a
// click beside them closes them).
void showReviewDialog(QWidget* dialog) { TdDialogLayer::open(dialog, /*barrierDismissible=*/true); }

// "一键更新": the server confirms the details on file; on success the
// reminder closes and the user's row is reloaded with its new review state.
void oneClickUpdate(MainLogic& logic, const QPointer<QWidget>& dialog) {
  MineApi::oneClickUpdate(
      &logic,
      [&logic, dialog](const BaseResponse&) {
        if (dialog) TdDialogLayer::close(dialog);
        logic.getUserInfo();
        toast(translate(QStringLiteral("提交更新成功")));
      },
      [](const BaseResponse& reply) { toast(reply.msg); });
}

}  // namespace

void MainLogic::showExpiryReminder() {
  const std::optional<DBUserTradeAccount> account =
      DBManager::getInstance().getTradeAccount(DBUserTradeAccount::kStockAccountType);
  if (!account || account->expireRemind.value_or(0) != kRemindExpiry) return;
  // A flagged row without its date or its contract has nothing to say and
  // nothing that "不再提醒" could switch off: no reminder then.
  const QString expireDate = account->expireDate.value_or(QString()).trimmed();
  const qint64 applyId = account->applyId.value_or(0);
  if (expireDate.isEmpty() || applyId <= 0) return;
  FinanceRemindDialogPage::open(expireDate, applyId);
}

void MainLogic::checkAnnualState() {
  DBManager& db = DBManager::getInstance();
  if (!db.isStockLogin()) return;
  const std::optional<DBUser> user = db.getUser();
  const qint64 annualState = user ? user->annualState.value_or(0) : 0;
  if (annualState == kReviewDue) {
    // The callback needs the dialog it belongs to, which does not exist yet
    // when the callback is made.
    auto self = std::make_shared<QPointer<QWidget>>();
    // The reminder may outlive this controller (a logout replaces the main
    // window); its button then does nothing.
    QPointer<MainLogic> logic(this);
    auto* dialog = new PeriodicReviewDialog([logic, self] {
      if (logic) oneClickUpdate(*logic, *self);
    });
    *self = dialog;
    showReviewDialog(dialog);
  } else if (annualState == kReviewRejected) {
    // A rejection without a reason is still a rejection: the dialog shows
    // the notice with nothing after it.
    showReviewDialog(new PeriodicReviewDialog2(user->annualMark.value_or(QString())));
  }
}

QString MainLogic::annualReviewUrl() { return DeploymentSettings::current().annualReviewUrl; }

void MainLogic::openAnnualReviewPage() {
  // The page is a setting of the installation; without one there is nothing
  // to open. A browser that cannot be started is told by a toast, since the
  // reminder that asked is gone by then.
  const QString url = annualReviewUrl();
  if (!url.isEmpty()) AppTool::launchInWebViewOrVC(url);
}
