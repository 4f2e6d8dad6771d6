// Deposits end to end: the demo user signs in through the real login screen,
// opens the deposit list from the "me" page's "入金", goes on to the notice
// from its banner, uploads two proofs through a substituted file picker and
// sends the notice with a double press; the list then shows it as being
// credited until the sandbox credits it.
#include <QAbstractButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "dialog/trade/trade_golden/td_trade_golden_page.h"
#include "dialog/trade/trade_startgolden/start_golden_driver.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/mine_page.h"
#include "platform/get.h"
#include "widgets/td_dialog_layer.h"

namespace {

using sandbox_test::Json;
using namespace start_golden_testing;

// Request counts on these paths are compared around an action, so a request that never went out,
// or went out twice, shows up.
const QString kUploadPath = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kNoticePath = QStringLiteral("FinanceAppAPI/charge/xianxia");
const QString kListPath = QStringLiteral("FinanceAppAPI/charge/queryExchangeCharge");

class DepositSandboxTest : public main_testing::ShellSessionTest {
 protected:
  // A fatal failure inside the base SetUp returns only from that function, so it is asked about
  // here before anything is built on the session.
  void SetUp() override {
    ShellSessionTest::SetUp();
    if (HasFatalFailure()) return;
    // The registry owns the picker through the unique_ptr and hands back a reference; the downcast
    // holds because the object was created in this very expression. picker_ only borrows it, to
    // queue answers.
    picker_ = &static_cast<QueuedFilePicker&>(
        platform::Get::put<platform::FilePicker>(std::unique_ptr<platform::FilePicker>(new QueuedFilePicker)));
    ASSERT_TRUE(files_.isValid());
  }
  // The picker leaves the registry before the session is torn down; picker_ dangles from here on
  // and must not be used.
  void TearDown() override {
    platform::Get::remove<platform::FilePicker>();
    ShellSessionTest::TearDown();
  }

  // Signs in as a personal client (institutions deposit otherwise) and opens
  // the "me" page once its assets are loaded.
  MinePage* openPersonalMine() {
    // Null stands for a page that did not open as well as for assets that did not load; the tests
    // turn either into a fatal failure.
    MinePage* mine = openMine(0);
    return mine && assetsLoaded() ? mine : nullptr;
  }

  // Presses "入金" and waits for the list's reply.
  TdTradeGoldenPage* openList(MinePage* mine) {
    // Call it with no dialog open: the wait below wants exactly one on the overlay.
    QAbstractButton* button = mine->accountPage()->actions()->button("depositButton");
    if (!button) return nullptr;
    // The first test opens the list three times, so the count is taken before the click and the
    // wait is for one more, not for a fixed number.
    const int before = requestCount(kListPath);
    QTest::mouseClick(button, Qt::LeftButton);
    if (!waitUntil([&] { return overlay_->dialogCount() == 1 && requestCount(kListPath) == before + 1; }, 10000)) {
      ADD_FAILURE() << "dialogs " << overlay_->dialogCount() << " list requests " << requestCount(kListPath)
                    << " before " << before << " toasts " << toasts_.join('|').toStdString();
      return nullptr;
    }
    auto* list = qobject_cast<TdTradeGoldenPage*>(overlay_->topDialog());
    // A counted request does not mean filled rows, so they get up to five seconds. The result is
    // not checked: a list that stays empty is still returned, and the caller judges its row count.
    if (list) waitUntil([&] { return list->rows()->rowCount() > 0; }, 5000);
    return list;
  }

  QString fileBase64(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toBase64()) : QString();
  }
  // Asks the sandbox itself, beside the app's own API, what it stored under an id. Comparing
  // base64 text with the picked file's proves that the bytes arrived unchanged, not merely that an
  // id came back.
  QString storedBase64(const QString& objectId) {
    const Json stored = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/uploads"),
                                  QUrlQuery{{QStringLiteral("objectId"), objectId}})
                            .json;
    return QString::fromStdString(stored.value("base64", std::string()));
  }

  QueuedFilePicker* picker_ = nullptr;
  // Removed with the fixture, so the pictures stay readable for the comparisons at the end of a
  // test.
  QTemporaryDir files_;
};

// Card id and upload ids are copied while the notice is open, because the request body is compared
// after it has closed and its state is gone.
TEST_F(DepositSandboxTest, TwoProofsAndANoticeArriveOnceAndTheListShowsItUntilItIsCredited) {
  MinePage* mine = openPersonalMine();
  ASSERT_NE(mine, nullptr);
  TdTradeGoldenPage* list = openList(mine);
  ASSERT_NE(list, nullptr);
  // Counted before the deposit, so the later check is for one row more and does not depend on how
  // many the sandbox starts with.
  const int seeded = list->rows()->rowCount();

  QTest::mouseClick(list->banner(), Qt::LeftButton);
  // Waits for the type of the top dialog, since the dialog count can be 1 both before and after
  // the switch. The old list pointer is not used again until openList sets it anew.
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<TdTradeStartGoldenPage*>(overlay_->topDialog()) != nullptr; }, 5000));
  auto* notice = qobject_cast<TdTradeStartGoldenPage*>(overlay_->topDialog());
  EXPECT_EQ(overlay_->dialogCount(), 1) << "the notice replaces the list";
  // A reference to the live state: each wait below sees what the page has changed since.
  const TradeStartGoldenState& state = notice->logic()->state();
  ASSERT_TRUE(waitUntil([&] { return state.selectedCard != nullptr; }, 10000)) << "the demo user's card";
  const int cardId = state.selectedCard->id;

  // Remitted and receiving currency differ on purpose, so that mixing them up would show in the
  // body as a wrong cyn or targetCurrency.
  ASSERT_NO_FATAL_FAILURE(chooseTile(notice->goldenTile(TradeStartGoldenState::kGoldenUsd)));
  ASSERT_NO_FATAL_FAILURE(chooseTile(notice->accountTile(TradeStartGoldenState::kAccountHkd)));
  typeAmount(notice, QStringLiteral("1000.5"));
  // The grouping is for display: the field shows 1,000.5 while the body checked below must carry
  // 1000.5.
  EXPECT_EQ(notice->amount()->text(), QStringLiteral("1,000.5"));

  // A file that is no picture is refused before anything is sent.
  const QDir dir(files_.path());
  // The name ends in .jpg, so a check of the extension alone would let it pass.
  picker_->queue(notAPicture(dir, QStringLiteral("receipt.jpg")));
  ASSERT_NO_FATAL_FAILURE(pickPicture(notice, false));
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("请选择图片文件")); }, 5000));
  EXPECT_EQ(requestCount(kUploadPath), 0);

  // Two colours give two different files, so ids swapped between the boxes would fail the
  // comparison of the stored bytes.
  const QString one = picture(dir, QStringLiteral("voucher-1.png"), Qt::darkGreen);
  const QString two = picture(dir, QStringLiteral("voucher-2.png"), Qt::darkBlue);
  picker_->queue(one);
  ASSERT_NO_FATAL_FAILURE(pickPicture(notice, false));
  ASSERT_TRUE(waitUntil([&] { return state.imgId.has_value(); }, 10000));
  picker_->queue(two);
  ASSERT_NO_FATAL_FAILURE(pickPicture(notice, true));
  ASSERT_TRUE(waitUntil([&] { return state.imgTwoId.has_value(); }, 10000));
  const QString idOne = *state.imgId;
  const QString idTwo = *state.imgTwoId;

  // Both arrived as multipart uploads, each the file picked for its box.
  const Json upload = sandboxRequest(kUploadPath);
  // Two and not three: the refused text file never became a request.
  EXPECT_EQ(upload["count"], 2);
  // Only the start is compared, because a multipart content type goes on with its boundary.
  EXPECT_TRUE(QString::fromStdString(upload.value("contentType", std::string())).startsWith("multipart/form-data"))
      << upload.dump();
  EXPECT_NE(std::find(upload["parts"].begin(), upload["parts"].end(), "file"), upload["parts"].end()) << upload.dump();
  EXPECT_EQ(storedBase64(idOne), fileBase64(one));
  EXPECT_EQ(storedBase64(idTwo), fileBase64(two));

  // A double press: the second finds the button taking no press.
  QTest::mouseClick(notice->submitButton(), Qt::LeftButton);
  // No wait stands between the clicks, so the second comes while the first notice is still on its
  // way.
  QTest::mouseClick(notice->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("提交成功")); }, 10000));
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  // The notice's logic has to leave the registry together with its dialog.
  EXPECT_FALSE(platform::Get::isRegistered<TradeStartGoldenLogic>());
  testing_support::spin(300);

  const Json sent = sandboxRequest(kNoticePath);
  EXPECT_EQ(sent["count"], 1) << "one press, one notice";
  const Json& body = sent["json"];
  ASSERT_TRUE(body.is_object()) << sent.dump();
  // The notice's own keys first, in their order, then the common envelope.
  std::vector<std::string> keys;
  // The five expected keys are not in alphabetical order, so this check rests on Json keeping the
  // order in which they were sent.
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  // Fatal, because begin() + 5 below would run past the end of a shorter list.
  ASSERT_GE(keys.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5),
            (std::vector<std::string>{"bankid", "cyn", "money", "files", "targetCurrency"}));
  EXPECT_EQ(body["bankid"], cardId);
  EXPECT_EQ(body["cyn"], 3);
  EXPECT_EQ(body["money"], "1000.5");
  // Both ids travel in one string, box 1 first, with a comma and no space between them.
  EXPECT_EQ(body["files"], (idOne + "," + idTwo).toStdString());
  EXPECT_EQ(body["targetCurrency"], "HKD");

  // The list shows it, newest first, as being credited ...
  list = openList(mine);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rows()->rowCount(), seeded + 1);
  EXPECT_EQ(list->rows()->item(0, 0)->text(), QStringLiteral("USD   "));
  // The list shows the amount as it was sent, without the grouping of the entry field.
  EXPECT_EQ(list->rows()->item(0, 1)->text(), QStringLiteral("1000.5"));
  EXPECT_EQ(list->rows()->item(0, 2)->text(), QStringLiteral("入账中"));
  // openList needs an empty overlay, so the list is closed and its going awaited before it is
  // opened again.
  TdDialogLayer::close(list);
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));

  // ... until the house credits it.
  const Json credited = control("funds/credit");
  // Exactly one deposit was waiting, the one just sent.
  EXPECT_EQ(credited.value("credited", 0), 1) << credited.dump();
  list = openList(mine);
  ASSERT_NE(list, nullptr);
  // The new status is read from a freshly opened list, which has asked the server again.
  EXPECT_EQ(list->rows()->item(0, 2)->text(), QStringLiteral("入金"));
}

TEST_F(DepositSandboxTest, ARepickAfterAFailedUploadSendsNoStaleId) {
  MinePage* mine = openPersonalMine();
  ASSERT_NE(mine, nullptr);
  TdTradeGoldenPage* list = openList(mine);
  ASSERT_NE(list, nullptr);
  QTest::mouseClick(list->banner(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<TdTradeStartGoldenPage*>(overlay_->topDialog()) != nullptr; }, 5000));
  auto* notice = qobject_cast<TdTradeStartGoldenPage*>(overlay_->topDialog());
  const TradeStartGoldenState& state = notice->logic()->state();
  ASSERT_TRUE(waitUntil([&] { return state.selectedCard != nullptr; }, 10000));

  const QDir dir(files_.path());
  picker_->queue(picture(dir, QStringLiteral("old.png"), Qt::red));
  ASSERT_NO_FATAL_FAILURE(pickPicture(notice, false));
  ASSERT_TRUE(waitUntil([&] { return state.imgId.has_value(); }, 10000));
  // Copied, because the state's own id is about to be cleared by the next pick.
  const QString oldId = *state.imgId;

  // The box's next picture fails to upload; then the client picks again.
  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(),
                                     Json{{"path", kUploadPath.toStdString()}, {"code", "1"}, {"msg", "文件过大"}}));
  // The fault is never lifted here, yet the pick after this one succeeds: it is used up by a
  // single upload.
  picker_->queue(picture(dir, QStringLiteral("big.png"), Qt::yellow));
  ASSERT_NO_FATAL_FAILURE(pickPicture(notice, false));
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("文件过大")); }, 10000));
  EXPECT_FALSE(state.imgId.has_value());
  const QString fresh = picture(dir, QStringLiteral("fresh.png"), Qt::green);
  picker_->queue(fresh);
  ASSERT_NO_FATAL_FAILURE(pickPicture(notice, false));
  ASSERT_TRUE(waitUntil([&] { return state.imgId.has_value(); }, 10000));
  const QString freshId = *state.imgId;
  // Without two distinct ids the check of the files field could not tell a stale one from the
  // right one.
  ASSERT_NE(freshId, oldId);

  ASSERT_NO_FATAL_FAILURE(chooseTile(notice->goldenTile(TradeStartGoldenState::kGoldenHkd)));
  ASSERT_NO_FATAL_FAILURE(chooseTile(notice->accountTile(TradeStartGoldenState::kAccountCnh)));
  typeAmount(notice, QStringLiteral("88"));
  QTest::mouseClick(notice->submitButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("提交成功")); }, 10000));
  const Json body = sandboxRequest(kNoticePath)["json"];
  // With one box filled the field is the bare id, with no comma; the old id would make it longer
  // or different.
  EXPECT_EQ(body["files"], freshId.toStdString()) << "only the picture the box shows";
  EXPECT_EQ(body["cyn"], 2);
  EXPECT_EQ(body["targetCurrency"], "CNH");
  EXPECT_EQ(storedBase64(freshId), fileBase64(fresh));
}

}  // namespace
