// The deposit list offscreen against the sandbox: the hint until a non-empty
// list arrives, the table's rows (currency, amount in the number's default
// text, the state cell), scrolling beyond five rows, a refused list, and the
// banner that replaces the list by the notice.
#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest/QTest>

#include "dialog/trade/trade_golden/td_trade_golden_page.h"
#include "dialog/trade/trade_startgolden/td_trade_start_golden_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "support/recording_toaster.h"
#include "support/sandbox_api_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/td_dialog_layer.h"

namespace {

using api_testing::SignedInSandboxTest;
using sandbox_test::Json;
using testing_support::waitUntil;

// The same path is used to set the sandbox's answer and to count requests, so both always refer to
// one endpoint.
const QString kListPath = QStringLiteral("FinanceAppAPI/charge/queryExchangeCharge");

using testing_support::RecordingToaster;

// Builds one deposit in the server's shape. The order number follows the id, so entry(3, 88,
// "CNH", 0) carries "RJ0003"; the date is the same for every entry.
Json entry(int id, double price, const char* currency, int status) {
  return Json{{"id", id},           {"price", price},           {"chargeDate", "2026-12-01 10:00:00"},
              {"currency", currency}, {"orderNo", "RJ000" + std::to_string(id)}, {"status", status}};
}

// Each test signs in through the base fixture, then opens the dialog with a prepared reply and
// reads the widgets. Toasts land in toasts_, so a test can check both what was said and that
// nothing was.
class TdTradeGoldenViewTest : public SignedInSandboxTest {
 protected:
  void SetUp() override {
    SignedInSandboxTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the rest relies on it.
    if (HasFatalFailure()) return;
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    platform::Get::put<platform::Toaster>(std::unique_ptr<platform::Toaster>(new RecordingToaster(&toasts_)));
    window_.resize(1000, 760);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void TearDown() override {
    while (overlay_->dialogCount() > 0) TdDialogLayer::close(overlay_->topDialog());
    // The recorder was given a pointer to toasts_, a member of this fixture, so it must leave the
    // registry before the fixture is destroyed.
    platform::Get::remove<platform::Toaster>();
    SignedInSandboxTest::TearDown();
  }

  // Opens the list with the sandbox answering `reply` and waits for it.
  TdTradeGoldenPage* open(const Json& reply) {
    // The reply is set before the dialog exists, because opening the dialog is what sends the
    // request.
    fault(kListPath, reply);
    // Counted relative to this point, since a test may open the list more than once against the
    // same sandbox.
    const int before = requests(kListPath);
    EXPECT_TRUE(TdDialogLayer::open(new TdTradeGoldenPage, false));
    auto* dialog = qobject_cast<TdTradeGoldenPage*>(overlay_->topDialog());
    // Not an ASSERT: a fatal assertion cannot be used in a function that returns a value. Callers
    // check the returned pointer themselves.
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(waitUntil([&] { return requests(kListPath) == before + 1; }, 10000));
    // The count shows that the request reached the sandbox, not that the dialog has handled the
    // reply, hence the extra 100 ms.
    testing_support::spin(100);
    return dialog;
  }

  // How many requests the sandbox received on `path`.
  int requests(const QString& path) {
    const Json last = lastRequest(path);
    // A path not requested yet may have no numeric count, which reads as 0. The key is tested
    // first because indexing a const Json with a missing key is undefined.
    return last.contains("count") && last["count"].is_number() ? last["count"].get<int>() : 0;
  }

  QString cell(TdTradeGoldenPage* dialog, int row, int column) {
    // QTableWidget returns null for a cell without an item; the marker text then fails the
    // comparison readably instead of crashing the test.
    QTableWidgetItem* item = dialog->rows()->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
  }

  QStringList toasts_;
};

TEST_F(TdTradeGoldenViewTest, AnAmountIsWrittenAsTheNumbersDefaultText) {
  // A whole number keeps one decimal, and 99999999.99 must keep all its digits: six significant
  // digits, Qt's default for a double, would give "1e+08".
  const struct {
    double price;
    const char* shown;
  } cases[] = {{1000, "1000.0"}, {1234.5, "1234.5"}, {0, "0.0"}, {0.1, "0.1"}, {99999999.99, "99999999.99"}};
  for (const auto& c : cases) EXPECT_EQ(TdTradeGoldenPage::priceText(c.price), QString::fromLatin1(c.shown)) << c.price;
}

TEST_F(TdTradeGoldenViewTest, NoDepositsShowTheHintAndNoTable) {
  TdTradeGoldenPage* dialog = open(Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array()}});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(360, 320));
  EXPECT_TRUE(dialog->hint()->isVisible());
  EXPECT_EQ(dialog->hint()->text(), QStringLiteral("入金记录请至[我的资金流水]中查看"));
  EXPECT_FALSE(dialog->table()->isVisible());
  EXPECT_TRUE(toasts_.isEmpty()) << toasts_.join('|').toStdString();
}

TEST_F(TdTradeGoldenViewTest, AListReplacesTheHintByOneRowPerEntryWithItsState) {
  // States 0, 2 and 5 lie on both sides of 1, so a check such as "at least 1" would not pass for
  // the credited state.
  Json list = Json::array({entry(1, 1000, "HKD", 1), entry(2, 1234.5, "USD", 2), entry(3, 88, "CNH", 0),
                           entry(4, 7, "HKD", 5)});
  TdTradeGoldenPage* dialog = open(Json{{"code", "0"}, {"msg", "ok"}, {"data", list}});
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->table()->isVisible());
  EXPECT_FALSE(dialog->hint()->isVisible());
  ASSERT_EQ(dialog->rows()->rowCount(), 4);
  EXPECT_EQ(cell(dialog, 0, 0), QStringLiteral("HKD   "));
  EXPECT_EQ(cell(dialog, 0, 1), QStringLiteral("1000.0"));
  EXPECT_EQ(cell(dialog, 1, 1), QStringLiteral("1234.5"));
  // 1 is credited; every other state is still being credited.
  const char* states[] = {"入金", "入账中", "入账中", "入账中"};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(cell(dialog, row, 2), QString::fromUtf8(states[row])) << row;
  EXPECT_EQ(dialog->rows()->rowHeight(0), 32);
  // The height is five rows of 32 whatever the count; four rows take 128 of the 160, which leaves
  // the scroll bar no range.
  EXPECT_EQ(dialog->rows()->height(), 160);
  EXPECT_EQ(dialog->rows()->verticalScrollBar()->maximum(), 0) << "four rows fit";

  auto* header = dialog->findChild<QLabel*>(QStringLiteral("tradeGoldenHeader0"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text(), QStringLiteral("币种: "));
  platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  // Only the header is waited for. The cells below are read at once, so they must have been
  // retranslated by the time the header has changed.
  EXPECT_TRUE(waitUntil([&] { return header->text() == QStringLiteral("Currency: "); }, 2000)) << header->text().toStdString();
  EXPECT_EQ(cell(dialog, 0, 2), QStringLiteral("Deposit"));
  EXPECT_EQ(cell(dialog, 1, 2), QStringLiteral("Crediting"));
  platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
}

TEST_F(TdTradeGoldenViewTest, SixEntriesScrollWithinTheList) {
  Json list = Json::array();
  for (int i = 0; i < 6; ++i) list.push_back(entry(i + 1, 100 + i, "HKD", 2));
  TdTradeGoldenPage* dialog = open(Json{{"code", "0"}, {"msg", "ok"}, {"data", list}});
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->rows()->rowCount(), 6);
  EXPECT_EQ(dialog->rows()->height(), 160);
  // Six rows need 6 * 32 = 192, which is 32 more than the 160 shown.
  EXPECT_GT(dialog->rows()->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(dialog->size(), QSize(360, 320)) << "the dialog does not grow";
}

TEST_F(TdTradeGoldenViewTest, ARefusedListSaysWhyAndKeepsTheHint) {
  TdTradeGoldenPage* dialog = open(Json{{"code", "1"}, {"msg", "查询失败"}});
  ASSERT_NE(dialog, nullptr);
  // The toast is waited for before the hint is checked, so the hint is seen after the refusal was
  // handled and not merely before any reply.
  EXPECT_TRUE(waitUntil([&] { return toasts_.contains(QStringLiteral("查询失败")); }, 5000));
  EXPECT_TRUE(dialog->hint()->isVisible());
  EXPECT_FALSE(dialog->table()->isVisible());
}

TEST_F(TdTradeGoldenViewTest, TheBannerReplacesTheListByTheNoticeAndTheCloseIconTakesTheControllerAlong) {
  TdTradeGoldenPage* dialog = open(Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array()}});
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(platform::Get::isRegistered<TdTradeGoldenLogic>());
  QTest::mouseClick(dialog->banner(), Qt::LeftButton);
  // Count and type are tested together: a count of 1 alone also holds for the list before the
  // click, and the type alone would allow the list to remain underneath.
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 1 && qobject_cast<TdTradeStartGoldenPage*>(overlay_->topDialog()); }, 5000));
  EXPECT_FALSE(platform::Get::isRegistered<TdTradeGoldenLogic>());
  EXPECT_TRUE(platform::Get::isRegistered<TradeStartGoldenLogic>());
  TdDialogLayer::close(overlay_->topDialog());
  ASSERT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));

  // The banner closed the first list, so the close icon needs a fresh one, opened only after the
  // overlay is empty again.
  dialog = open(Json{{"code", "0"}, {"msg", "ok"}, {"data", Json::array()}});
  ASSERT_NE(dialog, nullptr);
  auto* close = dialog->findChild<QAbstractButton*>(QStringLiteral("dialogCloseButton"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return overlay_->dialogCount() == 0; }, 5000));
  EXPECT_FALSE(platform::Get::isRegistered<TdTradeGoldenLogic>());
}

}  // namespace
