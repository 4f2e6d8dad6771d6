// Financing end to end against the sandbox with real clicks: the demo user
// signs in, applies on the "me" page's panel, and — as the house moves the
// contract through its statuses — sees it in force (the panel turns
// read-only), changes its ratio, sets its expiry way, applies for an early
// termination and signs the letter. Every request carries the body it
// should, the list reloads after each step, and a double press sends one
// request. Another client's contract id is refused by the server.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QUrlQuery>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "dialog/finance/finance_contract_change/contract_change_page.h"
#include "dialog/finance/finance_contract_change/my_port_change.h"
#include "dialog/finance/finance_expire_way/expire_radio_button.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/finance_apply/widget/my_pop_period_page.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "pages/mine/mine_finance_record/widget/finance_record_table.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_refresh_page.h"
#include "pages/mine/mine_page.h"
#include "platform/translations.h"
#include "utils/database/db_manager.h"
#include "widgets/button_switch_page.h"
#include "widgets/finance_apply_backups.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/td_icon_button.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

const QString kSave = QStringLiteral("FinanceAppAPI/userApplyRecord/saveRecord");
const QString kRecords = QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord");
const QString kChange = QStringLiteral("FinanceAppAPI/userApplyRecord/changeContractRate");
const QString kRenewal = QStringLiteral("FinanceAppAPI/userApplyRecord/renewalLevelRecord");
const QString kStop = QStringLiteral("FinanceAppAPI/userApplyRecord/stopLevelRecord");
const QString kSign = QStringLiteral("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord");
const QString kLetter = QStringLiteral("FinanceAppAPI/userApplyRecord/signLevelRecordDetail");
const QString kHisSign = QStringLiteral("FinanceAppAPI/userApplyRecord/queryHisSignRecord");
const QString kStopDetail = QStringLiteral("FinanceAppAPI/userApplyRecord/queryStopLevelDetail");
const QString kLastTradeDate = QStringLiteral("FinanceAppAPI/userApplyRecord/queryLastTradeDate");
const QString kConfigure = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
const QString kFrozenTip = QStringLiteral("当前状态不能操作此功能！");

// The application dialog's figure rows as read across the screen: each
// label with the value beside it, top to bottom.
QStringList rowsOf(FinanceOverApply* dialog) {
  QStringList rows;
  const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
  for (QLabel* value : dialog->values()) {
    const int middle = value->geometry().center().y();
    QString row;
    for (QLabel* label : labels) {
      if (label != value && label->x() < value->x() && label->geometry().top() <= middle &&
          label->geometry().bottom() >= middle)
        row = label->text();
    }
    rows << row + value->text();
  }
  return rows;
}

// The request body without the common envelope.
Json ownFields(Json body) {
  for (const char* key : {"marketNo", "versionNo", "token", "uid", "lang"}) body.erase(key);
  return body;
}

class FinanceSandboxTest : public main_testing::ShellSessionTest {
 protected:
  void TearDown() override {
    PopToastManager::instance().dissmiss();
    ShellSessionTest::TearDown();
  }

  // The demo user's contract ids, oldest first (seeded on first ask).
  std::vector<qint64> owned(qint64 userId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), QString::number(userId));
    const Json reply = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/accountcentre/owned"), query).json;
    std::vector<qint64> ids;
    for (const Json& id : reply["contracts"]) ids.push_back(id.get<qint64>());
    return ids;
  }
  void moveTo(qint64 id, const char* status) {
    ASSERT_TRUE(control("financing/status", Json{{"id", id}, {"status", status}}).value("ok", false));
  }
  void review() { ASSERT_TRUE(control("financing/review").value("ok", false)); }

  Json sent(const QString& path) {
    const std::optional<Json> last = lastRequest(path);
    return last ? ownFields(*last) : Json();
  }

  // Signs the demo user in as a person and opens the "me" page: a client of
  // organisation type -1, as the demo user is seeded, finds the financing
  // application dim.
  MinePage* openPersonalMine() { return openMine(0); }

  // Opens the financing records tab and waits for its first load.
  FinanceRecordPage* openRecords(MinePage* mine) {
    ButtonSwitchPage* strip = mine->tabStrip();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->itemRect(1).center());
    auto* page = mine->findChild<FinanceRecordPage*>();
    EXPECT_NE(page, nullptr);
    if (!page) return nullptr;
    EXPECT_TRUE(waitUntil([&] { return page->logic() && !page->logic()->state().modelList.isEmpty(); }, 15000));
    return page;
  }

  // Refreshes the list and waits until the first row has `status`.
  void reloadUntil(FinanceRecordPage* page, const char* status) {
    const int before = requestCount(kRecords);
    QTest::mouseClick(page->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
      const auto& list = page->logic()->state().modelList;
      return requestCount(kRecords) > before && !overlay_->isLoadingShown() && !list.isEmpty() &&
             list.first().statusVal == QLatin1String(status);
    }, 15000)) << status;
  }

  // Selects the first row and, for the date-bound statuses, waits for its
  // last trading date.
  void selectFirst(FinanceRecordPage* page) {
    FinanceRecordRows* rows = page->rows();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowRect(0).center());
    const QString status = page->logic()->state().selectedStatus;
    if (finance_record_rules::needsLastTradeDate(status)) {
      ASSERT_TRUE(waitUntil([&] { return !page->logic()->state().lastTradeDate.isEmpty(); }, 15000));
    }
  }

  template <class T>
  T* waitDialog() {
    T* dialog = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (dialog = qobject_cast<T*>(overlay_->topDialog())) != nullptr; }, 15000));
    return dialog;
  }

  // Clicks the row `index` of the pop-up list shown.
  template <class List>
  void pick(int index) {
    ASSERT_TRUE(waitUntil([] { return PopToastManager::instance().isShown(); }, 5000));
    auto* list = PopToastManager::instance().layer()->findChild<List*>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->count(), index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
  }

  // Two presses in a row, as fast as a client's double click; the second
  // lands only while the button is still there (a dialog may go at once).
  static void doubleClick(QWidget* button) {
    QPointer<QWidget> target(button);
    QTest::mouseClick(target, Qt::LeftButton);
    if (target && target->isVisible()) QTest::mouseClick(target, Qt::LeftButton);
  }
};

TEST_F(FinanceSandboxTest, ApplyChangeSetExpiryTerminateAndSign) {
  // The demo user's seeded contract in force ends, so the client may apply.
  const std::vector<qint64> seeded = owned(10001);
  ASSERT_EQ(seeded.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(moveTo(seeded[1], "expire"));

  MinePage* mine = openPersonalMine();
  ASSERT_NE(mine, nullptr);
  auto* panel = qobject_cast<FinanceApplyPage*>(mine->financePanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(waitUntil([&] { return panel->logic()->state().levelRateList.size() == 3; }, 15000));
  EXPECT_EQ(panel->account()->text(), QStringLiteral("证券  88000001"));
  EXPECT_EQ(panel->warnLine()->text(), QStringLiteral("--"));

  // Period "3个月" and ratio "1:2", whose lines show.
  QTest::mouseClick(panel->periodBox(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(pick<MyPopPeriodPage>(1));
  ASSERT_TRUE(waitUntil([&] { return panel->period()->text() == QStringLiteral("3个月"); }, 5000));
  QTest::mouseClick(panel->ratioBox(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(pick<MyPopRatioPage>(0));
  ASSERT_TRUE(waitUntil([&] { return panel->ratio()->text() == QStringLiteral("1:2"); }, 5000));
  EXPECT_EQ(panel->warnLine()->text(), QStringLiteral("130%"));
  EXPECT_EQ(panel->closeLine()->text(), QStringLiteral("115%"));
  EXPECT_FALSE(PopToastManager::instance().isShown());

  // A double press applies once.
  doubleClick(panel->applyButton());
  ASSERT_TRUE(toasted(QStringLiteral("融资申请已提交")));
  EXPECT_EQ(requestCount(kSave), 1);
  EXPECT_EQ(sent(kSave), (Json{{"businessType", "3"}, {"leverRate", "1"}, {"effectMonth", "3"},
                              {"accountNo", "88000001"}}));
  // After the answer the button takes presses again: a second press sends
  // a second application, which the house refuses while one is reviewed.
  ASSERT_TRUE(waitUntil([&] { return panel->applyButton()->isEnabled(); }, 5000)) << "the application went through";
  QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("已有生效中或审核中的融资合约")));
  EXPECT_EQ(requestCount(kSave), 2);
  EXPECT_TRUE(panel->applyButton()->isEnabled());

  // The list shows the application; the house approves it.
  FinanceRecordPage* list = openRecords(mine);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([&] { return list->logic()->state().modelList.first().statusVal == "applyCheck"; }, 15000));
  const qint64 id = list->logic()->state().modelList.first().id;
  EXPECT_EQ(list->getStatus(), finance_record_rules::HeadBar::Note);
  ASSERT_NO_FATAL_FAILURE(review());
  ASSERT_NO_FATAL_FAILURE(reloadUntil(list, "effect"));
  // The announcement of the contract in force turns the panel read-only.
  ASSERT_TRUE(waitUntil([&] { return panel->logic()->state().applyId == id; }, 15000));
  ASSERT_TRUE(waitUntil([&] { return !panel->logic()->state().modelList.isEmpty(); }, 15000));
  EXPECT_FALSE(panel->applyButton()->isVisible());
  EXPECT_FALSE(panel->note()->isVisible());
  EXPECT_EQ(panel->yearRate()->text(), QStringLiteral("6.80%"));
  QTest::mouseClick(panel->periodBox(), Qt::LeftButton);
  EXPECT_FALSE(PopToastManager::instance().isShown()) << "a read-only panel opens no picker";

  // Change the ratio to 1:3; the confirmation pressed twice sends once.
  ASSERT_NO_FATAL_FAILURE(selectFirst(list));
  ASSERT_EQ(list->getStatus(), finance_record_rules::HeadBar::Action);
  ASSERT_TRUE(list->barButton(1)->isEnabled());
  QTest::mouseClick(list->barButton(1), Qt::LeftButton);
  auto* change = waitDialog<ContractChangePage>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->currentRatio()->text(), QStringLiteral("1:2"));
  ASSERT_TRUE(waitUntil([&] { return change->logic()->state().levelRateList.size() == 3; }, 15000));
  QTest::mouseClick(change->ratioBox(), Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(pick<MyPortChange>(1));
  ASSERT_TRUE(waitUntil([&] { return change->ratioText()->text() == QStringLiteral("1:3"); }, 5000));
  EXPECT_EQ(change->warnLine()->text(), QStringLiteral("125%"));
  EXPECT_EQ(change->closeLine()->text(), QStringLiteral("110%"));
  QTest::mouseClick(change->submitButton(), Qt::LeftButton);
  auto* confirmation = waitDialog<FinanceApplyBackups>();
  ASSERT_NE(confirmation, nullptr);
  const int loadsBefore = requestCount(kRecords);
  doubleClick(confirmation->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("融资比例变更申请成功")));
  EXPECT_EQ(requestCount(kChange), 1);
  EXPECT_EQ(sent(kChange), (Json{{"rate", "1:3"}})) << "the body names no contract";
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  EXPECT_FALSE(platform::Get::isRegistered<ContractChangeLogic>());
  ASSERT_TRUE(waitUntil([&] {
    return requestCount(kRecords) > loadsBefore && list->logic()->state().modelList.first().statusVal == "changeCheck";
  }, 15000)) << "the list reloads by itself";
  EXPECT_EQ(list->getStatus(), finance_record_rules::HeadBar::Note) << "the load cleared the selection";
  ASSERT_NO_FATAL_FAILURE(review());
  ASSERT_NO_FATAL_FAILURE(reloadUntil(list, "effect"));
  EXPECT_EQ(list->logic()->state().modelList.first().leverRate, QStringLiteral("1:3"));
  // The panel follows the changed contract: no old ratio beside the new.
  ASSERT_TRUE(waitUntil([&] { return panel->ratio()->text() == QStringLiteral("1:3"); }, 15000))
      << panel->ratio()->text().toStdString();
  EXPECT_EQ(panel->yearRate()->text(), QStringLiteral("7.20%"));
  EXPECT_EQ(panel->warnLine()->text(), QStringLiteral("125%"));
  EXPECT_EQ(panel->closeLine()->text(), QStringLiteral("110%"));

  // The expiry way: the contract renews (way 1); end at expiry instead.
  ASSERT_NO_FATAL_FAILURE(selectFirst(list));
  ASSERT_TRUE(list->barButton(2)->isEnabled());
  QTest::mouseClick(list->barButton(2), Qt::LeftButton);
  auto* expiry = waitDialog<FinanceExpireWayPage>();
  ASSERT_NE(expiry, nullptr);
  EXPECT_TRUE(expiry->ways()->tile(1)->isChosen());
  QTest::mouseClick(expiry->ways()->tile(2), Qt::LeftButton);
  EXPECT_TRUE(expiry->ways()->tile(2)->isChosen());
  doubleClick(expiry->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("修改到期方式成功")));
  EXPECT_EQ(requestCount(kRenewal), 1);
  EXPECT_EQ(sent(kRenewal), (Json{{"id", id}, {"types", 2}}));
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  EXPECT_EQ(list->logic()->state().modelList.first().renewalTypeStr, QStringLiteral("到期终止"));

  // Early termination: the estimate, each figure in its own row with two
  // decimals and grouped digits, then one application for a double press.
  fault(kStopDetail, Json{{"code", "0"}, {"msg", "ok"},
                          {"data", {{"currentMoney", 1000000.5}, {"penaltyInterest", 1234.5}, {"drawTotal", 998766}}}});
  ASSERT_TRUE(list->barButton(0)->isEnabled());
  QTest::mouseClick(list->barButton(0), Qt::LeftButton);
  auto* apply = waitDialog<FinanceOverApply>();
  ASSERT_NE(apply, nullptr);
  EXPECT_EQ(rowsOf(apply), (QStringList{QStringLiteral("当前本金: 1,000,000.50"), QStringLiteral("罚息: 1,234.50"),
                                        QStringLiteral("可取资金: 998,766.00")}));
  doubleClick(apply->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("融资终止申请成功")));
  EXPECT_EQ(requestCount(kStop), 1);
  EXPECT_EQ(sent(kStop), Json::object());
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  ASSERT_TRUE(waitUntil([&] { return list->logic()->state().modelList.first().statusVal == "stopCheck"; }, 15000));

  // The house checks it; the client signs: the read box first.
  ASSERT_NO_FATAL_FAILURE(review());
  ASSERT_NO_FATAL_FAILURE(reloadUntil(list, "stopSign"));
  ASSERT_NO_FATAL_FAILURE(selectFirst(list));
  EXPECT_EQ(list->barButton(0)->text(), QStringLiteral("签署协议"));
  ASSERT_TRUE(list->barButton(0)->isEnabled());
  QTest::mouseClick(list->barButton(0), Qt::LeftButton);
  auto* sign = waitDialog<FinanceAheadOverPage>();
  ASSERT_NE(sign, nullptr);
  EXPECT_FALSE(sign->readBox()->isChecked());
  QTest::mouseClick(sign->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("请确认融资提前终止书")));
  EXPECT_EQ(requestCount(kSign), 0);

  // The letter opens over it and closes again, leaving the boxes as they were.
  QTest::mouseClick(sign->letterLink(), Qt::LeftButton);
  auto* letter = waitDialog<FinanceOverConfirm>();
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(sent(kLetter), (Json{{"applyId", id}}));
  EXPECT_TRUE(letter->paragraphs().first()->text().startsWith(QStringLiteral("尊敬的")));
  QTest::mouseClick(letter->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return overlay_->topDialog() == sign; }, 5000));
  EXPECT_FALSE(sign->readBox()->isChecked());

  QTest::mouseClick(sign->readBox(), Qt::LeftButton);
  QTest::mouseClick(sign->withdrawBox(), Qt::LeftButton);
  doubleClick(sign->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("已确认融资终止")));
  EXPECT_EQ(requestCount(kSign), 1);
  EXPECT_EQ(sent(kSign), (Json{{"applyId", id}, {"defaultDraw", 1}}));
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  EXPECT_TRUE(waitUntil([] { return !platform::Get::isRegistered<FinanceAheadOverLogic>(); }, 5000));
  ASSERT_TRUE(waitUntil([&] { return list->logic()->state().modelList.first().statusVal == "stop"; }, 15000));

  // The ended contract shows its signed letter.
  ASSERT_NO_FATAL_FAILURE(selectFirst(list));
  ASSERT_EQ(list->getStatus(), finance_record_rules::HeadBar::Letter);
  QTest::mouseClick(list->barButton(0), Qt::LeftButton);
  auto* signedLetter = waitDialog<FinanceOverConfirm>();
  ASSERT_NE(signedLetter, nullptr);
  EXPECT_EQ(sent(kHisSign), (Json{{"applyId", id}}));
}

TEST_F(FinanceSandboxTest, TheConfirmationLetterSaysItsFiguresInTheirOrderInBothLanguages) {
  const std::vector<qint64> seeded = owned(10001);
  ASSERT_EQ(seeded.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(moveTo(seeded[0], "stop"));
  ASSERT_NO_FATAL_FAILURE(moveTo(seeded[1], "stop"));
  MinePage* mine = openPersonalMine();
  ASSERT_NE(mine, nullptr);
  FinanceRecordPage* list = openRecords(mine);
  ASSERT_NE(list, nullptr);
  const Json letter{{"realName", "陈大文"}, {"stopDate", "2026-12-18"}, {"currentMoney", 1000000.5},
                    {"penaltyInterest", 0}, {"drawTotal", 987654.3}};

  const struct {
    const char* locale;
    QStringList paragraphs;
  } languages[] = {
      {"zh_CN",
       {QStringLiteral("尊敬的陈大文客户,"), QStringLiteral("    您好!"),
        QStringLiteral("    Harbor Crest有限公司（以下为“我司”）现收到您关于Harbor Crest证券产品（以下为“该产品”）的可选终止"
                       "通知 , 通知我司您决定提前终止该产品 , 其中指定的终止交易日为2026-12-18。"),
        QStringLiteral("    截止至终止交易日 , 您Harbor Crest证券账户HKD钱包当前本金为 1,000,000.50, 罚息金额为 0.00, "
                       "扣减罚息后可取资金为 987,654.30, 该笔可取资金将在提现操作后不晚于4个工作日（包括）向您指定的账户汇出。"),
        QStringLiteral("    请您确认以上信息, 谢谢。")}},
      {"en_US",
       {QStringLiteral("Dear customer 陈大文,"), QStringLiteral("    Hello!"),
        QStringLiteral("    Harbor Crest International Limited (hereinafter \"our company\") has received your optional "
                       "termination notice regarding the Harbor Crest Securities product (hereinafter \"the product\"), "
                       "informing us that you have decided to terminate the product in advance, with the designated "
                       "termination date being 2026-12-18."),
        QStringLiteral("    As of the trading termination date, the HKD wallet current principal of your Harbor Crest "
                       "Securities account is 1,000,000.50, the penalty interest amount is 0.00, and the withdrawable "
                       "funds after deducting the penalty interest are 987,654.30, and the withdrawable funds will be "
                       "withdrawn no later than 4 working days after the withdrawal operation Days (included) will be "
                       "remitted to your designated account."),
        QStringLiteral("    Please confirm the above information, thank you.")}},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.locale);
    platform::Translations::instance().setLocale(QString::fromLatin1(language.locale));
    ASSERT_NO_FATAL_FAILURE(reloadUntil(list, "stop"));
    ASSERT_NO_FATAL_FAILURE(selectFirst(list));
    ASSERT_EQ(list->getStatus(), finance_record_rules::HeadBar::Letter);
    fault(kHisSign, Json{{"code", "0"}, {"msg", "ok"}, {"data", letter}});
    QTest::mouseClick(list->barButton(0), Qt::LeftButton);
    auto* shown = waitDialog<FinanceOverConfirm>();
    ASSERT_NE(shown, nullptr);
    QStringList paragraphs;
    for (QLabel* paragraph : shown->paragraphs()) paragraphs << paragraph->text();
    EXPECT_EQ(paragraphs, language.paragraphs);
    QTest::mouseClick(shown->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  }
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

TEST_F(FinanceSandboxTest, AFrozenAccountGetsTheTipFromTheApplyButtonAndEveryContractAction) {
  // No contract in force: the panel takes applications.
  const std::vector<qint64> seeded = owned(10001);
  ASSERT_EQ(seeded.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(moveTo(seeded[1], "expire"));
  MinePage* mine = openPersonalMine();
  ASSERT_NE(mine, nullptr);
  auto* panel = qobject_cast<FinanceApplyPage*>(mine->financePanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->applyButton()->isVisible());

  // The house freezes the account; the overview's refresh reads it.
  ASSERT_TRUE(control("account/user", Json{{"state", 2}})["ok"].get<bool>());
  QTest::mouseClick(mine->accountPage()->header()->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([] {
    const std::optional<DBUser> user = DBManager::getInstance().getUser();
    return user && user->state == 2;
  }, 15000));

  // "申请": the guard speaks before the missing period would, and nothing goes.
  toasts_.clear();
  QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
  EXPECT_TRUE(toasted(kFrozenTip));
  EXPECT_FALSE(toasts_.contains(QStringLiteral("请选择有效周期")));
  EXPECT_EQ(requestCount(kSave), 0);
  EXPECT_TRUE(panel->applyButton()->isEnabled());

  // The contract in force again, its date far ahead: every action is on,
  // and each gives the tip and opens nothing.
  ASSERT_NO_FATAL_FAILURE(moveTo(seeded[1], "effect"));
  FinanceRecordPage* list = openRecords(mine);
  ASSERT_NE(list, nullptr);
  ASSERT_NO_FATAL_FAILURE(reloadUntil(list, "effect"));
  fault(kLastTradeDate, Json{{"code", "0"}, {"msg", "ok"}, {"data", "2099-12-31"}});
  ASSERT_NO_FATAL_FAILURE(selectFirst(list));
  for (int button = 0; button < 3; ++button) ASSERT_TRUE(list->barButton(button)->isEnabled()) << button;
  const int details = requestCount(kStopDetail);
  const int configurations = requestCount(kConfigure);
  for (int button = 0; button < 3; ++button) {
    SCOPED_TRACE(button);
    toasts_.clear();
    QTest::mouseClick(list->barButton(button), Qt::LeftButton);
    EXPECT_TRUE(toasted(kFrozenTip));
    EXPECT_EQ(overlay_->dialogCount(), 0);
  }
  EXPECT_EQ(requestCount(kStopDetail), details) << "no termination estimate asked for";
  EXPECT_EQ(requestCount(kConfigure), configurations) << "no ratio change opened";
}

TEST_F(FinanceSandboxTest, AnotherClientsContractIdIsRefused) {
  // A contract of another client, slipped into the list as one to sign.
  const std::vector<qint64> foreign = owned(10002);
  ASSERT_FALSE(foreign.empty());
  MinePage* mine = openPersonalMine();
  ASSERT_NE(mine, nullptr);
  FinanceRecordPage* list = openRecords(mine);
  ASSERT_NE(list, nullptr);
  // The contract in force makes the application panel ask for it on the
  // same path; the one-shot fault below is for the refresh, so that query
  // goes first.
  ASSERT_TRUE(waitUntil([&] { return requestCount(kRecords) >= 2; }, 15000));
  Json record = list->logic()->state().modelList.first().toJson();
  record["id"] = foreign.back();
  record["statusVal"] = "stopSign";
  record["status"] = "待签署";
  fault(kRecords, Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array({record})}});
  QTest::mouseClick(list->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return list->logic()->state().modelList.first().id == foreign.back(); }, 15000));

  // Its last trading date is refused: the date-bound button stays off.
  FinanceRecordRows* rows = list->rows();
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->rowRect(0).center());
  ASSERT_TRUE(toasted(QStringLiteral("融资记录不存在")));
  EXPECT_FALSE(list->barButton(2)->isEnabled());

  // Signing it is refused too, and the dialog stays open with its boxes.
  ASSERT_TRUE(list->barButton(0)->isEnabled());
  QTest::mouseClick(list->barButton(0), Qt::LeftButton);
  auto* sign = waitDialog<FinanceAheadOverPage>();
  ASSERT_NE(sign, nullptr);
  toasts_.clear();
  QTest::mouseClick(sign->readBox(), Qt::LeftButton);
  QTest::mouseClick(sign->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(toasted(QStringLiteral("融资记录不存在")));
  EXPECT_EQ(sent(kSign)["applyId"], foreign.back());
  EXPECT_EQ(overlay_->topDialog(), sign);
  EXPECT_TRUE(sign->readBox()->isChecked());
  EXPECT_TRUE(sign->confirmButton()->isEnabled()) << "a refusal lets the client try again";
}

}  // namespace
