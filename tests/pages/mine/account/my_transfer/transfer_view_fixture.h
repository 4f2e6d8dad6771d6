// The internal-transfer dialog offscreen in a window over the sandbox, with
// the demo user signed in and the stock account logged in, driven by clicks
// and keys. Replies the tests need exactly (the accounts, the figures) are
// the sandbox's forced replies; every toast asked for is recorded.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "pages/main/demo_login_rows.h"
#include "pages/mine/account/my_transfer/my_transfer_logic.h"
#include "pages/mine/account/my_transfer/my_transfer_page.h"
#include "pages/mine/account/my_transfer/my_transfer_pop_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "support/recording_toaster.h"
#include "support/sandbox_api_fixture.h"
#include "utils/database/db_manager.h"
#include "utils/translation/messages.h"
#include "widgets/choose_box_page.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/you_button_page.h"

namespace transfer_testing {

using sandbox_test::Json;
using testing_support::waitUntil;

inline const QString kInterestPath = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
inline const QString kListPath = QStringLiteral("FinanceAppAPI/organ/queryOrganList");
inline const QString kTransferPath = QStringLiteral("FinanceAppAPI/organ/innerTransefer");

using testing_support::RecordingToaster;

// `count` accounts "ORG-<i>  Account <i>" with ids 501, 502, ...
inline Json accounts(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i)
    list.push_back({{"id", 500 + i},
                    {"organCode", "ORG-" + std::to_string(i)},
                    {"name", "Account " + std::to_string(i)},
                    {"money", 1000.0 * i}});
  return list;
}

inline Json record(double currentCash, double interest) {
  return {{"currentCash", currentCash},
          {"interest", interest},
          {"withDrawcash", 0},
          {"remainderCash", currentCash},
          {"levleRecordId", 0}};
}

inline Json ok(Json data) { return {{"code", "0"}, {"msg", "success"}, {"data", std::move(data)}}; }

// Clicks and keys of a client on an open transfer dialog.

// Opens the picker of a row with a click on its box.
inline MyTransferPopPage* openPicker(MyTransferPage* page, bool isOut) {
  MyAlertButtonPage* row = isOut ? page->sourceRow() : page->targetRow();
  QTest::mouseClick(row->box(), Qt::LeftButton);
  QWidget* layer = PopToastManager::instance().layer();
  return layer ? layer->findChild<MyTransferPopPage*>() : nullptr;
}

// Picks the `index`th account in a row's picker.
inline void pick(MyTransferPage* page, bool isOut, int index) {
  MyTransferState& state = page->logic()->state();
  MyTransferPopPage* pop = openPicker(page, isOut);
  ASSERT_NE(pop, nullptr);
  QListView* list = pop->list();
  const QModelIndex at = list->model()->index(index, 0);
  ASSERT_TRUE(at.isValid());
  list->scrollTo(at);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
  // The pick reaches the controller a turn later, which closes the list.
  ASSERT_TRUE(waitUntil([&] { return !PopToastManager::instance().isShown(); }, 5000));
  EXPECT_EQ(isOut ? state.sourceId : state.targetId, state.transferList.at(index)->id);
}

inline void chooseCurrency(MyTransferPage* page, int value) {
  QTest::mouseClick(page->currencyTile(value), Qt::LeftButton);
}

// Replaces the amount with `text`, typed key by key.
inline void typeAmount(MyTransferPage* page, const QString& text) {
  QLineEdit* input = page->amountField()->input();
  QTest::mouseClick(input, Qt::LeftButton);
  QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClicks(input, text);
}

class TransferViewTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    DBManager::reopenForTests();
    ASSERT_NO_FATAL_FAILURE(main_testing::storeDemoLoginRows(token_.toStdString(), true, 1));
    ASSERT_TRUE(DBManager::getInstance().isStockLogin());
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new RecordingToaster(&toasts_)));
    window_.resize(900, 700);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void TearDown() override {
    PopToastManager::instance().dissmiss();
    if (page_) TdDialogLayer::close(page_);
    platform::Get::remove<platform::Toaster>();
    SignedInSandboxTest::TearDown();
  }

  // Opens the dialog; the institution's list is `list` (the sandbox's own
  // when null). Waits until it arrived.
  void open(const Json& list = nullptr) {
    if (!list.is_null()) {
      ASSERT_NO_FATAL_FAILURE(fault(kListPath, ok(list)));
    }
    page_ = new MyTransferPage;
    ASSERT_TRUE(TdDialogLayer::open(page_, false));
    const qsizetype expected = list.is_null() ? 3 : qsizetype(list.size());
    if (expected > 0) {
      ASSERT_TRUE(waitUntil([&] { return logic()->state().transferList.size() == expected; }, 10000));
    } else {
      // Nothing shows an empty answer: wait until the sandbox has had the
      // request and its answer had time to come back.
      ASSERT_TRUE(waitUntil([&] { return !lastRequest(kListPath)["json"].is_null(); }, 10000));
      QTest::qWait(200);
    }
  }

  MyTransferLogic* logic() const { return page_->logic(); }
  MyTransferState& state() const { return page_->logic()->state(); }

  MyTransferPopPage* openPicker(bool isOut) { return transfer_testing::openPicker(page_, isOut); }
  void pick(bool isOut, int index) { transfer_testing::pick(page_, isOut, index); }
  void chooseCurrency(int value) { transfer_testing::chooseCurrency(page_, value); }
  void typeAmount(const QString& text) { transfer_testing::typeAmount(page_, text); }
  QLineEdit* amountInput() const { return page_->amountField()->input(); }

  // Presses "提交" and answers the toast it asked for ("" for none).
  QString submit() {
    toasts_.clear();
    QTest::mouseClick(page_->submitButton(), Qt::LeftButton);
    return toasts_.isEmpty() ? QString() : toasts_.last();
  }

  bool toasted(const QString& text, int ms = 10000) {
    return waitUntil([&] { return toasts_.contains(text); }, ms);
  }

  QString reference() const { return page_->referenceAmount()->text(); }

  QPointer<MyTransferPage> page_;
  QStringList toasts_;
};

}  // namespace transfer_testing
