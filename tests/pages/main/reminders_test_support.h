// The main shell's start-up reminders under test: a fresh preference store,
// database and documents folder, a window with the overlay layer, a main
// shell controller over empty start-up caches, deployment settings naming an
// annual-review page, and a URL launcher that records instead of opening.
//
// RemindersTest writes the local rows directly; RemindersSandboxTest fills
// them through the real login calls against a sandbox on free ports.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QUrlQuery>
#include <memory>
#include <optional>

#include "common/config/deployment_settings.h"
#include "demo_login_rows.h"
#include "pages/main/main_logic.h"
#include "pages/main/widget/finance_remind_dialog_logic.h"
#include "pages/main/widget/finance_remind_dialog_page.h"
#include "pages/main/widget/periodic_review_dialog.h"
#include "pages/main/widget/periodic_review_dialog2.h"
#include "pages/splash/splash_state.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/translations.h"
#include "platform/url_launcher.h"
#include "services/api/login_api.h"
#include "services/bean/req_account_login.h"
#include "services/bean/req_email_login.h"
#include "services/bean/resp_email_login.h"
#include "support/demo_account.h"
#include "support/sandbox_http.h"
#include "support/sandbox_process.h"
#include "support/test_helpers.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/db_manager.h"
#include "utils/shared_prefs/prefs_test_support.h"
#include "utils/translation/messages.h"

namespace reminders_testing {

using sandbox_test::Json;

inline const QString kReviewPage = QStringLiteral("https://review.harbor-crest.test/annual?from=terminal");

// The local rows the reminders read. Unset optionals are absent columns.
struct Rows {
  bool stockAccount = true;  // a trading-account row of type 3 exists
  qint64 status = 1;         // its status: 1 logged in, 2 opened
  std::optional<qint64> expireRemind = std::nullopt;
  std::optional<QString> expireDate = std::nullopt;
  std::optional<qint64> applyId = std::nullopt;
  std::optional<qint64> annualState = std::nullopt;
  std::optional<QString> annualMark = std::nullopt;
};

class RemindersTest : public prefs_testing::PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    DBManager::reopenForTests();
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    setReviewPage(kReviewPage);
    putLauncher();
    window_.resize(1000, 700);
    overlay_ = new platform::Overlay(&window_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    logic_ = std::make_unique<MainLogic>(splash_);
  }

  void TearDown() override {
    overlay_->closeDialogs(overlay_->dialogCount());
    settle();
    logic_.reset();
    platform::Get::reset();
    DeploymentSettings::setFilePathForTests({});
    DBManager::reopenForTests();
    PrefsTest::TearDown();
  }

  // A launcher that records in place of the system's browser.
  void putLauncher() {
    struct Recorder : platform::UrlLauncher {
      RemindersTest* test;
      explicit Recorder(RemindersTest* t) : test(t) {}
      bool launch(const QUrl& url) override {
        test->opened_.append(url);
        return test->launcherWorks_;
      }
    };
    platform::Get::put<platform::UrlLauncher>(std::unique_ptr<platform::UrlLauncher>(new Recorder(this)));
  }

  // Deployment settings whose annual-review page is `url` (none when empty).
  void setReviewPage(const QString& url) {
    const QString path = roots_.root() + QStringLiteral("/deployment.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        "[configuration]\nproduction=http://127.0.0.1:9/\n[aes]\n"
        "key=A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6\niv=Q1w2E3r4T5y6U7i8\n");
    if (!url.isEmpty()) file.write("[web]\nannual_review=" + url.toUtf8() + "\n");
    file.close();
    DeploymentSettings::setFilePathForTests(path);
  }

  // Writes the signed-in user's rows as a login would have left them.
  void store(const Rows& rows) {
    ASSERT_NO_FATAL_FAILURE(
        main_testing::storeDemoLoginRows("tok-reminders", rows.stockAccount, static_cast<int>(rows.status)));
    DBManager& db = DBManager::getInstance();
    std::optional<DBUser> user = db.getUser();
    ASSERT_TRUE(user.has_value());
    user->annualState = rows.annualState;
    user->annualMark = rows.annualMark;
    ASSERT_EQ(db.saveUserByDBUser(*user), 1);
    if (!rows.stockAccount) return;
    std::optional<DBUserTradeAccount> account = db.getTradeAccount(DBUserTradeAccount::kStockAccountType);
    ASSERT_TRUE(account.has_value());
    account->expireRemind = rows.expireRemind;
    account->expireDate = rows.expireDate;
    account->applyId = rows.applyId;
    ASSERT_EQ(db.saveTradeAccount(*account), 1);
  }

  // What the controller's start-up does for the reminders.
  void showReminders() {
    logic_->showExpiryReminder();
    logic_->checkAnnualState();
    settle();
  }

  template <class Dialog>
  Dialog* shown() const {
    const QList<Dialog*> all = window_.findChildren<Dialog*>();
    for (Dialog* dialog : all)
      if (dialog->isVisible()) return dialog;
    return nullptr;
  }
  template <class Dialog>
  int shownCount() const {
    int count = 0;
    for (Dialog* dialog : window_.findChildren<Dialog*>()) count += dialog->isVisible() ? 1 : 0;
    return count;
  }

  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
  }
  // A click on the dimmed barrier, in the window's top-left corner.
  void clickBeside() {
    QWidget* target = window_.childAt(5, 5);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window_, QPoint(5, 5)));
    settle();
  }
  QString toast() const { return overlay_->currentToast(); }

  testing_support::TempRoots& roots() { return roots_; }

  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
  SplashState splash_;
  std::unique_ptr<MainLogic> logic_;
  QList<QUrl> opened_;
  bool launcherWorks_ = true;
};

// The same against a sandbox: the rows come from the real login replies.
class RemindersSandboxTest : public RemindersTest {
 protected:
  static inline const QString kNoRemind = QStringLiteral("FinanceAppAPI/userApplyRecord/levelRecordNotRemind");
  static inline const QString kOneClickUpdate = QStringLiteral("Customer/user/oneClickUpdate");
  static inline const QString kUserInfo = QStringLiteral("FinanceAppAPI/user/queryLoginTradeAccount");

  void SetUp() override {
    RemindersTest::SetUp();
    ASSERT_TRUE(sandbox_.start({.instruments = 600})) << sandbox_.error().toStdString();
    ServerEndpoints::current().businessApiBaseUrl = sandbox_.businessUrl().toString();
  }
  void TearDown() override {
    ServerEndpoints::current().businessApiBaseUrl.clear();
    RemindersTest::TearDown();
  }

  QUrl base() const { return sandbox_.businessUrl(); }

  // What the sandbox's next login replies report (see its README).
  void setReminders(const Json& body) {
    const auto reply = http_.postRaw(base(), QStringLiteral("__sandbox/account/reminders"), body);
    ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
  }
  // The demo user's financing contracts, oldest first.
  std::vector<qint64> contracts() { return sandbox_test::demoContracts(http_, base()); }
  void fault(const QString& path, Json fault) {
    fault["path"] = path.toStdString();
    ASSERT_TRUE(sandbox_test::setFault(http_, base(), fault));
  }
  std::optional<Json> lastRequest(const QString& path) { return sandbox_test::lastRequestJson(http_, base(), path); }
  // How often the sandbox has answered `path` so far (its request log).
  int requestsTo(const QString& path) const {
    const QByteArray needle = " /" + path.toUtf8() + " -> ";
    return int(sandbox_.log().count(needle));
  }

  // The demo user signs in by password and logs the trading account in, and
  // the replies are kept as the login screen keeps them.
  void signIn() {
    QObject context;
    bool done = false;
    QString failure;
    LoginApi::userEmailLogin(
        &context, ReqEmailLogin::byPassword(testing_support::demo_text::kDemoEmail, testing_support::demo_text::kDemoPassword),
        [&](const RespEmailLogin& reply) {
          DBManager::getInstance().saveUser(reply);
          done = true;
        },
        [&](const BaseResponse& reply) {
          failure = reply.msg;
          done = true;
        });
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 30000));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    done = false;
    LoginApi::userAccountLogin(
        &context, ReqAccountLogin::withPassword(testing_support::demo_text::kDemoAccount,
                                              testing_support::demo_text::kDemoTradePassword),
        [&](const RespAccountLogin& reply) {
          DBManager& db = DBManager::getInstance();
          if (auto account = db.getTradeAccount(DBUserTradeAccount::kStockAccountType)) {
            account->status = DBUserTradeAccount::kStatusLoggedIn;
            account->statusStr = QStringLiteral("已登录");
            account->accountCate = reply.data.accountCate;
            account->followNo = reply.data.followNo;
            account->applyId = reply.data.applyId;
            account->expireDate = reply.data.expireDate;
            account->expireRemind = reply.data.expireRemind;
            db.saveTradeAccount(*account);
          }
          done = true;
        },
        [&](const BaseResponse& reply) {
          failure = reply.msg;
          done = true;
        });
    ASSERT_TRUE(testing_support::waitUntil([&] { return done; }, 30000));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_TRUE(testing_support::waitUntil([this] { return !overlay_->isLoadingShown(); }, 30000));
    settle();
  }

  // Every call here shows the loading indicator until its callbacks have run.
  bool answered() {
    const bool ok = testing_support::waitUntil([this] { return !overlay_->isLoadingShown(); }, 30000);
    settle();
    return ok;
  }

  testing_support::SandboxProcess sandbox_{HCWT_SANDBOX_EXE};
  sandbox_test::SandboxHttp http_;
};

}  // namespace reminders_testing
