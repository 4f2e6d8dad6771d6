// The order forms' controls and the trade confirmation, offscreen and driven
// by clicks and keys: the order book's labels, colours and taps, the stepper
// field's filters, the QFII notice and the confirmation's size, title, side
// colour and buttons in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "common/color/fixed_colors.h"
#include "pages/trade/order_trade/common/trade_add_button_widget.h"
#include "pages/trade/order_trade/trade_deal/widget/trade_warn_widget.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "pages/trade/trade_new/view/trade_share.h"
#include "platform/overlay.h"
#include "platform/text_controller.h"
#include "utils/translation/installed_messages.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/trade_confirm_buy_sell.h"
#include "widgets/widget_test_support.h"

namespace {

// Every test here starts with the Chinese texts installed and an empty themed window. The widgets
// under test are created on the heap with window_ as their parent, so the window owns them and no
// test deletes one.
class OrderControlsTest : public InstalledMessages {
 protected:
  // The locale is set before any widget exists, so first texts are Chinese. A derived fixture has
  // to call this before it builds its own widgets.
  void SetUp() override {
    InstalledMessages::SetUp();
    useLocale(QStringLiteral("zh_CN"));
  }
  // A language change reaches widgets as posted events, and a test body has no running event loop
  // to deliver them. Sending them by hand, with nullptr meaning every receiver, makes the new
  // texts readable on the next line.
  void switchTo(const char* locale) {
    useLocale(QString::fromLatin1(locale));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
  widget_test::ThemedWindow window_;
};

// One quote covers the book's cases: ask prices above the previous close of 10.0, a bid exactly at
// it and bids below it, plus quantities on either side of the points where they get shortened.
TradeSharesView::Quote sampleQuote() {
  TradeSharesView::Quote quote;
  quote.askPrices = {10.01, 10.02, 0};  // level 3 at 0, levels 4 and 5 missing
  quote.askQuantities = {1200, 250000, 0};
  quote.bidPrices = {10.0, 9.99, 9.98, 9.97, 9.96};
  quote.bidQuantities = {300, 150000000, 5, 6, 7};
  quote.preClose = 10.0;
  quote.limitUp = 11.0;
  quote.limitDown = 9.0;
  quote.hasStock = true;
  return quote;
}

TEST_F(OrderControlsTest, TheBookLabelsColoursAndShortensItsLevels) {
  QStringList tapped;
  // The callback gets the price as text, already formatted with the book's decimals, and the list
  // keeps the taps in order.
  auto* book = new TradeSharesView([&](const QString& price) { tapped << price; }, &window_);
  book->setFixedWidth(260);
  book->setQuote(sampleQuote(), 2);
  window_.showSized({300, 420});

  const TradeSharesView::Level ask1 = book->level(true, 1);
  EXPECT_EQ(ask1.label, QStringLiteral("卖1"));
  EXPECT_EQ(ask1.price, QStringLiteral("10.01"));
  // 10.01 lies above the previous close of 10.0, which makes it a rise.
  EXPECT_EQ(ask1.priceColor, TdFixedColors::rise());
  // Below 10,000 a quantity is only grouped: 1200 gives "1,200". From the larger samples, 250000 /
  // 10,000 gives "25.00万" and 150000000 / 100,000,000 gives "1.50亿".
  EXPECT_EQ(ask1.quantity, QStringLiteral("1,200"));
  EXPECT_EQ(book->level(true, 2).quantity, QStringLiteral("25.00万"));
  EXPECT_EQ(book->level(true, 3).price, QStringLiteral("--"));  // at 0
  EXPECT_EQ(book->level(true, 3).quantity, QStringLiteral("--"));
  EXPECT_EQ(book->level(true, 5).price, QStringLiteral("--"));  // missing
  const TradeSharesView::Level bid1 = book->level(false, 1);
  EXPECT_EQ(bid1.label, QStringLiteral("买1"));
  // 10.0 equals the previous close, so it is neither rise nor fall and takes the plain field
  // colour.
  EXPECT_EQ(bid1.priceColor, TradeColorTool().fieldColor());  // at the previous close
  EXPECT_EQ(book->level(false, 2).priceColor, TdFixedColors::fall());
  EXPECT_EQ(book->level(false, 2).quantity, QStringLiteral("1.50亿"));
  EXPECT_EQ(book->limitUpText(), QStringLiteral("11.00"));
  EXPECT_EQ(book->limitDownText(), QStringLiteral("9.00"));
  // Asks run from level 5 at the top down to level 1.
  EXPECT_LT(book->levelRect(true, 5).top(), book->levelRect(true, 1).top());
  // With the check above, this fixes the whole column: ask 5 at the top, ask 1 below it, then bid
  // 1.
  EXPECT_LT(book->levelRect(true, 1).top(), book->levelRect(false, 1).top());

  QTest::mouseClick(book, Qt::LeftButton, {}, book->levelRect(false, 2).center());
  QTest::mouseClick(book, Qt::LeftButton, {}, book->levelRect(true, 3).center());  // price 0: nothing
  QTest::mouseClick(book, Qt::LeftButton, {}, book->levelRect(true, 5).center());  // missing: nothing
  // Comparing the whole list, not just its last entry, also proves that the two dead levels
  // reported nothing.
  EXPECT_EQ(tapped, (QStringList{"9.99"}));

  // Three decimals: shown and handed over so.
  book->setQuote(sampleQuote(), 3);
  QTest::mouseClick(book, Qt::LeftButton, {}, book->levelRect(true, 1).center());
  EXPECT_EQ(tapped.last(), QStringLiteral("10.010"));
  EXPECT_EQ(book->level(true, 1).price, QStringLiteral("10.010"));

  switchTo("en_US");
  // No new quote is set after the switch, so the labels must follow the language on their own.
  EXPECT_EQ(book->level(true, 1).label, QStringLiteral("Sell1"));
  EXPECT_EQ(book->level(false, 5).label, QStringLiteral("Buy5"));

  // No stock: the limits show "--".
  book->setQuote({}, 2);
  EXPECT_EQ(book->limitUpText(), QStringLiteral("--"));
  EXPECT_EQ(book->level(true, 1).price, QStringLiteral("--"));
}

// Two fields, one with 0 decimals and one with 2, show that the filter depends on digits. Typed
// text is read back from the controllers, which is where a form would read it.
TEST_F(OrderControlsTest, TheStepperFieldTakesWholeNumbersOrItsDecimalsAndStepsThroughTheForm) {
  platform::TextController quantity;
  platform::TextController price;
  QStringList changes;
  QList<bool> steps;
  AddSubButtonPage::Options options;
  options.label = QStringLiteral("交易数量");
  options.digits = 0;
  // Both fields get this same callback, so changes mixes their edits. Its last entry belongs to
  // the price only because the price is typed last.
  options.onChanged = [&](const QString& text) { changes << text; };
  options.onStep = [&](bool up) { steps << up; };
  auto* whole = new AddSubButtonPage(&quantity, nullptr, options, &window_);
  // The same options object is changed and used again. The first field must keep its own 0, as its
  // "1a2.3" is typed only after this line and still has to lose the point.
  options.digits = 2;
  auto* decimal = new AddSubButtonPage(&price, nullptr, options, &window_);
  // No layout places the fields, so without this move both would sit at the window's origin, one
  // over the other.
  decimal->move(0, 40);
  window_.showSized({400, 100});

  // Refused keys are dropped one at a time and typing goes on: "a" and "." vanish, while 1, 2 and
  // 3 stay.
  QTest::keyClicks(whole->lineEdit(), QStringLiteral("1a2.3"));
  EXPECT_EQ(quantity.text(), QStringLiteral("123"));
  QTest::keyClicks(decimal->lineEdit(), QStringLiteral("12.345x"));
  // The third decimal is refused rather than rounded, so 12.345 ends as 12.34 and not 12.35.
  EXPECT_EQ(price.text(), QStringLiteral("12.34"));
  EXPECT_EQ(changes.last(), QStringLiteral("12.34"));

  QTest::mouseClick(whole->plusButton(), Qt::LeftButton);
  QTest::mouseClick(whole->minusButton(), Qt::LeftButton);
  // A button reports only its direction, true for plus and false for minus; working out the new
  // value is left to whoever supplies onStep.
  EXPECT_EQ(steps, (QList<bool>{true, false}));
}

TEST_F(OrderControlsTest, TheQfiiNoticeTakesNoRoomUntilTheStockTradesThroughQfii) {
  auto* notice = new TradeWarnPage(&window_);
  window_.showSized({325, 100});
  // A child counts as visible only while its window is shown, so the window comes first. Showing
  // it would also show a child that had not been hidden explicitly, so false here means the notice
  // hid itself.
  EXPECT_FALSE(notice->isVisible());
  notice->setWarn(true);
  EXPECT_TRUE(notice->isVisible());
  auto* text = notice->findChild<QLabel*>();
  EXPECT_EQ(text->text(), QStringLiteral("该标的使用QFII通道下单，可能在交易方式和交易效率上有所不同，请您悉知"));
  switchTo("en_US");
  EXPECT_EQ(text->text(), TradeWarnPage::kText);  // never translated
}

// Adds the overlay that carries the dialogs. TradeConfirm::open is given neither a window nor an
// overlay, so one must exist before a test calls it.
class TradeConfirmTest : public OrderControlsTest {
 protected:
  void SetUp() override {
    OrderControlsTest::SetUp();
    overlay_ = new platform::Overlay(&window_);
    window_.showSized({900, 600});
  }
  // The field names don't match what they carry here: id is the stock's name, bankUser its code,
  // bankAccount the price, bankName the quantity and swiftCode the amount line. The sample is
  // consistent: 1,000 shares at 12.50 make 12,500.00.
  static TradeOrderModel model() {
    TradeOrderModel m;
    m.id = QStringLiteral("港湾银行");
    m.bankUser = QStringLiteral("600100");
    m.bankAccount = QStringLiteral("12.50");
    m.bankName = QStringLiteral("1,000股");
    m.swiftCode = QStringLiteral("12,500.00 CNY  (≈ 13,562.50 HKD)");
    return m;
  }
  static QString labelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
  }
  // QLabel draws its text in the WindowText role. The label is used without a check, so the name
  // must be one the dialog has.
  static QColor colorOf(QWidget* dialog, const char* name) {
    return dialog->findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText);
  }
  platform::Overlay* overlay_ = nullptr;
};

TEST_F(TradeConfirmTest, ShowsTheOrderInItsSideColourAndSendsOnceOnConfirm) {
  int sent = 0;
  TradeConfirm* dialog = TradeConfirm::open(model(), TradeConfirm::sideText(true), TdFixedColors::rise(), [&] {
    // The action only counts and closes nothing, so it is the dialog that must keep the second
    // click from sending again.
    ++sent;
  });
  // An assertion rather than an expectation, because every later line uses the pointer.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->size(), QSize(380, 212));
  const QList<QLabel*> head = dialog->findChild<BaseDialogTitleBar*>()->findChildren<QLabel*>();
  // Searching all the title bar's labels keeps the test independent of their number and order.
  EXPECT_TRUE(std::any_of(head.begin(), head.end(), [](QLabel* l) { return l->text() == QStringLiteral("交易确认"); }));
  EXPECT_EQ(labelText(dialog, "confirmSecurityLabel"), QStringLiteral("交易品种 : "));
  // Name and code share one label, joined by a space.
  EXPECT_EQ(labelText(dialog, "confirmSecurity"), QStringLiteral("港湾银行 600100"));
  EXPECT_EQ(labelText(dialog, "confirmSide"), QStringLiteral("（买）"));
  EXPECT_EQ(colorOf(dialog, "confirmSide"), TdFixedColors::rise());
  EXPECT_EQ(labelText(dialog, "confirmPrice"), QStringLiteral("12.50"));
  // The price keeps its own gold; the colour handed to open applies to the side text.
  EXPECT_EQ(colorOf(dialog, "confirmPrice"), TdFixedColors::of(TdFixedColors::kPriceGold));
  EXPECT_EQ(labelText(dialog, "confirmShares"), QStringLiteral("1,000股"));
  EXPECT_EQ(labelText(dialog, "confirmAmountLabel"), QStringLiteral("金额: "));

  // A click beside it leaves it open.
  QTest::mouseClick(window_.childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(overlay_->dialogCount(), 1);

  // A double click on "确定" runs the send action once; the action closes it.
  auto* confirm = dialog->findChild<QAbstractButton*>(QStringLiteral("dialogConfirm"));
  QTest::mouseClick(confirm, Qt::LeftButton);
  QTest::mouseClick(confirm, Qt::LeftButton);
  EXPECT_EQ(sent, 1);
}

TEST_F(TradeConfirmTest, CancelClosesWithoutSendingAndTheSellSideIsGreenInEnglish) {
  switchTo("en_US");
  int sent = 0;
  TradeConfirm* dialog =
      TradeConfirm::open(model(), TradeConfirm::sideText(false), TdFixedColors::of(TdFixedColors::kSellSide), [&] {
        ++sent;
      });
  EXPECT_EQ(labelText(dialog, "confirmSecurityLabel"), QStringLiteral("Security : "));
  EXPECT_EQ(labelText(dialog, "confirmPriceLabel"), QStringLiteral("Price: "));
  EXPECT_EQ(labelText(dialog, "confirmSharesLabel"), QStringLiteral("Shares: "));
  EXPECT_EQ(labelText(dialog, "confirmAmountLabel"), QStringLiteral("Amount: "));
  EXPECT_EQ(labelText(dialog, "confirmSide"), QStringLiteral("（Sell）"));
  // The expected colour is written out as a number instead of kSellSide, so a change to that
  // constant fails here. FF is the alpha, then red 00, green BD and blue 9A.
  EXPECT_EQ(colorOf(dialog, "confirmSide"), TdFixedColors::of(0xFF00BD9A));
  QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("dialogCancel")), Qt::LeftButton);
  // Objects given to deleteLater go away only when their DeferredDelete event is delivered. That
  // is done by hand here, before the dialogs are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(overlay_->dialogCount(), 0);
  EXPECT_EQ(sent, 0);
}

TEST_F(TradeConfirmTest, ALongAmountWrapsToAtMostThreeLines) {
  TradeOrderModel m = model();
  // Four groups of 40 digits and three spaces, 163 characters in all. Word wrap breaks at the
  // spaces, so the text could ask for a fourth line.
  m.swiftCode = QString(40, QLatin1Char('8')) + QStringLiteral(" ") + QString(40, QLatin1Char('8')) +
                QStringLiteral(" ") + QString(40, QLatin1Char('8')) + QStringLiteral(" ") + QString(40, QLatin1Char('8'));
  TradeConfirm* dialog = TradeConfirm::open(m, TradeConfirm::sideText(true), TdFixedColors::rise(), [] {});
  auto* amount = dialog->findChild<QLabel*>(QStringLiteral("confirmAmount"));
  EXPECT_TRUE(amount->wordWrap());
  EXPECT_LE(amount->height(), 3 * amount->fontMetrics().lineSpacing());
  // The long amount must fit inside the usual size instead of making the dialog grow.
  EXPECT_EQ(dialog->size(), QSize(380, 212));
}

}  // namespace
