// Every label, tool tip and cell that shows the house's text shows it as
// written: a name, a notice title, a remark or an option's figure that holds
// markup is neither laid out as HTML nor reads the pictures it names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>

#include "pages/main/main_state.h"
#include "pages/message/widget/message_detail_page.h"
#include "pages/mine/mine_capital_flow/flow_cells.h"
#include "pages/mine/mine_capital_flow/flow_list_page.h"
#include "pages/setting/setting_basic/basic_info/basic_info_logic.h"
#include "pages/setting/setting_basic/basic_info/basic_info_view.h"
#include "pages/trade/option/option_common/option_detail_lines.h"
#include "pages/trade/option/option_common/option_table.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "support/shown_text.h"
#include "utils/translation/messages.h"
#include "widgets/elided_label.h"

namespace {

using testing_support::shownText;
using testing_support::shownToolTip;

// One row of one column whose cell is `text`, cut, with `text` as its tool tip.
class OneCellModel : public OptionTableModel {
 public:
  explicit OneCellModel(QString text) : OptionTableModel({{QStringLiteral("备注")}}), text_(std::move(text)) {}
  // The table is flat: only the invalid root index has a row, so index(0, 0) is valid and no cell
  // has children.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  OptionCell cell(int, int) const override { return {.text = text_, .toolTip = text_}; }

 private:
  QString text_;
};

// Holds the texts that each widget is tried with and clears the application-wide state, the tool
// tip and the Get registry, after a test.
class HouseTextTest : public ::testing::Test {
 protected:
  // The assertions are fatal, so the test body does not run when the directory or the picture
  // could not be made.
  void SetUp() override {
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("zh_CN"));
    ASSERT_TRUE(dir_.isValid());
    const QString picture = testing_support::tallPicture(dir_);
    ASSERT_FALSE(picture.isEmpty());
    // The picture first: shown as HTML it is quick to lay out, so a widget
    // that takes markup fails here before the tables could hold it.
    texts_ = {testing_support::localPicture(picture), testing_support::nestedTables(),
              QStringLiteral("<b>粗体</b> & <i>斜体</i>"), QStringLiteral("&lt;b&gt; 不是标签")};
  }
  void TearDown() override {
    QToolTip::hideText();
    platform::Get::reset();
  }

  // Must live as long as the test: the directory and the picture in it are deleted with the
  // fixture, and the first text names that picture.
  QTemporaryDir dir_;
  // Each text differs from its HTML reading. For example, "&lt;b&gt; 不是标签" decoded once would read
  // "<b> 不是标签" and fail the comparison.
  QStringList texts_;
};

TEST_F(HouseTextTest, EveryWidgetShowsTheHousesMarkupAsWritten) {
  struct Case {
    const char* widget;
    // What the widget shows of `text`, the house's.
    std::function<QString(const QString& text)> shows;
  };
  const std::vector<Case> cases = {
      {"basic information: the client's name",
       [](const QString& text) {
         MainState main;
         main.dbUser = DBUser{};
         main.dbUser->realName = text;
         // The logic's state points at the local main, so it is registered before the page is
         // built and removed before main goes out of scope.
         platform::Get::put<BasicInfoLogic>().state().mainState = &main;
         BasicInfoPage page;
         const QString shown = shownText(page.nameLabel());
         platform::Get::remove<BasicInfoLogic>();
         return shown;
       }},
      {"message detail: the title's tool tip",
       [](const QString& text) {
         MessageInfo info;
         info.noticeName = text;
         MessageDetailPage page(info);
         return shownToolTip(page.title()->toolTip());
       }},
      {"elided label, whole",
       [](const QString& text) {
         ElidedLabel label;
         // Wide enough for the whole text with 20 px to spare: an advance of 300 px gives a label
         // 320 px wide, so nothing needs cutting.
         label.resize(label.fontMetrics().horizontalAdvance(text) + 20, 30);
         label.setFullText(text);
         return shownText(&label);
       }},
      {"elided label, cut: its tool tip",
       [](const QString& text) {
         ElidedLabel label;
         label.resize(30, 30);
         label.setFullText(text);
         // At 30 px the label holds a shortened text, so what is shown is compared with that and
         // not with the full text. A mismatch is recorded but the tool tip is still checked.
         EXPECT_EQ(shownText(&label), label.text());
         return shownToolTip(label.toolTip());
       }},
      {"capital flow: the remark cell's tool tip",
       [](const QString& text) {
         FlowListPage list;
         list.resize(900, 200);
         FundDetailsInfo record;
         record.mark = text;
         list.setRecords({record}, QStringLiteral("换汇记录"));
         list.show();
         // Lets the pending show and layout events run, so that the cell's rectangle below is
         // taken from a table already laid out.
         QApplication::processEvents();
         QWidget* viewport = list.table()->viewport();
         // The column is looked up from the layout of the list's current kind, since a fixed
         // number would tie the case to one layout.
         const QPoint at = list.table()->cellRect(0, flow_cells::remarkColumn(flow_kinds::layoutOf(list.kind()))).center();
         QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
         // Item views take help events on their viewport, in its coordinates. sendEvent returns
         // after delivery, so the tool tip's text can be read at once, without a hover delay.
         QApplication::sendEvent(viewport, &help);
         const QString shown = shownToolTip(QToolTip::text());
         QToolTip::hideText();
         return shown;
       }},
      {"option table: a cell's tool tip",
       [](const QString& text) {
         OneCellModel model(text);
         // Goes through the model's data(), so the role's mapping from the cell is tested without
         // a view.
         return shownToolTip(model.index(0, 0).data(Qt::ToolTipRole).toString());
       }},
      {"option detail: a line's value",
       [](const QString& text) {
         QWidget box;
         auto* column = new QVBoxLayout(&box);
         OptionDetailLines::add(column, {QStringLiteral("备注"), text}, 600, 30, 14, &box);
         auto* value = box.findChild<QLabel*>(QStringLiteral("detailValue"));
         // A missing label gives an empty string, which fails the comparison because no text is
         // empty. The value is read while box, its owner, still exists.
         return value ? shownText(value) : QString();
       }},
  };
  // Texts form the outer loop, so the picture passes through all seven cases before the nested
  // tables reach any. The first mismatch ends the test.
  for (const QString& text : texts_) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.widget) + ": " + text.toStdString());
      ASSERT_EQ(c.shows(text), text);
    }
  }
}

}  // namespace
