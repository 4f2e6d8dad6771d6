// The order forms' stock search field, driven by typing and clicks: the order
// of its hits, what it hands to the form, and the picked stock's code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "pages/splash/splash_logic.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "platform/focus_node.h"
#include "platform/get.h"
#include "platform/text_controller.h"
#include "support/test_helpers.h"
#include "utils/translation/installed_messages.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"
#include "widgets/widget_test_support.h"

namespace {

// Keeps order and duplicates, since the tests check both. It is a template so that the hits handed
// to the form and the rows of the popup's model can go through the same code.
template <class Stocks>
QStringList codes(const Stocks& stocks) {
  QStringList out;
  for (const auto& stock : stocks) out << stock->code;
  return out;
}

// Builds the search field over a small stock list and records each callback, so a test can compare
// what the form was told with what the popup shows.
class SearchCodeViewTest : public InstalledMessages {
 protected:
  void SetUp() override {
    InstalledMessages::SetUp();
    useLocale(QStringLiteral("zh_CN"));
    // The field gets no stock list through its constructor; the list lives in the registered
    // SplashLogic. The reference matters, as the stocks must land in that map itself and not in a
    // copy.
    StockMap& map = platform::Get::put<SplashLogic>().state().stockListMaps;
    add(map, "600100", QStringLiteral("港湾银行"), 1, "gwyhganwanyinhang", "101");
    add(map, "00700", QStringLiteral("云帆控股"), 1, "yfkgyunfankonggu", "103");
    // The code contains "00", so the first test would list it if its kind were ignored.
    add(map, "000001", QStringLiteral("综合指数"), 2, "", "101");  // an index: never a hit
    add(map, "ABCD", QStringLiteral("Alder 2001"), 1, "Alder 2001Alder 2001", "105");
    add(map, "300700", QStringLiteral("星河700"), 1, "xh700xinghe700", "102");
    // The field works on the fixture's own controller and focus node, which lets tests read the
    // typed text and the focus from outside, or set text as a program would.
    view_ = new SearchCodePopView(
        &text_, &focus_,
        {.onSelected = [this](const std::shared_ptr<StockInfo>& stock) { selected_ << stock->code; },
         .onSearched = [this](const SearchCodePopView::Stocks& hits) { searched_ << codes(hits); },
         .onChanged = [this] { ++changes_; }},
        &window_);
    window_.showSized({600, 400});
  }
  void TearDown() override {
    // Drops the registered SplashLogic, so the next test starts from its own stock list.
    platform::Get::reset();
    InstalledMessages::TearDown();
  }

  // Builds innerCode as code, underscore and market number, for example "600100_101". The map
  // keeps an entry it already has, so a repeated stock would not replace the first.
  static void add(StockMap& map, const char* code, const QString& name, int kind, const char* pinyin,
                  const char* marketNo) {
    auto stock = std::make_shared<StockInfo>();
    stock->code = QString::fromLatin1(code);
    stock->name = name;
    stock->innerCode = stock->code + QStringLiteral("_") + QString::fromLatin1(marketNo);
    stock->marketNo = QString::fromLatin1(marketNo);
    stock->kind = kind;
    stock->searchPinyin = QString::fromLatin1(pinyin);
    map.putIfAbsent(stock);
  }

  QStringList shownCodes() const { return codes(view_->popup()->model()->stocks()); }

  widget_test::ThemedWindow window_;
  platform::TextController text_;
  platform::FocusNode focus_;
  SearchCodePopView* view_ = nullptr;
  // One entry per search, each holding the codes of that search's hits, so size() counts searches
  // and last() is what the form holds now.
  QList<QStringList> searched_;
  QStringList selected_;
  int changes_ = 0;
};

TEST_F(SearchCodeViewTest, TypingListsCodeThenNameThenPinyinHitsAndHandsThemOver) {
  QTest::mouseClick(view_->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(view_->lineEdit(), QStringLiteral("00"));
  // Code hits first, then name hits ("星河700" again, "Alder 2001"), then
  // pinyin hits; the index never.
  const QStringList expected{"600100", "00700", "300700", "ABCD", "300700", "ABCD", "300700"};
  // Stops the test here if nothing was searched, because last() needs a list that is not empty.
  ASSERT_FALSE(searched_.isEmpty());
  EXPECT_EQ(searched_.last(), expected);
  EXPECT_EQ(shownCodes(), expected);
  EXPECT_TRUE(view_->popup()->isOpen());
  // One change for each of the two keys.
  EXPECT_EQ(changes_, 2);
  EXPECT_TRUE(focus_.hasFocus());
  EXPECT_EQ(text_.text(), QStringLiteral("00"));
}

TEST_F(SearchCodeViewTest, UpperCaseFindsLowerCaseNames) {
  QTest::mouseClick(view_->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(view_->lineEdit(), QStringLiteral("ALDER"));
  // ABCD is expected once, although its pinyin also spells "Alder". Upper-case input matches the
  // name regardless of case but brings no second hit from the pinyin, unlike the digits in the
  // test above.
  EXPECT_EQ(searched_.last(), (QStringList{"ABCD"}));
}

TEST_F(SearchCodeViewTest, ClearingShowsNoSuggestionsAndLeavesTheFormsHits) {
  QTest::mouseClick(view_->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(view_->lineEdit(), QStringLiteral("7"));
  // Taken after the "7" has been searched, so the comparison below covers the Backspace alone.
  const qsizetype searches = searched_.size();
  QTest::keyClick(view_->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(searched_.size(), searches);  // the form's last hit list stays
  EXPECT_TRUE(shownCodes().isEmpty());
  EXPECT_FALSE(view_->popup()->isOpen());
}

TEST_F(SearchCodeViewTest, NoHitShowsTheEmptyText) {
  QTest::mouseClick(view_->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(view_->lineEdit(), QStringLiteral("zzz"));
  // A search without hits is still handed over, as an empty list. This differs from clearing the
  // field, which hands over nothing.
  EXPECT_TRUE(searched_.last().isEmpty());
  EXPECT_TRUE(view_->popup()->emptyLabel()->isVisible());
  EXPECT_EQ(view_->popup()->emptyLabel()->text(), QStringLiteral("抱歉，未能找到相关结果"));
}

TEST_F(SearchCodeViewTest, ClickingARowHandsItsStockToTheForm) {
  QTest::mouseClick(view_->lineEdit(), Qt::LeftButton);
  // Only "yfkgyunfankonggu" contains "yun", and in its middle, so the match need not be at the
  // start and row 0 is sure to be 00700.
  QTest::keyClicks(view_->lineEdit(), QStringLiteral("yun"));
  QListView* list = view_->popup()->listView();
  const QRect row = list->visualRect(list->model()->index(0, 0));
  // A list view takes its mouse input on the viewport, and visualRect is given in the viewport's
  // coordinates, so the click has to go there.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(selected_, (QStringList{"00700"}));
  EXPECT_FALSE(view_->popup()->isOpen());
}

TEST_F(SearchCodeViewTest, TheLabelAndHintFollowTheLanguageAndTheCodeShowsOnlyWhenAsked) {
  auto* label = view_->findChild<QLabel*>(QStringLiteral("searchCodeLabel"));
  EXPECT_EQ(label->text(), QStringLiteral("名称/代码"));
  EXPECT_EQ(view_->lineEdit()->placeholderText(), QStringLiteral("代码/名称/名称首字母"));
  useLocale(QStringLiteral("en_US"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  EXPECT_EQ(label->text(), QStringLiteral("Name/Code"));
  EXPECT_EQ(view_->lineEdit()->placeholderText(), QStringLiteral("Name/Symbol"));

  // The second argument alone decides whether the code is visible; the code is the same in both
  // calls.
  view_->setCode(QStringLiteral("00700"), false);
  EXPECT_FALSE(view_->codeLabel()->isVisible());
  view_->setCode(QStringLiteral("00700"), true);
  EXPECT_TRUE(view_->codeLabel()->isVisible());
  EXPECT_EQ(view_->codeLabel()->text(), QStringLiteral("00700"));
  // Text the program puts in the field is no edit: nothing is searched.
  text_.setText(QStringLiteral("云帆控股"));
  // Nothing was typed in this test, so both records must still be untouched after the language
  // switch, setCode and setText.
  EXPECT_TRUE(searched_.isEmpty());
  EXPECT_EQ(changes_, 0);
}

TEST_F(SearchCodeViewTest, TheListStaysClosedWhenTheWindowIsActivatedAgainAfterAPickButAClickReopensIt) {
  QTest::mouseClick(view_->lineEdit(), Qt::LeftButton);
  QTest::keyClicks(view_->lineEdit(), QStringLiteral("yun"));
  QListView* list = view_->popup()->listView();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  // The rest only means something if the pick has closed the list, so the test stops here
  // otherwise.
  ASSERT_FALSE(view_->popup()->isOpen());
  // The list's window closing hands the focus back to the form's window.
  for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
    // The event is sent straight to the line edit, so the reason can be chosen freely and no real
    // window activation is needed.
    QFocusEvent back(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(view_->lineEdit(), &back);
    EXPECT_FALSE(view_->popup()->isOpen()) << reason;
  }
  // Only the reason differs from the events above. A focus gained by mouse opens the list again
  // without a key being typed.
  QFocusEvent clicked(QEvent::FocusIn, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(view_->lineEdit(), &clicked);
  EXPECT_TRUE(view_->popup()->isOpen());
}

}  // namespace
