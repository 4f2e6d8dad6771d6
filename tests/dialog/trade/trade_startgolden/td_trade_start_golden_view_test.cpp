// The deposit notice offscreen against the sandbox, driven by clicks and keys:
// the checks in their order, the amount field, the card pop-up's height, the
// receiving account over the notice, and the safe forms of the proofs (a new
// pick clears the old id, a failed upload empties its box, an older reply is
// dropped, a file that is no picture is refused before any upload) and of
// the button (a refusal lets it be pressed again).
#include <QAbstractButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <atomic>

#include "common/config/deployment_settings.h"
#include "dialog/trade/trade_company_account/my_start_golden_company_account.h"
#include "dialog/trade/trade_startgolden/start_golden_driver.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "support/sandbox_api_fixture.h"
#include "utils/common/reply_worker.h"
#include "utils/http/http_manager.h"
#include "utils/translation/messages.h"
#include "widgets/td_dialog_layer.h"

namespace {

using api_testing::SignedInSandboxTest;
using sandbox_test::Json;
using namespace start_golden_testing;

const QString kCardsPath = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
const QString kUploadPath = QStringLiteral("FinanceAppAPI/upload/uploadFile");
const QString kNoticePath = QStringLiteral("FinanceAppAPI/charge/xianxia");

// cardNo and cardNoEdit get the same text, so a test need not care which of them the page reads.
Json card(int id, const char* bank, const char* number) {
  return Json{{"id", id}, {"bankName", bank}, {"cardNo", number}, {"cardNoEdit", number}};
}

class StartGoldenViewTest : public SignedInSandboxTest {
 protected:
  // The catalogue is installed before the language is chosen, and the language is fixed to Chinese
  // because the tests compare toasts word for word.
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    // The toaster writes straight into toasts_, a member of this fixture, so it must be out of the
    // registry before the fixture is destroyed; TearDown sees to that.
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new RecordingToaster(&toasts_)));
    picker_ = &static_cast<QueuedFilePicker&>(
        platform::Get::put<platform::FilePicker>(std::unique_ptr<platform::FilePicker>(new QueuedFilePicker)));
    ASSERT_TRUE(files_.isValid());
    window_.resize(1000, 860);
    window_.show();
    // The driver's click() insists on a visible widget, and positions and colours are read from
    // the window, so it has to be on screen before a test starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Takes things down from the top: the pop-up, then the dialogs, then the notice's logic, and
  // only then the picker and the toaster, which that logic may still use while it closes.
  void TearDown() override {
    PopToastManager::instance().dissmiss();
    while (overlay_->dialogCount() > 0) TdDialogLayer::close(overlay_->topDialog());
    // The logic can outlive the closing of its dialog by a few turns of the event loop. The wait
    // is bounded and its result ignored, so a leftover does not block the rest of the cleanup.
    waitUntil([] { return !platform::Get::isRegistered<TradeStartGoldenLogic>(); }, 2000);
    platform::Get::remove<platform::FilePicker>();
    platform::Get::remove<platform::Toaster>();
    // One test points the settings at a file inside files_; that path is dropped before the
    // directory disappears.
    DeploymentSettings::setFilePathForTests(QString());
    SignedInSandboxTest::TearDown();
  }

  // A path that has not been asked for has no count and gives 0, so callers can compare before and
  // after without a special case for the first request.
  int requests(const QString& path) {
    const Json last = lastRequest(path);
    return last.contains("count") && last["count"].is_number() ? last["count"].get<int>() : 0;
  }

  // Opens the notice as the list's banner does and waits for its card list
  // (answered with `cards` when given).
  TdTradeStartGoldenPage* open(std::optional<Json> cards = std::nullopt) {
    // A fault with code 0 and data is simply a prepared good reply. It has to be in place before
    // the dialog opens, because opening already asks for the cards.
    if (cards) fault(kCardsPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", *cards}});
    const int before = requests(kCardsPath);
    EXPECT_TRUE(TdDialogLayer::open(new TdTradeStartGoldenPage, false));
    auto* dialog = qobject_cast<TdTradeStartGoldenPage*>(overlay_->topDialog());
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(waitUntil([&] { return requests(kCardsPath) == before + 1; }, 10000));
    // The count shows that the request arrived, not that the page has handled the reply, hence the
    // short spin. Tests that depend on the cards wait for the state as well.
    testing_support::spin(150);
    return dialog;
  }

  // The toast of a press of "提交" ("" when none).
  QString submit(TdTradeStartGoldenPage* dialog) {
    // Emptied first, so that the last toast can only come from this press.
    toasts_.clear();
    click(dialog->submitButton());
    // Fifty milliseconds are enough for the local checks, which answer without the network. A
    // press that really sends a notice is awaited by the tests themselves, on its toast.
    testing_support::spin(50);
    return toasts_.isEmpty() ? QString() : toasts_.last();
  }

  // Picks `path` for a box and waits until its upload has answered.
  void upload(TdTradeStartGoldenPage* dialog, bool second, const QString& path) {
    // Meant for pictures that do get sent: a refused file leaves the count unchanged and would run
    // into the ten-second limit. The picker's queue should be empty, since an older entry would be
    // answered first.
    const int before = requests(kUploadPath);
    picker_->queue(path);
    ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, second));
    ASSERT_TRUE(waitUntil([&] { return requests(kUploadPath) == before + 1; }, 10000));
    // The request is counted before its reply is handled; the loading overlay going away marks the
    // end of the upload, whether it succeeded or failed.
    ASSERT_TRUE(waitUntil([&] { return !loadingShown(); }, 10000));
    testing_support::spin(50);
  }

  const TradeStartGoldenState& state(TdTradeStartGoldenPage* dialog) { return dialog->logic()->state(); }

  QStringList toasts_;
  QueuedFilePicker* picker_ = nullptr;
  QTemporaryDir files_;
};

// Each step satisfies one more check, and the next press must then name the following one:
// remitted currency, receiving currency, amount present, amount above zero, proof, bank card.
TEST_F(StartGoldenViewTest, TheChecksRunInTheirOrderAndTheFirstFailingOneSpeaksAndNothingIsSent) {
  // An empty card list keeps the last check failing even when everything else is filled in, so no
  // press in this test can send a notice.
  TdTradeStartGoldenPage* dialog = open(Json::array());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->width(), 360);
  EXPECT_EQ(dialog->cardText()->text(), QStringLiteral("请选择"));

  EXPECT_EQ(submit(dialog), QStringLiteral("请选择入金币种!"));
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->goldenTile(TradeStartGoldenState::kGoldenHkd)));
  EXPECT_TRUE(dialog->goldenTile(TradeStartGoldenState::kGoldenHkd)->isChosen());
  EXPECT_EQ(submit(dialog), QStringLiteral("请选择到账币种!"));
  // The currencies are independent: HKD remitted into a CNH account.
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->accountTile(TradeStartGoldenState::kAccountCnh)));
  EXPECT_EQ(submit(dialog), QStringLiteral("请输入入金金额!"));
  // Three spellings of zero, among them one with a bare trailing point. They count as entered, so
  // the complaint changes from a missing amount to one that is not above zero.
  for (const char* zero : {"0", "0.00", "0."}) {
    typeAmount(dialog, QString::fromLatin1(zero));
    EXPECT_EQ(submit(dialog), QStringLiteral("入金金额需大于0!")) << zero;
  }
  // A good amount moves the complaint on to the proof, which also shows that the grouping comma
  // does not disturb the check.
  typeAmount(dialog, QStringLiteral("1234.5"));
  EXPECT_EQ(dialog->amount()->text(), QStringLiteral("1,234.5"));
  EXPECT_EQ(submit(dialog), QStringLiteral("请上传至少一张凭证!"));

  // Only box 2 holds a proof: that is enough for the proof check.
  ASSERT_NO_FATAL_FAILURE(upload(dialog, true, picture(QDir(files_.path()), QStringLiteral("voucher.png"), Qt::red)));
  ASSERT_TRUE(state(dialog).imgTwoId.has_value());
  EXPECT_EQ(submit(dialog), QStringLiteral("请选择银行卡"));
  EXPECT_EQ(requests(kNoticePath), 0) << "no check let a notice through";
  // A refused check must leave the button usable, or the client could not correct the entry and
  // press again.
  EXPECT_TRUE(dialog->submitButton()->isEnabled());
  ASSERT_FALSE(picker_->offered.isEmpty());
  for (const char* type : {"jpg", "jpeg", "png"})
    EXPECT_TRUE(picker_->offered.first().contains(QString::fromLatin1(type))) << type;
}

TEST_F(StartGoldenViewTest, TheAmountFieldKeepsANumberWithTwoPlacesAndGroupsItsIntegerPart) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Keys are filtered one by one: a leading point gets a zero before it, the third decimal of
  // 1.234 is dropped, a second point is ignored, and so is a minus sign, which turns -5 into 5.
  const struct {
    const char* typed;
    const char* shown;
  } typedCases[] = {{".", "0."}, {"1.234", "1.23"}, {"1.2.", "1.2"}, {"12345678", "12,345,678"}, {"-5", "5"}};
  for (const auto& c : typedCases) {
    typeAmount(dialog, QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog->amount()->text(), QString::fromLatin1(c.shown)) << c.typed;
  }
  // A paste arrives as one edit, not key by key. The stray letter is dropped and the rest kept,
  // rather than the whole text being refused.
  pasteAmount(dialog, QStringLiteral("1,234.5x"));
  EXPECT_EQ(dialog->amount()->text(), QStringLiteral("1,234.5"));
}

// The amount keeps to 20 characters, as in the exchange and the transfer:
// "1" and 308 zeros, or 30 digits, never reach the notice whole.
TEST_F(StartGoldenViewTest, TheAmountTakesTwentyCharactersAtMost) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Grouping commas are taken out before counting, so the limit is checked on the digits alone.
  const auto digits = [&] { return QString(dialog->amount()->text()).remove(u','); };
  typeAmount(dialog, QStringLiteral("1") + QString(308, u'0'));
  // Typed text is only held to the upper bound, while the paste below must keep exactly the first
  // 20 of its 30 digits.
  EXPECT_LE(digits().size(), 20) << dialog->amount()->text().toStdString();
  // What is cut is the end, not the beginning.
  EXPECT_TRUE(digits().startsWith(u'1'));
  typeAmount(dialog, QStringLiteral("123456789012345678901234567890"));
  EXPECT_LE(digits().size(), 20) << dialog->amount()->text().toStdString();
  pasteAmount(dialog, QStringLiteral("123456789012345678901234567890"));
  EXPECT_EQ(digits(), QStringLiteral("12345678901234567890"));
}

// An amount that shows as 0.00 notifies nothing, however it came into the
// field.
TEST_F(StartGoldenViewTest, AnAmountThatRoundsToNothingIsRefused) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->goldenTile(TradeStartGoldenState::kGoldenHkd)));
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->accountTile(TradeStartGoldenState::kAccountHkd)));
  for (const char* nothing : {"0.004", "0.0049", "0.000000001"}) {
    // Set through the controller because keys cannot produce it: typing 0.004 would stop at 0.00.
    // The check at submission has to hold without help from the field's filter.
    dialog->logic()->state().controller.setText(QString::fromLatin1(nothing));
    EXPECT_EQ(submit(dialog), QStringLiteral("入金金额需大于0!")) << nothing;
  }
  // The edge of the rule: 0.0049 rounds to 0.00 and is refused, while 0.005 rounds to 0.01 and
  // passes, so the next check, the missing proof, is the one that speaks.
  dialog->logic()->state().controller.setText(QStringLiteral("0.005"));
  EXPECT_EQ(submit(dialog), QStringLiteral("请上传至少一张凭证!")) << "0.005 shows as 0.01";
  EXPECT_EQ(requests(kNoticePath), 0);
}

// Each round opens a fresh notice with its own card list and closes it again.
TEST_F(StartGoldenViewTest, ThePopUpIsARowPerCardSixAtMostAndTheFirstCardIsPreselected) {
  struct Case {
    int cards;
    int height;
    bool scrolls;
  };
  // A row is 30 high: 3 cards give 90 and 6 give 180. The seventh adds no height but makes the
  // list scroll, and no cards give a pop-up of height 0.
  for (const Case c : {Case{0, 0, false}, Case{3, 90, false}, Case{6, 180, false}, Case{7, 180, true}}) {
    SCOPED_TRACE(c.cards);
    Json list = Json::array();
    // Ids count up from 100 and the later numbers end in 3330 + i, so row 6 is card 106 with the
    // tail 3336. The first number is just four characters long, to reach the case without a tail.
    for (int i = 0; i < c.cards; ++i)
      list.push_back(card(100 + i, "港岛银行", i == 0 ? "6217" : ("6217000011112222" + std::to_string(3330 + i)).c_str()));
    TdTradeStartGoldenPage* dialog = open(list);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitUntil([&] { return state(dialog).cardList.size() == c.cards; }, 10000));
    // The first card is taken as soon as the list arrives; four characters
    // give no tail.
    EXPECT_EQ(dialog->cardText()->text(), c.cards ? QStringLiteral("港岛银行  尾号") : QStringLiteral("请选择"));
    MyTradeStartGoldenCard* popup = openCardPopup(dialog);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->height(), c.height);
    EXPECT_EQ(popup->width(), TradeStartGoldenLogic::kPopWidth);
    EXPECT_EQ(popup->count(), c.cards);
    // Just under the card field, at its left edge.
    EXPECT_EQ(popup->mapTo(&window_, QPoint(0, 0)), dialog->cardField()->mapTo(&window_, QPoint(0, 26)));
    // A scroll bar has a maximum above 0 just when the rows do not fit into the height.
    EXPECT_EQ(popup->verticalScrollBar()->maximum() > 0, c.scrolls);
    // Row 6 lies below the visible six, so pickCard has to scroll to it. It opens the pop-up anew,
    // so popup is not used after this.
    if (c.cards == 7) {
      ASSERT_NO_FATAL_FAILURE(pickCard(dialog, 6));
      EXPECT_EQ(dialog->cardText()->text(), QStringLiteral("港岛银行  尾号3336"));
      EXPECT_EQ(state(dialog).selectedCard->id, 106);
    }
    // After the pick above the pop-up is closed already, hence the question before the tap.
    if (PopToastManager::instance().isShown()) {
      // A tap beside the list closes it without a choice.
      QTest::mouseClick(PopToastManager::instance().layer(), Qt::LeftButton, {}, QPoint(5, 5));
      EXPECT_FALSE(PopToastManager::instance().isShown());
    }
    TdDialogLayer::close(dialog);
    // The next round's open() must find an empty overlay, or its top dialog could be the old
    // notice.
    ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }));
  }
}

TEST_F(StartGoldenViewTest, AnEmptyCardListEmptiesThePickerAndARefusedOneSaysWhy) {
  // Starts with one card, so that there is a selection to lose.
  TdTradeStartGoldenPage* dialog = open(Json::array({card(7, "港岛银行", "62170000111122223333")}));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return state(dialog).cardList.size() == 1; }, 10000));
  fault(kCardsPath, Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array()}});
  // The page asks for its cards when it opens; calling the query directly gives a second reply
  // without closing the notice.
  dialog->logic()->getQueryUserBank();
  ASSERT_TRUE(waitUntil([&] { return state(dialog).cardList.isEmpty(); }, 10000))
      << "a card the server no longer lists must not stay pickable";
  EXPECT_EQ(dialog->cardText()->text(), QStringLiteral("请选择"));
  // The selection has to go with the list, otherwise a notice could still name a card that is no
  // longer offered.
  EXPECT_EQ(state(dialog).selectedCard, nullptr);

  fault(kCardsPath, Json{{"code", "1"}, {"msg", "银行卡查询失败"}});
  dialog->logic()->getQueryUserBank();
  // The toast carries the server's own message, not a general one.
  EXPECT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("银行卡查询失败")); }, 10000));
}

TEST_F(StartGoldenViewTest, AFileThatIsNoPictureIsRefusedBeforeAnyUploadAndTheBoxStaysEmpty) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QDir dir(files_.path());
  // A cancelled pick changes nothing.
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, false));
  testing_support::spin(50);
  // Nothing was queued, so the picker answered as for a cancelled choice.
  EXPECT_EQ(state(dialog).img, QString());

  // The name promises a PNG while the content is plain text, so only a look into the file can
  // refuse it.
  picker_->queue(notAPicture(dir, QStringLiteral("voucher.png")));
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, false));
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("请选择图片文件")); }, 5000));
  EXPECT_EQ(state(dialog).img, QString());
  EXPECT_FALSE(state(dialog).imgId.has_value());
  EXPECT_FALSE(dialog->removeButton(false)->isVisible());
  // Gives an upload that should not exist time to arrive; without the pause a count of 0 would
  // prove little.
  testing_support::spin(200);
  EXPECT_EQ(requests(kUploadPath), 0) << "nothing was sent";

  // A proof that was taken is dropped too when the client then picks a file
  // that is no picture.
  ASSERT_NO_FATAL_FAILURE(upload(dialog, true, picture(dir, QStringLiteral("a.png"), Qt::blue)));
  ASSERT_TRUE(state(dialog).imgTwoId.has_value());
  picker_->queue(notAPicture(dir, QStringLiteral("b.jpg")));
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, true));
  // Waits on the id and not on the toast, because the same sentence is already in toasts_ from the
  // first refusal.
  ASSERT_TRUE(waitUntil([&] { return !state(dialog).imgTwoId.has_value(); }, 5000));
  EXPECT_EQ(state(dialog).imgTwo, QString());
  // The one upload is that of a.png; the text file added none.
  EXPECT_EQ(requests(kUploadPath), 1);

  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // The Chinese sentence is itself the key of the translation.
  EXPECT_EQ(translate(QStringLiteral("请选择图片文件")), QStringLiteral("Please choose a picture file"));
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

// A picture larger than the house takes is refused before anything is sent,
// in the UI's language; the box stays empty.
TEST_F(StartGoldenViewTest, APictureOverTheUploadLimitIsRefusedBeforeAnythingIsSent) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QDir dir(files_.path());
  // A real picture, so that it is the size and not the content that gets it refused.
  const QString path = picture(dir, QStringLiteral("scan.png"), Qt::blue);
  {
    QFile grown(path);
    // One byte over the limit, the smallest size that must be refused. The inner scope closes the
    // file before it is picked.
    ASSERT_TRUE(grown.resize(HttpManager::kMaxUploadBytes + 1));  // sparse: a real picture's head, 30 MB long
  }
  for (const char* locale : {"zh_CN", "en_US"}) {
    platform::Translations::instance().setLocale(QString::fromLatin1(locale));
    // Built after the language is switched, so each round expects the sentence in its own
    // language, with 30 put in place of %s.
    const QString sentence = translate(QStringLiteral("文件不能大于%sMB"), {QStringLiteral("30")});
    toasts_.clear();
    picker_->queue(path);
    ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, false));
    ASSERT_TRUE(waitUntil([&] { return toasts_.contains(sentence); }, 10000)) << toasts_.join('|').toStdString();
    // The refused picture must not show in the box either, or the client would take it for
    // attached.
    EXPECT_EQ(state(dialog).img, QString());
    EXPECT_FALSE(state(dialog).imgId.has_value());
  }
  // The loop ends in English, so this still translates into that language; the next line puts
  // Chinese back.
  EXPECT_EQ(translate(QStringLiteral("文件不能大于%sMB"), {QStringLiteral("30")}),
            QStringLiteral("The file must not be larger than 30 MB."));
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
  EXPECT_EQ(requests(kUploadPath), 0) << "nothing was sent";
}

// The picked picture is decoded on the reply worker, not on the UI thread:
// while the worker is held the box waits for it; it shows once read.
TEST_F(StartGoldenViewTest, APickedPictureIsReadOffTheUiThread) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QString path = picture(QDir(files_.path()), QStringLiteral("slow.png"), Qt::green);
  QWidget* box = dialog->pictureBox(false);
  // The pictures are filled with a single colour, so one pixel from the middle of the box tells
  // whether the picture is drawn yet.
  const auto centre = [box] {
    const QImage shown = box->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };

  // Starts with nothing to acquire, so the job below blocks the worker until release() is called.
  QSemaphore gate;
  // Atomic because the worker sets it while the test thread reads it.
  std::atomic<bool> held = false;
  ReplyWorker::instance().run([&] {
    held = true;
    gate.acquire();
  });
  // The pick must come after the worker is really held; otherwise the decoding could run first and
  // the test would show nothing.
  ASSERT_TRUE(waitUntil([&] { return held.load(); }));
  picker_->queue(path);
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, false));
  // The state names the file at once, before it has been decoded, so from here on only the drawing
  // is outstanding.
  ASSERT_TRUE(waitUntil([&] { return state(dialog).img == path; }, 5000));
  // Were the picture decoded on the UI thread, it could be green by now in spite of the held
  // worker.
  EXPECT_NE(centre(), QColor(Qt::green)) << "the picture was read on the UI thread";
  gate.release();
  EXPECT_TRUE(waitUntil([&] { return centre() == QColor(Qt::green); }, 10000));
}

// Follows one box through four stages: a good upload, a failed one, another good one, and removal.
TEST_F(StartGoldenViewTest, AFailedUploadEmptiesItsBoxAndAPickAfterItCarriesOnlyItsOwnId) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QDir dir(files_.path());
  const QString first = picture(dir, QStringLiteral("first.png"), Qt::green);
  ASSERT_NO_FATAL_FAILURE(upload(dialog, false, first));
  ASSERT_TRUE(state(dialog).imgId.has_value());
  // Copied for comparison with the third pick, as the next pick clears it in the state.
  const QString firstId = *state(dialog).imgId;
  EXPECT_EQ(state(dialog).img, first);
  EXPECT_TRUE(dialog->removeButton(false)->isVisible());

  // The new pick's upload fails, slowly: the old id is gone the moment the
  // new picture shows, and the failure empties the box.
  fault(kUploadPath, Json{{"code", "1"}, {"msg", "上传失败"}, {"delayMs", 600}});
  const QString second = picture(dir, QStringLiteral("second.png"), Qt::yellow);
  // Not done through upload(), which would wait until the reply is in; the 600 ms of delay are
  // there to look at the box between pick and reply.
  picker_->queue(second);
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, false));
  ASSERT_TRUE(waitUntil([&] { return state(dialog).img == second; }, 5000));
  EXPECT_FALSE(state(dialog).imgId.has_value()) << "the box shows the new picture: the old id must not stay";
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("上传失败")); }, 10000));
  EXPECT_EQ(state(dialog).img, QString());
  EXPECT_FALSE(state(dialog).imgId.has_value());
  // An empty box offers nothing to remove.
  EXPECT_FALSE(dialog->removeButton(false)->isVisible());

  const QString third = picture(dir, QStringLiteral("third.png"), Qt::cyan);
  // The fault was spent on the second picture, so this upload goes through.
  ASSERT_NO_FATAL_FAILURE(upload(dialog, false, third));
  ASSERT_TRUE(state(dialog).imgId.has_value());
  EXPECT_NE(*state(dialog).imgId, firstId);
  EXPECT_EQ(state(dialog).img, third);

  // Removed after its upload: nothing of it is left to send.
  ASSERT_NO_FATAL_FAILURE(click(dialog->removeButton(false)));
  // Path and id go together: an id left behind would be sent with a notice whose box looks empty.
  EXPECT_EQ(state(dialog).img, QString());
  EXPECT_FALSE(state(dialog).imgId.has_value());
}

TEST_F(StartGoldenViewTest, AReplyToAnEarlierPickOfTheSameBoxIsDropped) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  const QDir dir(files_.path());
  // The first upload answers late, after the second.
  fault(kUploadPath, Json{{"delayMs", 1200}});
  // The two files differ in colour and so in content, which lets the stored bytes tell at the end
  // whose id was kept.
  const QString early = picture(dir, QStringLiteral("early.png"), Qt::red);
  const QString late = picture(dir, QStringLiteral("late.png"), Qt::blue);
  picker_->queue(early);
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, true));
  // The delay belongs to the first upload to arrive, so the second pick waits until that one has
  // been counted; otherwise the wrong picture could be held back.
  ASSERT_TRUE(waitUntil([&] { return requests(kUploadPath) == 1; }, 5000));
  picker_->queue(late);
  ASSERT_NO_FATAL_FAILURE(pickPicture(dialog, true));
  // The first id to appear should be the second picture's, since the first reply is still 1200 ms
  // away when it is requested.
  ASSERT_TRUE(waitUntil([&] { return state(dialog).imgTwoId.has_value(); }, 10000));
  const QString lateId = *state(dialog).imgTwoId;
  // Let the early reply arrive.
  testing_support::spin(1800);
  // The early reply has come in by now; had it been taken, its id would have replaced this one.
  EXPECT_EQ(state(dialog).imgTwoId.value_or(QString()), lateId);
  EXPECT_EQ(state(dialog).imgTwo, late);
  // The id alone does not say which picture it stands for, so the stored content is compared too.
  const Json stored = http_.get(base(), QStringLiteral("__sandbox/uploads"), QUrlQuery{{QStringLiteral("objectId"), lateId}}).json;
  QFile lateFile(late);
  ASSERT_TRUE(lateFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray::fromStdString(stored.value("base64", std::string())), lateFile.readAll().toBase64())
      << "the id kept is the later picture's";
}

TEST_F(StartGoldenViewTest, TheReceivingAccountShowsTheSettingsOverTheNoticeWhichKeepsItsEntries) {
  QFile ini(QDir(files_.path()).filePath(QStringLiteral("deployment.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[aes]\nkey=A1b2C3d4E5f6G7h8I9j0K1l2M3n4O5p6\niv=Q1w2E3r4T5y6U7i8\n"
            "[receiving_account]\naccount_no=555-000111-222\nbank_address=\"9 Pier Lane, Unit 3, Bay District\"\n");
  // Closing writes out what is still buffered, before the settings are pointed at the file.
  ini.close();
  DeploymentSettings::setFilePathForTests(ini.fileName());

  // The account is opened over a filled-in notice, so that its entries can be compared after the
  // return.
  TdTradeStartGoldenPage* dialog = open(Json::array({card(7, "港岛银行", "62170000111122223333")}));
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->goldenTile(TradeStartGoldenState::kGoldenUsd)));
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->accountTile(TradeStartGoldenState::kAccountHkd)));
  typeAmount(dialog, QStringLiteral("2500"));
  ASSERT_NO_FATAL_FAILURE(upload(dialog, false, picture(QDir(files_.path()), QStringLiteral("v.png"), Qt::gray)));

  // The link sits right after the first run of the instructions.
  QLabel* instructions = dialog->instructions();
  // The link is part of the label's text and no widget of its own, so its place is computed: the
  // width of the text before it plus 12 pixels to land inside it, and about half a line down.
  const QFontMetrics metrics(instructions->font());
  const QPoint link(instructions->contentsRect().left() + metrics.horizontalAdvance(QStringLiteral("1.将资金汇款至 ")) + 12,
                    metrics.height() / 2 + 3);
  QTest::mouseClick(instructions, Qt::LeftButton, {}, link);
  // Two dialogs, because the account lies over the notice and does not replace it, unlike the
  // notice opened from the list.
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 2; }, 5000)) << "the link did not open the account";
  auto* account = qobject_cast<MyStartGoldenCompanyAccount*>(overlay_->topDialog());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->width(), 460);
  // A default-constructed account supplies the values the file leaves out; only the account number
  // and the bank address are expected from the file.
  const DeploymentSettings::ReceivingAccount defaults;
  const QString expected[] = {defaults.holder,  QStringLiteral("555-000111-222"), defaults.swiftBic,
                              defaults.bankCode, defaults.solId, defaults.bankName,
                              QStringLiteral("9 Pier Lane, Unit 3, Bay District"), QStringLiteral("HKD/USD/CNY")};
  for (int row = 0; row < 8; ++row) {
    ASSERT_NE(account->value(row), nullptr);
    // The expected text is escaped because the labels hold HTML, where a plain comparison would
    // miss characters such as an ampersand.
    EXPECT_TRUE(account->value(row)->text().contains(expected[row].toHtmlEscaped())) << row;
    // Clients copy these values into their bank's form, so they must be selectable.
    EXPECT_TRUE(account->value(row)->textInteractionFlags() & Qt::TextSelectableByMouse) << row;
  }
  EXPECT_TRUE(account->label(0)->text().contains(QStringLiteral("户名: ")));

  // A tap beside it does nothing; its close icon returns to the notice.
  QTest::mouseClick(overlay_, Qt::LeftButton, {}, QPoint(3, 3));
  testing_support::spin(50);
  EXPECT_EQ(overlay_->topDialog(), account);
  auto* close = account->findChild<QAbstractButton*>(QStringLiteral("dialogCloseButton"));
  // Found by its object name; a null result is caught by click() as a failure.
  ASSERT_NO_FATAL_FAILURE(click(close));
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 1; }, 5000));
  EXPECT_EQ(overlay_->topDialog(), dialog);
  EXPECT_TRUE(dialog->goldenTile(TradeStartGoldenState::kGoldenUsd)->isChosen());
  EXPECT_TRUE(dialog->accountTile(TradeStartGoldenState::kAccountHkd)->isChosen());
  EXPECT_EQ(dialog->amount()->text(), QStringLiteral("2,500"));
  // The tail is the last four digits of 62170000111122223333.
  EXPECT_EQ(dialog->cardText()->text(), QStringLiteral("港岛银行  尾号3333"));
  EXPECT_TRUE(state(dialog).imgId.has_value());
  EXPECT_TRUE(dialog->removeButton(false)->isVisible());
}

TEST_F(StartGoldenViewTest, ARefusedNoticeSaysWhyKeepsTheEntriesAndTakesAnotherPress) {
  TdTradeStartGoldenPage* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(waitUntil([&] { return state(dialog).selectedCard != nullptr; }, 10000)) << "the demo user has a card";
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->goldenTile(TradeStartGoldenState::kGoldenCnh)));
  ASSERT_NO_FATAL_FAILURE(chooseTile(dialog->accountTile(TradeStartGoldenState::kAccountCnh)));
  typeAmount(dialog, QStringLiteral("300"));
  ASSERT_NO_FATAL_FAILURE(upload(dialog, false, picture(QDir(files_.path()), QStringLiteral("v.png"), Qt::gray)));
  // The 300 ms keep the reply away long enough to see the button disabled.
  fault(kNoticePath, Json{{"code", "1"}, {"msg", "入金通知暂停"}, {"delayMs", 300}});
  toasts_.clear();
  click(dialog->submitButton());
  EXPECT_FALSE(dialog->submitButton()->isEnabled()) << "no second press while the notice is on its way";
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("入金通知暂停")); }, 10000));
  // A refusal leaves the notice open, with amount and proof as they were, so the client need not
  // enter or upload anything again.
  EXPECT_EQ(overlay_->topDialog(), dialog);
  // Enabled again by the refusal; if it stayed disabled, closing the notice would be the only way
  // on.
  EXPECT_TRUE(dialog->submitButton()->isEnabled());
  EXPECT_EQ(dialog->amount()->text(), QStringLiteral("300"));
  EXPECT_TRUE(state(dialog).imgId.has_value());

  // Pressed again, it goes.
  toasts_.clear();
  click(dialog->submitButton());
  ASSERT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("提交成功")); }, 10000));
  // The refused notice counts as a request too, so the two presses make two.
  EXPECT_EQ(requests(kNoticePath), 2);
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  // Success ends the notice: the dialog closes and its logic is unregistered.
  EXPECT_FALSE(platform::Get::isRegistered<TradeStartGoldenLogic>());
}

}  // namespace
