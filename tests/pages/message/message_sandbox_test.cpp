// The message centre end to end: the demo user signs in through the real
// login screen, opens the centre with the title bar's message button and
// reads, ticks, marks, deletes and filters notices with real clicks against
// the sandbox; the title bar's unread dot follows. A notice carrying a remote
// image, a remote style sheet and a script shows its text only and fetches
// nothing.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTest>
#include <QToolTip>

#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/shell_session_fixture.h"
#include "pages/main/widget/window_buttons.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/td_icon_button.h"
#include "pages/message/message_page.h"
#include "pages/message/widget/message_button_page.h"
#include "pages/message/widget/message_choose_pop_page.h"
#include "pages/message/widget/message_detail_page.h"
#include "pages/message/widget/message_html.h"
#include "pages/message/widget/message_list_page.h"
#include "platform/get.h"
#include "platform/house_text.h"
#include "support/shown_text.h"
#include "widgets/pop_toast_manager.h"

namespace {

using sandbox_test::Json;
using testing_support::waitUntil;

const QString kQuery = QStringLiteral("FinanceAppAPI/sysnotice/query");
const QString kUpdate = QStringLiteral("FinanceAppAPI/sysnotice/update");

class MessageCentreTest : public main_testing::ShellSessionTest {
 protected:
  // Signs in and opens the centre by the title bar's button; waits for the
  // first list.
  MessagePage* openCentre() {
    signIn();
    main_ = qobject_cast<MainPage*>(router_->currentPage());
    if (!main_) return nullptr;
    // The shell's own unread check has answered.
    if (!waitUntil([&] { return requestCount(kQuery) >= 1 && !overlay_->isLoadingShown(); }, 20000)) return nullptr;
    page_ = main_->findChild<MessagePage*>();
    if (!page_) return nullptr;
    const int queries = requestCount(kQuery);
    clickAt(main_->titleBar()->messageButton());
    if (!waitUntil([&] { return requestCount(kQuery) > queries && !page_->rows().isEmpty(); }, 20000)) return nullptr;
    settle();
    return page_;
  }

  QList<qint64> sandboxIds() {
    QList<qint64> ids;
    const Json owned = http_.get(sandbox_.businessUrl(), QStringLiteral("__sandbox/messages/owned")).json;
    for (const Json& id : owned["ids"]) ids.append(id.get<qint64>());
    return ids;
  }
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    for (const MessageInfo& m : page_->logic().state().messageList) ids.append(m.id);
    return ids;
  }
  bool dotShown() const { return main_->titleBar()->unreadDot()->isVisible(); }
  MessageListPage* row(int index) const { return index < page_->rows().size() ? page_->rows()[index] : nullptr; }

  // Clicks at `point` of `widget` (its centre by default), after scrolling
  // it into sight when it sits in the list.
  void clickAt(QWidget* widget, std::optional<QPoint> point = std::nullopt) {
    ASSERT_NE(widget, nullptr);
    if (page_ && page_->scroll()->widget()->isAncestorOf(widget)) page_->scroll()->ensureWidgetVisible(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, point.value_or(widget->rect().center()));
  }
  // A row's title (selects) and its time (opens).
  void tickRow(int index) { clickAt(row(index), row(index)->title()->geometry().center()); }
  void openRow(int index) { clickAt(row(index), row(index)->time()->geometry().center()); }
  void closeDetail() {
    auto* detail = qobject_cast<MessageDetailPage*>(overlay_->topDialog());
    ASSERT_NE(detail, nullptr);
    clickAt(detail->head()->closeButton());
    settle();
  }

  MainPage* main_ = nullptr;
  MessagePage* page_ = nullptr;
};

TEST_F(MessageCentreTest, ReadingEveryUnreadNoticeClearsTheUnreadDot) {
  ASSERT_NE(openCentre(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return dotShown(); }, 10000));
  EXPECT_EQ(shownIds(), sandboxIds());
  EXPECT_EQ(sandboxRequest(kQuery)["json"]["size"], 100);
  EXPECT_EQ(sandboxRequest(kQuery)["json"]["state"], 0);
  EXPECT_EQ(sandboxRequest(kQuery)["json"]["start"], 0);

  // The sandbox's three newest notices are unread.
  const auto& list = page_->logic().state().messageList;
  QList<int> unread;
  for (int i = 0; i < list.size(); ++i)
    if (list[i].isRead != 1) unread.append(i);
  ASSERT_EQ(unread.size(), 3);
  EXPECT_EQ(row(unread[0])->badge()->text(), QStringLiteral("未读"));

  for (int index : unread) {
    SCOPED_TRACE(index);
    const qint64 id = page_->logic().state().messageList[index].id;
    const QString title = page_->logic().state().messageList[index].noticeName;
    const int updates = requestCount(kUpdate);
    openRow(index);
    // The detail opens at once, over the page, with the notice's title.
    auto* detail = qobject_cast<MessageDetailPage*>(overlay_->topDialog());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title()->text(), title);
    EXPECT_EQ(detail->size(), QSize(732, 700));
    ASSERT_TRUE(waitUntil([&] { return requestCount(kUpdate) == updates + 1 && !overlay_->isLoadingShown(); }, 20000));
    EXPECT_EQ(sandboxRequest(kUpdate)["json"]["id"], QString::number(id).toStdString());
    EXPECT_EQ(sandboxRequest(kUpdate)["json"]["state"], 1);
    // Marking read asks no toast.
    EXPECT_FALSE(toasts_.contains(QStringLiteral("操作成功")));
    ASSERT_TRUE(waitUntil([&] { return page_->logic().state().messageList[index].isRead == 1; }, 20000));
    closeDetail();
  }
  // The shell asked again, found no unread notice and took the dot away.
  ASSERT_TRUE(waitUntil([&] { return !dotShown(); }, 20000));
  EXPECT_FALSE(platform::Get::find<MainLogic>().state().hasUnreadMessage);
  EXPECT_EQ(row(unread[0])->badge()->text(), QStringLiteral("已读"));
}

TEST_F(MessageCentreTest, DeletingTicksSendsTheirIdsInListOrder) {
  ASSERT_NE(openCentre(), nullptr);
  const QList<qint64> before = shownIds();
  ASSERT_GE(before.size(), 5);

  // Nothing ticked: both buttons ask for a choice and send nothing.
  for (QAbstractButton* button : {page_->buttons()->readButton(), page_->buttons()->deleteButton()}) {
    toasts_.clear();
    clickAt(button);
    EXPECT_TRUE(toasted(QStringLiteral("请先选择一条消息")));
  }
  EXPECT_EQ(requestCount(kUpdate), 0);

  // Ticked out of order: the fifth, the first, the second; one ticked and
  // cleared again.
  tickRow(4);
  tickRow(0);
  tickRow(2);
  tickRow(1);
  tickRow(2);
  settle();
  EXPECT_FALSE(page_->buttons()->isAll());
  toasts_.clear();
  clickAt(page_->buttons()->deleteButton());
  EXPECT_TRUE(toasted(QStringLiteral("操作成功")));
  const QString expected = QString::number(before[0]) + "," + QString::number(before[1]) + "," + QString::number(before[4]);
  EXPECT_EQ(sandboxRequest(kUpdate)["json"]["id"], expected.toStdString());
  EXPECT_EQ(sandboxRequest(kUpdate)["json"]["state"], 2);
  EXPECT_EQ(requestCount(kUpdate), 1);
  // The list is reloaded without them, and nothing stays ticked.
  const QList<qint64> after{before[2], before[3]};
  ASSERT_TRUE(waitUntil([&] { return shownIds() == after; }, 20000));
  EXPECT_EQ(sandboxIds(), after);
  for (const MessageInfo& m : page_->logic().state().messageList) EXPECT_FALSE(m.isSelect);
}

TEST_F(MessageCentreTest, SelectAllFollowsTheRowsAndMarksEveryNoticeRead) {
  ASSERT_NE(openCentre(), nullptr);
  const int rows = page_->rows().size();
  for (int i = 0; i < rows; ++i) tickRow(i);
  settle();
  EXPECT_TRUE(page_->buttons()->isAll());
  tickRow(rows - 1);
  settle();
  EXPECT_FALSE(page_->buttons()->isAll());
  // "全选" ticks every row; pressed again, clears them.
  clickAt(page_->buttons()->selectAll());
  settle();
  EXPECT_TRUE(page_->buttons()->isAll());
  for (const MessageInfo& m : page_->logic().state().messageList) EXPECT_TRUE(m.isSelect);
  clickAt(page_->buttons()->selectAll());
  settle();
  for (const MessageInfo& m : page_->logic().state().messageList) EXPECT_FALSE(m.isSelect);

  clickAt(page_->buttons()->selectAll());
  toasts_.clear();
  clickAt(page_->buttons()->readButton());
  clickAt(page_->buttons()->readButton());  // while the first runs
  EXPECT_TRUE(toasted(QStringLiteral("操作成功")));
  EXPECT_EQ(requestCount(kUpdate), 1);
  QStringList ids;
  for (qint64 id : sandboxIds()) ids << QString::number(id);
  EXPECT_EQ(sandboxRequest(kUpdate)["json"]["id"], ids.join(",").toStdString());
  ASSERT_TRUE(waitUntil([&] { return !dotShown() && !page_->logic().state().isAll; }, 20000));
}

TEST_F(MessageCentreTest, TheFilterAsksForItsNoticesAndOnlyWhenItChanges) {
  ASSERT_NE(openCentre(), nullptr);
  MessageButtonPage* bar = page_->buttons();
  EXPECT_EQ(bar->filterBox()->text(), QStringLiteral("全部"));
  const int queries = requestCount(kQuery);

  clickAt(bar->filterBox());
  settle();
  ASSERT_TRUE(PopToastManager::instance().isShown());
  EXPECT_TRUE(bar->dropDown());
  auto* pop = PopToastManager::instance().layer()->findChild<MessageChoosePopPage*>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->size(), QSize(100, 90));
  EXPECT_EQ(pop->geometry().topLeft(), QPoint(PopToastManager::instance().layer()->width() - 110, 80));
  EXPECT_EQ(pop->index(), 0);
  // "未读": the unread ones only.
  clickAt(pop, pop->rowRect(2).center());
  settle();
  EXPECT_FALSE(PopToastManager::instance().isShown());
  EXPECT_FALSE(bar->dropDown());
  EXPECT_EQ(bar->filterBox()->text(), QStringLiteral("未读"));
  ASSERT_TRUE(waitUntil([&] { return requestCount(kQuery) >= queries + 1 && page_->rows().size() == 3; }, 20000));
  EXPECT_EQ(sandboxRequest(kQuery)["json"]["state"], 2);
  for (const MessageInfo& m : page_->logic().state().messageList) EXPECT_EQ(m.isRead, 0);

  // The filter shown already: the pop-up closes, nothing is asked.
  const int now = requestCount(kQuery);
  clickAt(bar->filterBox());
  pop = PopToastManager::instance().layer()->findChild<MessageChoosePopPage*>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->index(), 2);
  clickAt(pop, pop->rowRect(2).center());
  settle();
  EXPECT_FALSE(PopToastManager::instance().isShown());
  EXPECT_FALSE(bar->dropDown());
  // A tap beside the pop-up closes it and turns the arrow back down.
  clickAt(bar->filterBox());
  EXPECT_TRUE(bar->dropDown());
  QTest::mouseClick(PopToastManager::instance().layer(), Qt::LeftButton, {}, QPoint(5, 300));
  settle();
  EXPECT_FALSE(PopToastManager::instance().isShown());
  EXPECT_FALSE(bar->dropDown());
  EXPECT_EQ(requestCount(kQuery), now);

  // The filter survives a switch of pages.
  platform::Get::find<MainLogic>().switchTap(0);
  settle();
  clickAt(main_->titleBar()->messageButton());
  ASSERT_TRUE(waitUntil([&] { return requestCount(kQuery) > now; }, 20000));
  EXPECT_EQ(sandboxRequest(kQuery)["json"]["state"], 2);
}

TEST_F(MessageCentreTest, ARefusedQueryOrChangeShowsItsMessageAndKeepsTheList) {
  ASSERT_NE(openCentre(), nullptr);
  const QList<qint64> before = shownIds();
  fault(kQuery, Json{{"code", "1"}, {"msg", "消息服务维护中"}});
  platform::Get::find<MainLogic>().switchTap(0);
  settle();
  clickAt(main_->titleBar()->messageButton());
  EXPECT_TRUE(toasted(QStringLiteral("消息服务维护中")));
  EXPECT_EQ(shownIds(), before);

  fault(kUpdate, Json{{"code", "1"}, {"msg", "删除失败"}});
  tickRow(0);
  clickAt(page_->buttons()->deleteButton());
  EXPECT_TRUE(toasted(QStringLiteral("删除失败")));
  EXPECT_EQ(shownIds(), before);
  EXPECT_TRUE(page_->logic().state().messageList[0].isSelect);
  EXPECT_FALSE(page_->logic().isUpdating());
}

TEST_F(MessageCentreTest, ANoticeWithARemoteImageAndAScriptShowsItsTextAndFetchesNothing) {
  QTcpServer spy;
  ASSERT_TRUE(spy.listen(QHostAddress::LocalHost));
  int fetches = 0;
  QObject::connect(&spy, &QTcpServer::newConnection, &spy, [&] {
    while (QTcpSocket* socket = spy.nextPendingConnection()) {
      ++fetches;
      socket->close();
    }
  });
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(spy.serverPort());
  const QString html = QStringLiteral(
                           "<html><head><link rel=\"stylesheet\" href=\"%1style.css\"></head><body>"
                           "<script>document.write('SCRIPTTEXT');</script>"
                           "<p>港股通知正文</p><img src=\"%1pixel.png\" width=\"20\" height=\"20\">"
                           "<div style=\"background-image: url(%1bg.png)\">结尾</div>"
                           "<script src=\"%1x.js\"></script></body></html>")
                           .arg(base);
  const Json added = control("messages/add", Json{{"title", "带外链的公告"}, {"html", html.toStdString()}});
  ASSERT_TRUE(added["ok"].get<bool>()) << added.dump();
  const qint64 id = added["ids"][0].get<qint64>();

  ASSERT_NE(openCentre(), nullptr);
  ASSERT_EQ(shownIds().first(), id);
  MessageListPage* first = row(0);
  EXPECT_TRUE(first->previewText().startsWith(QStringLiteral("港股通知正文")));
  EXPECT_FALSE(first->previewText().contains(QStringLiteral("SCRIPTTEXT")));
  first->grab();

  openRow(0);
  auto* detail = qobject_cast<MessageDetailPage*>(overlay_->topDialog());
  ASSERT_NE(detail, nullptr);
  detail->grab();  // lays out and paints the content, images included
  const QString shown = detail->content()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("港股通知正文")));
  EXPECT_TRUE(shown.contains(QStringLiteral("结尾")));
  EXPECT_FALSE(shown.contains(QStringLiteral("SCRIPTTEXT")));
  EXPECT_FALSE(shown.contains(QStringLiteral("document.write")));
  ASSERT_TRUE(waitUntil([&] { return requestCount(kUpdate) == 1 && !overlay_->isLoadingShown(); }, 20000));
  // Nothing reached the address the notice named.
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  EXPECT_EQ(fetches, 0);
  EXPECT_FALSE(spy.hasPendingConnections());
}

TEST_F(MessageCentreTest, OnlyTheFirstHundredNoticesAreShown) {
  ASSERT_TRUE(control("messages/add", Json{{"title", "批量"}, {"html", "<p>批量通知</p>"}, {"count", 120}})["ok"]
                  .get<bool>());
  ASSERT_NE(openCentre(), nullptr);
  EXPECT_EQ(page_->rows().size(), 100);
  EXPECT_EQ(shownIds(), sandboxIds().mid(0, 100));
  // Every preview was parsed once: the 100 notices share their content but
  // not their ids.
  EXPECT_EQ(page_->previews().parses(), 100);
  // A reload of the same notices parses none again.
  platform::Get::find<MainLogic>().switchTap(0);
  settle();
  const int queries = requestCount(kQuery);
  clickAt(main_->titleBar()->messageButton());
  ASSERT_TRUE(
      waitUntil([&] { return requestCount(kQuery) > queries && page_->logic().state().listVersion >= 2; }, 20000));
  settle();
  EXPECT_EQ(page_->previews().parses(), 100);
}

// A generous bound for a loaded machine: shown whole, a megabyte of house
// text held the UI thread for seconds at each of these steps.
constexpr qint64 kQuickMs = 200;

template <class Step>
qint64 timed(Step step) {
  QElapsedTimer clock;
  clock.start();
  step();
  return clock.elapsed();
}

// A notice whose title the house sends a megabyte long, markup first: its row
// shows a line of it with the badge in sight, no wider than the window; the
// detail shows two lines, its tool tip a bounded text as written; each step
// quickly.
TEST_F(MessageCentreTest, ATitleOfAMegabyteShowsALineWithTheBadgeInSightQuickly) {
  const QString title = QStringLiteral("<b>") + QString(1'000'000, u'W');
  ASSERT_TRUE(
      control("messages/add", Json{{"title", title.toStdString()}, {"html", "<p>港股通知正文</p>"}})["ok"].get<bool>());
  ASSERT_NE(openCentre(), nullptr);
  window_.resize(1366, 720);
  router_->resize(window_.size());
  settle();
  // Read whole: the title is within what a reply's text may hold.
  ASSERT_EQ(page_->logic().state().messageList[0].noticeName, title);
  MessageListPage* first = row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_LT(timed([&] { window_.grab(); }), kQuickMs);

  const QString shown = first->title()->text();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("<b>W"))) << shown.left(20).toStdString();
  EXPECT_LE(shown.size(), platform::HouseText::kLineChars + 1);
  EXPECT_EQ(page_->scroll()->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(first->width(), window_.width());
  EXPECT_TRUE(first->badge()->isVisible());
  EXPECT_LE(first->badge()->geometry().right(), first->width());
  EXPECT_EQ(first->badge()->text(), QStringLiteral("未读"));

  MessageDetailPage* detail = nullptr;
  EXPECT_LT(timed([&] {
              openRow(0);
              detail = qobject_cast<MessageDetailPage*>(overlay_->topDialog());
              if (detail) detail->grab();
            }),
            kQuickMs);
  ASSERT_NE(detail, nullptr);
  const QString twoLines = detail->title()->text();
  EXPECT_TRUE(twoLines.startsWith(QStringLiteral("<b>W")));
  EXPECT_LE(twoLines.size(), platform::HouseText::kTitleChars + 2);
  EXPECT_LE(detail->title()->sizeHint().width(), detail->width());

  QString tip;
  EXPECT_LT(timed([&] {
              const QPoint at = detail->title()->rect().center();
              QHelpEvent help(QEvent::ToolTip, at, detail->title()->mapToGlobal(at));
              QApplication::sendEvent(detail->title(), &help);
              tip = QToolTip::isVisible() ? QToolTip::text() : QString();
            }),
            kQuickMs);
  const QString shownTip = testing_support::shownToolTip(tip);
  EXPECT_TRUE(shownTip.startsWith(QStringLiteral("<b>W"))) << shownTip.left(20).toStdString();
  EXPECT_LE(shownTip.size(), platform::HouseText::kToolTipChars + 1);
  QToolTip::hideText();
  ASSERT_TRUE(waitUntil([&] { return requestCount(kUpdate) == 1 && !overlay_->isLoadingShown(); }, 20000));
  closeDetail();
}

// A refusal whose message is 13 MB, markup first: the toast shows a few lines
// of it as written, no wider than the window, at once and at each repaint.
TEST_F(MessageCentreTest, ARefusalOfThirteenMegabytesToastsAFewLinesQuickly) {
  ASSERT_NE(openCentre(), nullptr);
  window_.resize(1366, 720);
  router_->resize(window_.size());
  settle();
  fault(kQuery, Json{{"code", "1"}, {"msg", "<b>" + std::string(13 << 20, 'x')}});
  platform::Get::find<MainLogic>().switchTap(0);
  settle();
  clickAt(main_->titleBar()->messageButton());
  ASSERT_TRUE(waitUntil([&] { return overlay_->currentToast().startsWith(QStringLiteral("<b>x")); }, 20000));

  const QString shown = overlay_->currentToast();
  using platform::HouseText;
  EXPECT_LE(shown.size(), HouseText::kToastChars + 1);
  EXPECT_TRUE(shown.endsWith(QChar(HouseText::kEllipsis)));
  auto* toast = window_.findChild<QLabel*>(QStringLiteral("overlayToast"));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->textFormat(), Qt::PlainText);
  EXPECT_GE(toast->geometry().left(), 0);
  EXPECT_LE(toast->geometry().right(), window_.width());
  EXPECT_LE(toast->height(), window_.height());
  EXPECT_LT(timed([&] { window_.grab(); }), kQuickMs);
  EXPECT_LT(timed([&] { window_.grab(); }), kQuickMs);
}

}  // namespace
