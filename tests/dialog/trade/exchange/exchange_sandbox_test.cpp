// The exchange end to end: the demo user signs in through the real login
// screen, opens the exchange from the "me" page's button and applies with
// real clicks and keys against the sandbox.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "common/tool/app_tool.h"
#include "dialog/trade/exchange/exchange_page.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/mine/account/my_account/my_account_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/mine_page.h"
#include "platform/get.h"
#include "widgets/choose_box_page.h"
#include "widgets/my_alert_field_page.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

const QString kExchange = QStringLiteral("FinanceAppAPI/charge/exchangeCurrency");

class ExchangeSandboxTest : public main_testing::ShellSessionTest {
 protected:
  // Signs in, opens the "me" page once the assets are loaded and presses
  // "换汇".
  ExchangePage* openExchange() {
    MinePage* mine = openMine();
    if (!mine || !assetsLoaded()) return nullptr;
    return openFromOverview<ExchangePage>(mine, "exchangeButton");
  }
  void type(ExchangePage* page, const QString& keys) {
    QLineEdit* input = page->amountField()->input();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, keys);
  }
  Json lastExchange() { return sandboxRequest(kExchange); }
};

TEST_F(ExchangeSandboxTest, AnExchangeWithinThePrincipalIsSentOnceAndOneOverItIsNot) {
  ExchangePage* page = openExchange();
  ASSERT_NE(page, nullptr);
  const MainState& state = platform::Get::find<MainLogic>().state();
  const double hkd = state.hkdUnitAsset->fycash;
  ASSERT_GT(hkd, 2000);

  QTest::mouseClick(page->hkdTile(), Qt::LeftButton);
  EXPECT_EQ(page->availableMoney()->text(), AppTool::cutToCents(hkd));
  EXPECT_EQ(page->inCurrency()->text(), QStringLiteral("CNH"));

  // One cent over the principal: refused here, nothing sent.
  type(page, AppTool::formatMoney(page->availableMoney()->text().remove(',').toDouble() + 0.01, 2).remove(','));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  EXPECT_TRUE(toasted(QStringLiteral("请输入不超过可用本金的金额!")));
  EXPECT_EQ(lastExchange()["count"], nullptr) << "nothing reached the server";

  type(page, QStringLiteral("1085.5"));
  EXPECT_EQ(page->amountField()->input()->text(), QStringLiteral("1,085.5"));
  QTest::keyClicks(page->remarkField()->input(), QStringLiteral("to CNH"));
  // A double press: the second finds the button disabled.
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  EXPECT_TRUE(toasted(QStringLiteral("提交成功")));
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_FALSE(platform::Get::isRegistered<ExchangeLogic>());

  const Json request = lastExchange();
  EXPECT_EQ(request["count"], 1);
  const Json& body = request["json"];
  ASSERT_TRUE(body.is_object()) << request.dump();
  // The caller's keys, in order, each as text.
  auto key = body.begin();
  ASSERT_EQ(key.key(), "currency");
  EXPECT_EQ(*key, "HKD");
  ++key;
  ASSERT_EQ(key.key(), "amount");
  EXPECT_EQ(*key, "1085.5");
  ++key;
  ASSERT_EQ(key.key(), "remark");
  EXPECT_EQ(*key, "to CNH");
}

// All of the available principal, to the cent, is within it: the amount is
// sent, not refused as more than there is.
TEST_F(ExchangeSandboxTest, AnExchangeOfExactlyTheAvailablePrincipalIsSent) {
  ExchangePage* page = openExchange();
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->cnhTile(), Qt::LeftButton);
  const QString all = page->availableMoney()->text().remove(u',');
  ASSERT_GT(all.toDouble(), 0) << all.toStdString();
  type(page, all);
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  EXPECT_TRUE(waitUntil([&] { return lastExchange()["count"] == 1; }, 10000)) << "the equal amount was refused";
  EXPECT_FALSE(toasted(QStringLiteral("请输入不超过可用本金的金额!")));
  EXPECT_EQ(lastExchange()["json"]["amount"], all.toStdString());
  EXPECT_EQ(lastExchange()["json"]["currency"], "CNH");
}

TEST_F(ExchangeSandboxTest, ARefusalIsShownAndTheDialogKeepsItsEntries) {
  ExchangePage* page = openExchange();
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->cnhTile(), Qt::LeftButton);
  type(page, QStringLiteral("100"));
  ASSERT_TRUE(sandbox_test::setFault(http_, sandbox_.businessUrl(),
                                     Json{{"path", kExchange.toStdString()}, {"code", "1"}, {"msg", "换汇暂停"}}));
  QTest::mouseClick(page->submitButton(), Qt::LeftButton);
  EXPECT_TRUE(toasted(QStringLiteral("换汇暂停")));
  EXPECT_EQ(overlay_->topDialog(), page);
  EXPECT_EQ(page->amountField()->input()->text(), QStringLiteral("100"));
  EXPECT_TRUE(page->submitButton()->isEnabled()) << "a refused application may be tried again";
}

}  // namespace
