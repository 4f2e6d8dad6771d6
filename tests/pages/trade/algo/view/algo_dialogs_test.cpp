// The algorithmic order's confirmation, the sub-order warning and the pick
// list on the overlay layer, driven by clicks: what they show in both
// languages, which clicks close them and what runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTest>
#include <functional>

#include "common/color/fixed_colors.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order.h"
#include "pages/trade/algo/view/order_num_warn.h"
#include "pages/trade/algo/view/select_pop.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/overlay.h"
#include "support/test_helpers.h"
#include "utils/translation/installed_messages.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/trade_dialog.h"
#include "widgets/widget_test_support.h"
#include "widgets/you_button_page.h"

namespace {

// Opens the dialogs through their static open() functions over a 1000 by 640 host window, then
// finds child widgets by object name and checks texts, colours, geometry and how many dialogs
// remain open. Two builders supply the order data, and the fixture holds the overlay and the
// lookup and click helpers the tests share. The locale has to be chosen before a model is built,
// because the builders translate some texts on the spot. The overlay has to exist before a dialog
// opens, as the open() calls are handed none. The pick list is different: it is built straight on
// the host and given its geometry by the test.
AlgoDialogModel twapBuy() {
  AlgoDialogModel model;
  model.algoType = AlgoTool::kTwap;
  model.algoName = QStringLiteral("TWAP");
  model.stockName = QStringLiteral("港湾银行");
  model.stockCode = QStringLiteral("600001");
  // The side is translated while the model is built and kept as a finished string with its
  // full-width brackets, so a later language switch cannot change it.
  model.sideText = QStringLiteral("（") + translate(QStringLiteral("买")) + QStringLiteral("）");
  model.priceText = QStringLiteral("12.50");
  model.numText = QStringLiteral("12,000") + translate(QStringLiteral("股"));
  // The amount is a ready text that matches the other fields, 12,000 x 12.50 = 150,000; nothing
  // here computes it.
  model.amountText = QStringLiteral("150,000.00 CNY");
  return model;
}

// Starts from the TWAP order, so stock, share count and amount stay the same. The condition and
// the trigger price are filled only here, which is what lets the tests tell the two kinds of
// confirmation apart.
AlgoDialogModel triggerSell() {
  AlgoDialogModel model = twapBuy();
  model.algoType = AlgoTool::kTrigger;
  model.algoName = QStringLiteral("Trigger");
  model.sideText = QStringLiteral("（") + translate(QStringLiteral("卖")) + QStringLiteral("）");
  model.priceText = translate(QStringLiteral("对手一档"));
  model.conditionText = translate(QStringLiteral("大于等于"));
  model.triggerPriceText = QStringLiteral("12.30");
  return model;
}

class AlgoDialogTest : public InstalledMessages {
 protected:
  void SetUp() override {
    // The base set-up runs before a locale is chosen, and each test starts in Chinese whatever the
    // one before it left behind.
    InstalledMessages::SetUp();
    useLocale("zh_CN");
    overlay_ = new platform::Overlay(&host_);
    // The size decides where centred dialogs land: one 400 wide starts at x = (1000 - 400) / 2 =
    // 300, which leaves the corner used by clickBeside() free.
    host_.showSized({1000, 640});
  }

  // The click goes to whatever child lies at the host's corner, since QTest delivers it straight
  // to the widget it is given. The first (5, 5) is in host coordinates, the second in those of the
  // child found.
  void clickBeside() { QTest::mouseClick(host_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5)); }
  // A missing name is recorded as a failure and the null pointer is still returned, because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  static QAbstractButton* button(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static void click(QWidget* dialog, const char* name) { QTest::mouseClick(button(dialog, name), Qt::LeftButton); }
  static QLabel* label(QWidget* dialog, const char* name) {
    auto* found = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // A missing label gives an empty string, so the comparison fails with a readable message instead
  // of dereferencing null.
  static QString text(QWidget* dialog, const char* name) {
    QLabel* found = label(dialog, name);
    return found ? found->text() : QString();
  }
  // A QLabel draws its text with the WindowText role by default, so the palette tells the text
  // colour without rendering anything.
  static QColor color(QWidget* dialog, const char* name) {
    return label(dialog, name)->palette().color(QPalette::WindowText);
  }
  // The geometry of `widget` in the dialog's coordinates.
  static QRect inDialog(QWidget* dialog, QWidget* widget) {
    // geometry() would be relative to the direct parent, which may be a nested container. mapTo()
    // needs `dialog` to be an ancestor of `widget`.
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
  }
  int open() const { return overlay_->dialogCount(); }

  widget_test::ThemedWindow host_;
  platform::Overlay* overlay_ = nullptr;
};

}  // namespace

// ---- How the order dialogs come in -------------------------------------------

TEST_F(AlgoDialogTest, TheOrderAndConfirmationDialogsSlideIntoTheirPlaceIn100Ms) {
  // The dialogs are wrapped in functions so that each one opens only when its turn in the loop
  // comes, on an otherwise empty overlay.
  const std::pair<const char*, std::function<QWidget*()>> openers[] = {
      {"TradeConfirm",
       [] {
         return TradeConfirm::open(TradeOrderModel{}, TradeConfirm::sideText(true), TdFixedColors::rise(), [] {});
       }},
      {"AlgoOrderDialog", [] { return AlgoOrderDialog::open(twapBuy(), TdFixedColors::rise(), [] {}); }},
      {"TradeNumWarn", [] { return TradeNumWarn::open(30000); }},
      {"TradeDialog", [] { return TradeDialog::open(QStringLiteral("平仓"), QStringLiteral("?"), [] {}); }},
  };
  for (const auto& [name, opener] : openers) {
    QWidget* dialog = opener();
    ASSERT_NE(dialog, nullptr) << name;
    // findChild() sees only descendants, so the animation has to be parented to the dialog or to
    // something inside it.
    auto* slide = dialog->findChild<QPropertyAnimation*>();
    ASSERT_NE(slide, nullptr) << name;
    EXPECT_EQ(slide->duration(), 100) << name;
    EXPECT_EQ(slide->propertyName(), "pos") << name;
    const QPoint place = slide->endValue().toPoint();
    // The end of the slide is the centre of the host in whole pixels. A 350 by 180 panel, for
    // example, ends at (325, 230).
    EXPECT_EQ(place, QPoint((host_.width() - dialog->width()) / 2, (host_.height() - dialog->height()) / 2)) << name;
    // This has to come before the wait below: once the event loop runs, the animation moves the
    // dialog to its place.
    EXPECT_GT(dialog->y(), place.y()) << name;  // still below its place
    // The limit is ten times the duration, to leave room for a slow machine.
    EXPECT_TRUE(testing_support::waitUntil([&] { return dialog->pos() == place; }, 1000)) << name;
    overlay_->closeTop();
  }
}

// ---- AlgoOrderDialog -------------------------------------------------------

TEST_F(AlgoDialogTest, TheConfirmationShowsTheOrderAndConfirmRunsAfterClosing) {
  int confirms = 0;
  // -1 is no possible dialog count, so it separates a callback that never ran from one that ran
  // with no dialog open.
  int openWhenConfirmed = -1;
  AlgoOrderDialog* dialog = AlgoOrderDialog::open(twapBuy(), TdFixedColors::rise(), [&] {
    ++confirms;
    openWhenConfirmed = open();
  });
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<MyAlertHeadPage*>()->title(), "交易确认");
  EXPECT_EQ(text(dialog, "algoSecurityLabel"), "交易品种 : ");
  EXPECT_EQ(text(dialog, "algoSecurity"), "港湾银行 600001");
  EXPECT_EQ(text(dialog, "algoSide"), "（买）");
  // The side takes the colour handed to open(); the trigger test passes another one and expects
  // that instead.
  EXPECT_EQ(color(dialog, "algoSide"), TdFixedColors::of(0xFFFB5B51));
  EXPECT_EQ(text(dialog, "algoTypeLabel"), "算法类型 : ");
  EXPECT_EQ(text(dialog, "algoType"), "TWAP");
  EXPECT_EQ(text(dialog, "algoPriceLabel"), "价格 : ");
  EXPECT_EQ(text(dialog, "algoPrice"), "12.50");
  EXPECT_EQ(color(dialog, "algoPrice"), TdFixedColors::of(0xFFFCBD31));
  EXPECT_EQ(text(dialog, "algoSharesLabel"), "股数 : ");
  EXPECT_EQ(text(dialog, "algoShares"), "12,000股");
  EXPECT_EQ(text(dialog, "algoAmountLabel"), "预估金额 : ");
  EXPECT_EQ(text(dialog, "algoAmount"), "150,000.00 CNY");
  EXPECT_EQ(color(dialog, "algoTypeLabel"), TradeColorTool().leftTextColor());
  EXPECT_EQ(color(dialog, "algoType"), TradeColorTool().titleColor());
  // Only a trigger order has a condition.
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("algoConditionLabel")), nullptr);

  // A click outside leaves the confirmation open. The cancel button and the head's close button
  // both close it without running the callback.
  clickBeside();
  EXPECT_EQ(open(), 1);
  click(dialog, "dialogCancel");
  EXPECT_EQ(open(), 0);
  EXPECT_EQ(confirms, 0);

  dialog = AlgoOrderDialog::open(twapBuy(), TdFixedColors::rise(), [&] { ++confirms; });
  click(dialog, "dialogCloseButton");
  EXPECT_EQ(open(), 0);
  EXPECT_EQ(confirms, 0);

  dialog = AlgoOrderDialog::open(twapBuy(), TdFixedColors::rise(), [&] {
    ++confirms;
    openWhenConfirmed = open();
  });
  click(dialog, "dialogConfirm");
  EXPECT_EQ(confirms, 1);
  // The callback counted no open dialog, so the confirmation had gone before it ran. A callback
  // that opens a dialog of its own therefore does not stack it on this one.
  EXPECT_EQ(openWhenConfirmed, 0);
  EXPECT_EQ(open(), 0);
}

TEST_F(AlgoDialogTest, TheConfirmationLaysOutItsLinesAndButtons) {
  AlgoOrderDialog* dialog = AlgoOrderDialog::open(twapBuy(), TdFixedColors::rise(), {});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->width(), 400);
  const QRect security = inDialog(dialog, label(dialog, "algoSecurityLabel"));
  EXPECT_EQ(security.left(), 30);
  EXPECT_EQ(security.top(), 38 + 30);
  const QRect kind = inDialog(dialog, label(dialog, "algoTypeLabel"));
  EXPECT_EQ(kind.left(), 30);
  // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below it, and
  // 8 is the gap between the lines. The right edges below are worked out the same way.
  EXPECT_EQ(kind.top(), security.bottom() + 1 + 8);
  EXPECT_EQ(inDialog(dialog, label(dialog, "algoShares")).right() + 1, 400 - 30);

  auto* cancel = qobject_cast<YouButtonPage*>(button(dialog, "dialogCancel"));
  auto* confirm = qobject_cast<YouButtonPage*>(button(dialog, "dialogConfirm"));
  ASSERT_TRUE(cancel && confirm);
  // With 95 px at each side and 16 between them, two equal buttons are (400 - 2 * 95 - 16) / 2 =
  // 97 px wide. The buttons' geometry() is compared directly with the dialog's size, so their
  // parent must share the dialog's origin.
  EXPECT_EQ(cancel->geometry().left(), 95);
  EXPECT_EQ(cancel->width(), confirm->width());
  EXPECT_EQ(confirm->geometry().left() - cancel->geometry().right() - 1, 16);
  EXPECT_EQ(400 - confirm->geometry().right() - 1, 95);
  EXPECT_EQ(cancel->options().radius, 4);
  EXPECT_EQ(confirm->options().background, TdFixedColors::of(0xFFF4B019));
  EXPECT_EQ(confirm->options().textColor, TdFixedColors::of(0xFF222222));
  const QRect amount = inDialog(dialog, label(dialog, "algoAmount"));
  EXPECT_EQ(cancel->geometry().top() - amount.bottom() - 1, 30);
  EXPECT_EQ(dialog->height() - cancel->geometry().bottom() - 1, 20);
}

TEST_F(AlgoDialogTest, ATriggerConfirmationAddsItsConditionAndFollowsTheLanguage) {
  // Comes before triggerSell(), whose side, price and condition texts are translated as it builds
  // the model.
  useLocale("en_US");
  AlgoDialogModel model = triggerSell();
  // Long enough to need more than one line in a 400 px dialog.
  model.amountText = QStringLiteral("Estimated 1,234,567,890.00 HKD, of which a long tail of fees and levies ") +
                     QStringLiteral("that goes on and on and on and on and on and on and on and on and on and on ") +
                     QStringLiteral("and on and on and on and on and on and on and on and on and on and on and on");
  AlgoOrderDialog* dialog = AlgoOrderDialog::open(model, TdFixedColors::of(0xFF00BD9A), {});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<MyAlertHeadPage*>()->title(), "Trading confirm");
  EXPECT_EQ(text(dialog, "algoSecurityLabel"), "Security : ");
  EXPECT_EQ(text(dialog, "algoSide"), "（Sell）");
  EXPECT_EQ(color(dialog, "algoSide"), TdFixedColors::of(0xFF00BD9A));
  EXPECT_EQ(text(dialog, "algoTypeLabel"), "Algorithm Type : ");
  EXPECT_EQ(text(dialog, "algoType"), "Trigger");
  EXPECT_EQ(text(dialog, "algoPrice"), "Rival first gear");
  EXPECT_EQ(text(dialog, "algoSharesLabel"), "Shares : ");
  EXPECT_EQ(text(dialog, "algoAmountLabel"), "Estimated amounts : ");
  EXPECT_EQ(text(dialog, "algoConditionLabel"), "Condition : ");
  EXPECT_EQ(text(dialog, "algoCondition"), "g/equal");
  EXPECT_EQ(text(dialog, "algoTriggerPriceLabel"), "Trigger Price : ");
  EXPECT_EQ(text(dialog, "algoTriggerPrice"), "12.30");
  EXPECT_EQ(inDialog(dialog, label(dialog, "algoTriggerPrice")).right() + 1, 400 - 30);

  // The amount wraps, to three lines at most.
  QLabel* amount = label(dialog, "algoAmount");
  const int line = amount->fontMetrics().lineSpacing();
  EXPECT_GT(amount->height(), line);
  EXPECT_LE(amount->height(), 3 * line);
  // The condition line starts 8 px below the real bottom of the amount, so a wrapped amount pushes
  // it down instead of running into it.
  EXPECT_EQ(inDialog(dialog, label(dialog, "algoConditionLabel")).top(), inDialog(dialog, amount).bottom() + 1 + 8);
  widget_test::savePicture(&host_, QStringLiteral("algo_order_trigger_en"));

  // The labels follow a language switch; the form's own texts stay as given.
  useLocale("zh_CN");
  // Delivers the waiting LanguageChange events at once; posted events otherwise wait for the event
  // loop, and the labels could still be in English.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(dialog->findChild<MyAlertHeadPage*>()->title(), "交易确认");
  EXPECT_EQ(text(dialog, "algoConditionLabel"), "触发条件 : ");
  EXPECT_EQ(text(dialog, "algoTriggerPriceLabel"), "触发价格 : ");
  EXPECT_EQ(button(dialog, "dialogConfirm")->text(), "确定");
}

// ---- TradeNumWarn ----------------------------------------------------------

TEST_F(AlgoDialogTest, TheWarningShowsTheLimitAndClosesByItsButtonOnly) {
  // With no value given, the limit depends on the algorithm: the messages show 30000 for TWAP here
  // and 300000 for the trigger order below.
  TradeNumWarn* warn = TradeNumWarn::open(AlgoTool::subOrderLimit(std::nullopt, AlgoTool::kTwap));
  ASSERT_NE(warn, nullptr);
  EXPECT_EQ(warn->size(), QSize(350, 180));
  EXPECT_EQ(warn->findChild<MyAlertHeadPage*>()->title(), "提示");
  QLabel* message = warn->findChild<QLabel*>(QStringLiteral("dialogMessage"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "单笔子订单超过30000股上限，请减少数量或增长委托时间！");
  EXPECT_EQ(message->palette().color(QPalette::WindowText), TradeColorTool().titleColor());
  EXPECT_EQ(message->geometry().left(), 20);
  EXPECT_EQ(message->width(), 350 - 2 * 20);
  EXPECT_EQ(message->y(), 38 + 25);
  auto* confirm = qobject_cast<YouButtonPage*>(button(warn, "dialogConfirm"));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->size(), QSize(80, 26));
  EXPECT_EQ(confirm->y() - message->geometry().bottom() - 1, 40);
  // One pixel of slack covers whole-pixel rounding: an 80 px button at x = 135 has its centre at
  // 174, not 175.
  EXPECT_NEAR(confirm->geometry().center().x(), 350 / 2, 1);
  EXPECT_EQ(confirm->options().radius, 3);
  EXPECT_EQ(confirm->options().background, TdFixedColors::of(0xFFFCBD31));
  EXPECT_EQ(confirm->options().textColor, TdFixedColors::of(0xFF1E1F22));

  clickBeside();
  EXPECT_EQ(open(), 1);
  click(warn, "dialogConfirm");
  EXPECT_EQ(open(), 0);

  useLocale("en_US");
  warn = TradeNumWarn::open(AlgoTool::subOrderLimit(std::nullopt, AlgoTool::kTrigger));
  EXPECT_EQ(warn->findChild<MyAlertHeadPage*>()->title(), "Tip");
  message = warn->findChild<QLabel*>(QStringLiteral("dialogMessage"));
  EXPECT_EQ(message->text(),
            "Single sub order exceeds the upper limit of 300000 shares, please reduce the quantity or increase the "
            "commission time！");
  // The longer English message shows whole: the panel grows instead.
  EXPECT_EQ(warn->width(), 350);
  EXPECT_GE(warn->height(), 180);
  // heightForWidth() is the height the wrapped text needs at this width, so a smaller label would
  // cut the message.
  EXPECT_GE(message->height(), message->heightForWidth(message->width()));
  confirm = qobject_cast<YouButtonPage*>(button(warn, "dialogConfirm"));
  // The 40 px gap is the same as in Chinese, so the extra text height goes into the panel and not
  // out of the spacing.
  EXPECT_EQ(confirm->y() - message->geometry().bottom() - 1, 40);
  EXPECT_GE(warn->height() - confirm->geometry().bottom() - 1, 8);
  widget_test::savePicture(&host_, QStringLiteral("algo_num_warn_en"));
  click(warn, "dialogCloseButton");
  EXPECT_EQ(open(), 0);
}

// ---- AlgoSelectPop ---------------------------------------------------------

TEST_F(AlgoDialogTest, APickListRowClickGivesItsIndex) {
  // Declared before the list, whose callback holds a reference to it, so it outlives the list.
  QList<int> picked;
  AlgoSelectPop pop({QStringLiteral("大于"), QStringLiteral("大于等于"), QStringLiteral("小于"), QStringLiteral("小于等于")},
                    [&](int index) { picked.append(index); }, &host_);
  // Four rows of 30 px fill the 120 px exactly, so no row is scrolled out of view.
  pop.setGeometry(100, 100, 100, 120);
  pop.show();
  QTest::qWait(0);
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(pop.visualRect(pop.model()->index(row, 0)), QRect(0, 30 * row, pop.viewport()->width(), 30));

  // y = 75 lies in the middle of row 2, which covers 60 to 89; y = 1 lies in row 0, close to its
  // upper edge.
  QTest::mouseClick(pop.viewport(), Qt::LeftButton, {}, QPoint(50, 2 * 30 + 15));
  QTest::mouseClick(pop.viewport(), Qt::LeftButton, {}, QPoint(10, 1));
  EXPECT_EQ(picked, (QList<int>{2, 0}));
  EXPECT_EQ(pop.grab().toImage().pixelColor(95, 3 * 30 + 28), TradeColorTool().popBgColor());
}

TEST_F(AlgoDialogTest, APickListScrollsWhenItsRowsDoNotFit) {
  QList<int> picked;
  QStringList keys;
  // All the rows carry the same text, so only the index can tell which one was clicked.
  for (int i = 0; i < 8; ++i) keys << QStringLiteral("大于");
  AlgoSelectPop pop(keys, [&](int index) { picked.append(index); }, &host_);
  pop.setGeometry(100, 100, 100, 60);
  pop.show();
  QTest::qWait(0);
  pop.scrollTo(pop.model()->index(7, 0));
  // The 60 px view holds two rows. Scrolled to the end it shows rows 6 and 7, and y = 45 falls in
  // the lower one. A list that ignored the scroll offset would report 1.
  QTest::mouseClick(pop.viewport(), Qt::LeftButton, {}, QPoint(50, 45));
  EXPECT_EQ(picked, (QList<int>{7}));
}
