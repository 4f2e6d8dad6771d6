/*
 * Pictures the message centre and the dialogs around it with notices written here, since no server
 * supplies any. The list goes into the page's state and is redrawn, then the filter pop-up, two
 * versions of a notice's detail and the two update prompts are opened over it one at a time. Each
 * is closed before the next opens. The list is emptied at the end, and a full pass writes six
 * pictures.
 */
#include "screenshots/message_shots.h"

#include "dialog/update/update_front/update_front_page.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/message/message_page.h"
#include "pages/message/widget/message_button_page.h"
#include "pages/message/widget/message_detail_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "screenshots/shot_support.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

MessageInfo notice(qint64 id, const char* title, const char* html, const char* time, int isRead, bool ticked = false) {
  MessageInfo m;
  m.id = id;
  m.noticeName = QString::fromUtf8(title);
  m.noticeContent = QString::fromUtf8(html);
  m.createtime = QString::fromLatin1(time);
  m.isRead = isRead;
  m.isSelect = ticked;
  return m;
}

// Newest first, covering unread and ticked, unread, read and ticked, and plain read rows. Contents
// range from a long paragraph to bold text and an image. The image points at the local machine, so
// the pictures don't depend on an outside host.
QList<MessageInfo> notices() {
  return {
      notice(5012, "系统维护通知",
             "<p>本周六 22:00 至周日 06:00 系统维护，期间暂停交易及出入金服务。维护完成后，请重新登录交易终端，"
             "如遇问题请联系客服热线，我们将竭诚为您服务。</p>",
             "2026-12-15 09:30:00", 0, true),
      notice(5011, "场外期权询价服务上线", "<p>场外期权询价服务已上线，欢迎在<b>交易</b>页面发起询价。</p>",
             "2026-12-14 16:05:12", 0),
      notice(5010, "港股假期安排", "<p>港股市场下周一休市一天，周二恢复正常交易。</p>", "2026-12-12 10:00:00", 1, true),
      notice(5009, "出金到账提醒", "<p>您的出金申请已处理完毕，资金预计一个工作日内到账。</p>", "2026-12-09 14:22:41",
             1),
      notice(5008, "欢迎使用", "<div><img src=\"http://127.0.0.1:9/banner.png\"></div><p>欢迎使用本交易终端。</p>",
             "2026-12-05 08:00:00", 1),
  };
}

}  // namespace

int renderMessageShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  MainPage* main = shots::openMainTab(root, MainState::kMessagePage);
  if (!main) return -1;
  // The page's own first query fails; its toast has to be gone, and its reply handled, before the
  // list is filled.
  shots::waitOutToasts(100, 3000);
  auto* page = main->findChild<MessagePage*>();
  if (!page) return -1;
  MessageLogic& logic = page->logic();
  MessageState& state = logic.state();
  state.messageList = notices();
  ++state.listVersion;
  logic.update();
  settle();
  if (!save(&root, out, QStringLiteral("message_centre"), language)) return -1;
  ++written;

  logic.showMessageType(page->buttons()->filterBox());
  settle();
  if (!save(&root, out, QStringLiteral("message_filter"), language)) return -1;
  ++written;
  PopToastManager::instance().dissmiss();
  // Dismissing the pop-up here bypasses the page, so its flag is cleared to match.
  state.dropDown = false;
  logic.update();

  // A copy of the first notice keeps its title and time, while the body is replaced with a
  // heading, a list, a link and a script. The script's text must not turn up in the picture.
  MessageInfo detail = notices().first();
  detail.noticeContent =
      QStringLiteral("<h3>维护安排</h3><p>本周六 22:00 至周日 06:00 系统维护，期间暂停交易及出入金服务。</p>"
                     "<ul><li>交易：暂停</li><li>出入金：暂停</li><li>行情：正常</li></ul>"
                     "<p>详情请见 <a href=\"https://www.harbor-crest.test/notice/5012\">公告页面</a>。</p>"
                     "<script>document.write('never shown')</script>");
  TdDialogLayer::open(new MessageDetailPage(detail), true);
  settle();
  if (!save(&root, out, QStringLiteral("message_detail"), language)) return -1;
  ++written;
  overlay->closeDialogs(1);
  settle();

  // A title in English too long for one line: broken between words.
  detail.noticeName = QStringLiteral(
      "Scheduled maintenance of the securities trading platform, the statement service and the electronic "
      "fund transfer gateway during the coming weekend");
  TdDialogLayer::open(new MessageDetailPage(detail), true);
  settle();
  if (!save(&root, out, QStringLiteral("message_detail_long_title"), language)) return -1;
  ++written;
  overlay->closeDialogs(1);
  settle();

  // The optional prompt comes first, then the forced one. Both are closed from outside through the
  // overlay, so neither needs a button pressed.
  for (const bool force : {false, true}) {
    TdDialogLayer::open(new UpdateFrontPage(force, QStringLiteral("1.0.3"), QString()), false);
    settle();
    if (!save(&root, out, force ? QStringLiteral("update_prompt_forced") : QStringLiteral("update_prompt"), language))
      return -1;
    ++written;
    overlay->closeDialogs(1);
    settle();
  }
  // Emptied so that the next pass doesn't start with these notices already listed.
  state.messageList.clear();
  ++state.listVersion;
  logic.update();
  root.router()->back();
  settle();
  return written;
}
