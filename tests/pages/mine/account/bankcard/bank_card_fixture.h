// The bank-card tab and its dialogs offscreen in a window over the sandbox,
// with the demo user signed in and the local user rows written as a login
// leaves them (organisation type, e-mail and the stock account as each test
// needs), the start-up's bank and country lists loaded from the sandbox, and
// every toast recorded. Clicks and keys go where a client's would.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QUrlQuery>
#include <optional>

#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_organ_page.h"
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/alone_verf/email_verf/email_vef_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_page.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_send_code_page.h"
#include "pages/mine/account/bankcard/dailog/pop_widget/my_pop_list_page.h"
#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_page.h"
#include "pages/mine/account/bankcard/widget/my_card_list_page.h"
#include "pages/mine/account/bankcard/widget/my_card_operate_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "services/api/load_init_api.h"
#include "services/bean/resp_email_login.h"
#include "support/demo_account.h"
#include "support/recording_toaster.h"
#include "support/sandbox_api_fixture.h"
#include "utils/database/db_manager.h"
#include "utils/translation/messages.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_icon_button.h"
#include "widgets/you_button_page.h"

namespace bank_card_testing {

using sandbox_test::Json;
using testing_support::waitUntil;

inline const QString kListPath = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
inline const QString kAreaPath = QStringLiteral("Customer/user/queryAreaList");
inline const QString kSendPath = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");
inline const QString kSavePath = QStringLiteral("FinanceAppAPI/user/saveUserBank");
inline const QString kSaveOrganPath = QStringLiteral("FinanceAppAPI/user/saveOrganBank");
inline const QString kRemovePath = QStringLiteral("FinanceAppAPI/user/unbundUserBank");
inline constexpr qint64 kOtherUser = 10002;

using testing_support::RecordingToaster;

// The splash of a start-up that has run: only its lists are used.
class ReadySplash : public SplashLogic {
 public:
  void onInit() override {}
};

// The local user row as a login leaves it; `drop` names keys the row lacks.
struct UserRow {
  int organUserType = 0;
  int state = 1;
  bool stockAccount = true;
  QStringList drop;
};

inline UserRow organRow(int organUserType) {
  UserRow row;
  row.organUserType = organUserType;
  return row;
}
inline UserRow frozenRow() {
  UserRow row;
  row.state = 2;
  return row;
}
inline UserRow rowWithoutStockAccount() {
  UserRow row;
  row.stockAccount = false;
  return row;
}
inline UserRow rowWithout(QStringList keys) {
  UserRow row;
  row.drop = std::move(keys);
  return row;
}

inline Json ok(Json data) { return {{"code", "0"}, {"msg", "success"}, {"data", std::move(data)}}; }

// A personal card of the list as the server lists it.
inline Json card(int id, const std::string& number, const std::string& bank = "澜汀银行",
                 const std::string& code = "LTB") {
  return {{"cardNo", number},  {"cardNoEdit", number}, {"bankName", bank}, {"cardType", "储蓄卡"},
          {"logo", ""},        {"backImg", ""},        {"id", id},         {"bankCode", code},
          {"province", "44"},  {"country", "86"},      {"city", "4403"},   {"branchName", "福田支行"},
          {"bankUser", ""},    {"bankAccount", ""},    {"swiftCode", ""},  {"pathCode", ""},
          {"bankAddress", ""}};
}

inline Json cards(int count) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) list.push_back(card(7000 + i, "62170000000000" + std::to_string(i)));
  return list;
}

// The keys of a JSON object in their order, with the kind of each value.
inline std::string shape(const Json& body) { return api_testing::shapeOf(body); }

class BankCardTest : public api_testing::SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    DBManager::reopenForTests();
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new RecordingToaster(&toasts_)));
    splash_ = &platform::Get::put<SplashLogic>(std::unique_ptr<SplashLogic>(new ReadySplash));
    bool loaded = false;
    LoadInitApi::getLoadConfigInfo(&context_, [&](const nlohmann::ordered_json& lists) {
      auto config = LoadInitConfig::fromJson(lists);
      if (config) splash_->state().loadInitConfig = config.value();
      loaded = true;
    });
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 10000));
    ASSERT_TRUE(splash_->state().loadInitConfig.has_value());
    window_.resize(1000, 700);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void TearDown() override {
    PopToastManager::instance().dissmiss();
    while (overlay_ && overlay_->dialogCount() > 0) TdDialogLayer::close(overlay_->topDialog());
    delete tab_;
    platform::Get::remove<MyBankCardLogic>();
    platform::Get::remove<SplashLogic>();
    platform::Get::remove<platform::Toaster>();
    SignedInSandboxTest::TearDown();
  }

  // Stores the local row; the house knows the user as of the same
  // organisation type, so it keeps the kind of card the row's type keeps.
  void storeUser(const UserRow& row = {}) {
    ASSERT_EQ(http_.postRaw(base(), QStringLiteral("__sandbox/account/user"), Json{{"organUserType", row.organUserType}})
                  .json.value("ok", false),
              true);
    Json list = Json::array();
    if (row.stockAccount)
      list.push_back({{"accountNo", testing_support::kDemoAccount},
                      {"accountType", "3"},
                      {"statusStr", "已登录"},
                      {"status", "1"}});
    Json data = {{"list", list},
                 {"token", token_.toStdString()},
                 {"realName", "演示用户"},
                 {"userId", testing_support::kDemoUserId},
                 {"mailNo", "de***@harbor-crest.test"},
                 {"mail", testing_support::kDemoEmail},
                 {"mobile", "13900001234"},
                 {"male", "1"},
                 {"organUserType", row.organUserType},
                 {"state", row.state}};
    const auto reply = RespEmailLogin::fromJson(Json{{"code", "0"}, {"msg", "ok"}, {"data", data}});
    ASSERT_TRUE(static_cast<bool>(reply));
    ASSERT_GT(DBManager::getInstance().saveUser(reply.value()).value_or(0), 0);
    // A row that lacks values (an older client's row, a partial reply).
    for (const QString& column : row.drop) {
      QSqlQuery query(DBManager::getInstance().database());
      ASSERT_TRUE(query.exec(QStringLiteral("UPDATE User SET %1 = NULL").arg(column)));
    }
  }

  // Builds the tab (its controller starts) and waits for its first list;
  // `list` replaces the sandbox's answer when given.
  void openTab(const Json& list = nullptr) {
    if (!list.is_null()) {
      ASSERT_NO_FATAL_FAILURE(fault(kListPath, ok(list)));
    }
    tab_ = new MyBankCardPage(&window_);
    tab_->setGeometry(0, 0, window_.width(), window_.height());
    tab_->show();
    overlay_->raise();
    ASSERT_TRUE(answered());
  }

  MyBankCardLogic& logic() { return *tab_->logic(); }
  MyBankCardState& state() { return tab_->logic()->state(); }
  MyCardOperatePage* bar() { return tab_->operateBar(); }

  void press(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // Clicks row `index` of the card table.
  void clickRow(int index) {
    MyCardListPage* table = tab_->cardTable();
    QTest::mouseClick(table->list()->viewport(), Qt::LeftButton, {}, table->rowRect(index).center());
  }

  template <class Dialog>
  Dialog* top() {
    return overlay_ ? qobject_cast<Dialog*>(overlay_->topDialog()) : nullptr;
  }

  template <class Dialog>
  Dialog* waitForDialog(int ms = 10000) {
    Dialog* dialog = nullptr;
    waitUntil([&] { return (dialog = top<Dialog>()) != nullptr; }, ms);
    return dialog;
  }

  bool toasted(const QString& text, int ms = 10000) {
    return waitUntil([&] { return toasts_.contains(text); }, ms);
  }

  // Replaces a field's text with `text`, typed key by key.
  static void type(QLineEdit* input, const QString& text) {
    QTest::mouseClick(input, Qt::LeftButton);
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
  }

  // Opens a drop-down of the card dialog and picks row `index` of its list.
  void pick(MyAlertButtonPage* dropDown, int index) {
    ASSERT_NE(dropDown, nullptr);
    QTest::mouseClick(dropDown->box(), Qt::LeftButton, {}, QPoint(20, dropDown->box()->height() / 2));
    MyPopListPage* picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      QWidget* layer = PopToastManager::instance().layer();
      return layer && (picker = layer->findChild<MyPopListPage*>()) != nullptr;
    }, 10000)) << "no picker opened";
    QListView* list = picker->list();
    const QModelIndex at = list->model()->index(index, 0);
    ASSERT_TRUE(at.isValid());
    list->scrollTo(at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
    ASSERT_TRUE(waitUntil([] { return !PopToastManager::instance().isShown(); }, 5000));
  }

  // The row of the bank with `code` in the bank list, or -1.
  int bankRow(const QString& code) const {
    const QList<LoadBankType>& banks = splash_->state().loadInitConfig->banktype;
    for (int i = 0; i < banks.size(); ++i)
      if (banks[i].code == code) return i;
    return -1;
  }

  // Adds a real personal card of the other bank to the demo user's cards,
  // through the API with a mailed code; answers its id.
  int addRealCard(const QString& number) {
    bool sent = false;
    ReqSendVefCode ask;
    ask.email = testing_support::demo_text::kDemoEmail;
    BankCardApi::sendEmailCode(&context_, ask,
                               [&](const QString&) { sent = true; },
                               [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
    EXPECT_TRUE(waitUntil([&] { return sent; }, 10000));
    ReqAddBankCard request;
    request.cardNo = number;
    request.bankCode = QStringLiteral("QTYH");
    request.branchName = QStringLiteral("Beneficiary's Bank, SWIFTXXX");
    request.code = sandbox_test::mailedCode(http_, base());
    std::optional<int> id;
    BankCardApi::addBankCard(&context_, request,
                             [&](const api::JsonValue& data) { id = data.value("id", 0); },
                             [](const QString& msg) { ADD_FAILURE() << msg.toStdString(); });
    EXPECT_TRUE(waitUntil([&] { return id.has_value(); }, 10000));
    // A set-up step: the code the test asks for next must not fall inside
    // this code's resend minute.
    http_.postRaw(base(), QStringLiteral("__sandbox/mail/expire"), Json{{"email", testing_support::kDemoEmail}});
    return id.value_or(0);
  }

  // How many requests the sandbox received on `path`.
  int requestCount(const QString& path) {
    const Json entry = lastRequest(path);
    return entry.is_object() ? entry.value("count", 0) : 0;
  }

  // The code the sandbox's console line carries for the demo address: the
  // last "HCWT_SANDBOX_MAIL <address> <code>" line.
  QString consoleCode() {
    const QList<QByteArray> lines = sandbox_.standardOutput().split('\n');
    const QByteArray prefix = QByteArray("HCWT_SANDBOX_MAIL ") + testing_support::kDemoEmail + ' ';
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
      if (it->startsWith(prefix)) return QString::fromLatin1(it->mid(prefix.size()).trimmed());
    return {};
  }

  // Presses the send-code button of an e-mail dialog and returns the code
  // the console line then shows.
  QString requestCode(MyEmailSendCodePage* send) {
    const int mails = int(sandbox_.standardOutput().count("HCWT_SANDBOX_MAIL"));
    press(send);
    EXPECT_TRUE(waitUntil([&] { return sandbox_.standardOutput().count("HCWT_SANDBOX_MAIL") > mails; }, 10000))
        << "no code was mailed";
    return consoleCode();
  }

  QPointer<MyBankCardPage> tab_;
  SplashLogic* splash_ = nullptr;
  QStringList toasts_;
};

}  // namespace bank_card_testing
