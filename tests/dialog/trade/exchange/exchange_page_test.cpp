// The exchange dialog offscreen, without a server: what it shows for each
// currency, the amount's grouping, and the checks in their order (a failing
// check sends nothing, so none of these needs the sandbox).
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <limits>

#include "dialog/trade/exchange/exchange_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "widgets/choose_box_page.h"
#include "widgets/my_alert_field_page.h"

namespace {

// Every toast asked for, in order, none coalesced.
struct RecordingToaster : platform::Toaster {
  explicit RecordingToaster(QStringList* into) : into(into) {}
  void show(const QString& text, const QString&) override { into->append(text); }
  QStringList* into;
};

class ExchangePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(800, 600);
    overlay_ = new platform::Overlay(&window_);
    window_.show();
    platform::Get::put<platform::Toaster>(std::make_unique<RecordingToaster>(&toasts_));
  }
  void TearDown() override {
    overlay_->closeDialogs(overlay_->dialogCount());
    platform::Get::reset();
  }

  // Opens the dialog over principals HKD `hkd` and CNH `cnh` (none: not
  // loaded).
  ExchangePage* open(std::optional<double> hkd, std::optional<double> cnh) {
    auto* page = new ExchangePage([=](const QString& currency) { return currency == "HKD" ? hkd : cnh; });
    overlay_->showDialog(page, {});
    return page;
  }
  void type(ExchangePage* page, const QString& keys) {
    QLineEdit* input = page->amountField()->input();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, keys);
  }
  QString submit(ExchangePage* page) {
    toasts_.clear();
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    return toasts_.isEmpty() ? QString() : toasts_.last();
  }

  QWidget window_;
  platform::Overlay* overlay_ = nullptr;
  QStringList toasts_;
};

TEST_F(ExchangePageTest, AvailablePrincipalIsCutToWholeCentsInDecimal) {
  const struct {
    double value;
    const char* shown;
  } cases[] = {
      {1234.567, "1,234.56"},  {1234.56, "1,234.56"},  // 1234.56 * 100 is 123455.99999...
      {2.675, "2.67"},         {1.125, "1.12"},         // cut, never rounded up
      {0.29, "0.29"},          {1000000, "1,000,000.00"}, {-5, "-5.00"}, {-0.001, "0.00"}, {0, "0.00"},
  };
  for (const auto& c : cases) {
    ExchangePage* page = open(c.value, std::nullopt);
    QTest::mouseClick(page->hkdTile(), Qt::LeftButton);
    EXPECT_EQ(page->availableMoney()->text(), QString::fromLatin1(c.shown)) << c.value;
    // "取消" closes the dialog and takes its controller along.
    auto* cancel = page->findChild<YouButtonPage*>(QStringLiteral("exchangeCancel"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_FALSE(platform::Get::isRegistered<ExchangeLogic>());
  }
}

// A principal valued at a rate the house did not give is unknown: shown
// "--", and no amount is checked against it.
TEST_F(ExchangePageTest, AnUnknownPrincipalShowsDashesAndRefusesForWantOfTheRate) {
  ExchangePage* page = open(std::numeric_limits<double>::quiet_NaN(), 100);
  QTest::mouseClick(page->hkdTile(), Qt::LeftButton);
  EXPECT_EQ(page->availableMoney()->text(), QStringLiteral("--"));
  type(page, QStringLiteral("1"));
  EXPECT_EQ(submit(page), QStringLiteral("缺少汇率，暂不能提交"));
  EXPECT_TRUE(page->submitButton()->isEnabled()) << "nothing was sent";
}

TEST_F(ExchangePageTest, ChoosingACurrencyShowsItsPrincipalAndTheOtherCurrencyAndClearsTheAmount) {
  ExchangePage* page = open(1234.567, std::nullopt);
  EXPECT_EQ(page->availableMoney()->text(), QString());
  EXPECT_EQ(page->inCurrency()->text(), QString());
  EXPECT_FALSE(page->hkdTile()->isChosen());
  EXPECT_FALSE(page->cnhTile()->isChosen());

  QTest::mouseClick(page->hkdTile(), Qt::LeftButton);
  EXPECT_TRUE(page->hkdTile()->isChosen());
  EXPECT_EQ(page->availableMoney()->text(), QStringLiteral("1,234.56"));
  EXPECT_EQ(page->inCurrency()->text(), QStringLiteral("CNH"));

  type(page, QStringLiteral("12345.6"));
  EXPECT_EQ(page->amountField()->input()->text(), QStringLiteral("12,345.6"));

  // CNH is not loaded: it counts as 0; an amount typed against HKD is not
  // left standing against CNH.
  QTest::mouseClick(page->cnhTile(), Qt::LeftButton);
  EXPECT_TRUE(page->cnhTile()->isChosen());
  EXPECT_FALSE(page->hkdTile()->isChosen());
  EXPECT_EQ(page->availableMoney()->text(), QStringLiteral("0.00"));
  EXPECT_EQ(page->inCurrency()->text(), QStringLiteral("HKD"));
  EXPECT_EQ(page->amountField()->input()->text(), QString());
}

TEST_F(ExchangePageTest, TheChecksRunInOrderAndTheFirstFailingOneSpeaks) {
  ExchangePage* page = open(1234.567, -5);
  type(page, QStringLiteral("100"));
  EXPECT_EQ(submit(page), QStringLiteral("请选择换出币种!"));

  QTest::mouseClick(page->hkdTile(), Qt::LeftButton);
  const struct {
    const char* amount;
    const char* message;
  } cases[] = {{"", "请输入换汇换出"},
               {"0", "换汇换出需大于0!"},
               {"0.00", "换汇换出需大于0!"},
               {"1234.57", "请输入不超过可用本金的金额!"},
               {"5000", "请输入不超过可用本金的金额!"}};
  for (const auto& c : cases) {
    type(page, QString::fromLatin1(c.amount));
    EXPECT_EQ(submit(page), QString::fromUtf8(c.message)) << c.amount;
  }
  // A negative principal is refused as insufficient once the amount is
  // positive.
  QTest::mouseClick(page->cnhTile(), Qt::LeftButton);
  EXPECT_EQ(page->availableMoney()->text(), QStringLiteral("-5.00"));
  type(page, QStringLiteral("1"));
  EXPECT_EQ(submit(page), QStringLiteral("可用本金不足!"));
  EXPECT_TRUE(page->submitButton()->isEnabled());
}

TEST_F(ExchangePageTest, TheRemarkTakesFiftyCharactersAndCloseTakesTheControllerAlong) {
  ExchangePage* page = open(100, 100);
  QTest::keyClicks(page->remarkField()->input(), QString(60, QLatin1Char('x')));
  EXPECT_EQ(page->remarkField()->input()->text().size(), 50);
  ASSERT_TRUE(platform::Get::isRegistered<ExchangeLogic>());
  auto* cancel = page->findChild<YouButtonPage*>(QStringLiteral("exchangeCancel"));
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<ExchangeLogic>());
}

}  // namespace
