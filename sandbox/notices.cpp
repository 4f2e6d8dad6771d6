/*
 * Keeps a list of messages per user in memory and answers the list, mark-read and delete requests
 * on it. query, update, add and idsOf all reach the messages through inbox(), which seeds a user's
 * list on first use, so no set-up call is needed. New messages go in at the front, and paging
 * relies on that order. Ids come from one counter shared by all users.
 */
#include "notices.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace sandbox {

namespace {

constexpr int kAll = 0;
constexpr int kRead = 1;
constexpr int kUnread = 2;
constexpr int kMarkRead = 1;
constexpr int kDelete = 2;
constexpr int kMaxRows = 500;

}  // namespace

void Notices::reset() {
  // Ids restart together with the inboxes, so an id handed out before a reset can name another
  // message after it.
  inboxes_.clear();
  nextId_ = 5001;
}

// The reference points into the hash so that callers can edit in place; use it before a call that
// could add another user's inbox.
QList<Notices::Notice>& Notices::inbox(qint64 userId) {
  auto it = inboxes_.find(userId);
  if (it != inboxes_.end()) return *it;
  // A new user finds a few notices of the last days, the newest unread.
  struct Seed {
    const char* title;
    const char* html;
    int daysAgo;
    bool read;
  };
  static const Seed seeds[] = {
      {"系统维护通知", "<p>本周六 22:00 至周日 06:00 系统维护，期间暂停交易及出入金服务。</p>", 0, false},
      {"场外期权询价服务上线", "<p>场外期权询价服务已上线，欢迎在<b>交易</b>页面发起询价。</p>", 1, false},
      {"港股假期安排", "<p>港股市场下周一休市一天，周二恢复正常交易。</p>", 3, false},
      {"出金到账提醒", "<p>您的出金申请已处理完毕，资金预计一个工作日内到账。</p>", 6, true},
      {"欢迎使用", "<p>欢迎使用本交易终端，如有疑问请联系客服。</p>", 10, true},
  };
  QList<Notice> notices;
  const QDateTime now = QDateTime::currentDateTime();
  for (const Seed& seed : seeds) {
    Notice notice;
    notice.id = nextId_++;
    notice.title = QString::fromUtf8(seed.title);
    notice.html = QString::fromUtf8(seed.html);
    // The extra hour puts even the notice of day 0 in the past.
    notice.created = now.addDays(-seed.daysAgo).addSecs(-3600);
    notice.read = seed.read;
    notices.append(notice);
  }
  return *inboxes_.insert(userId, notices);
}

QList<qint64> Notices::idsOf(qint64 userId) {
  QList<qint64> ids;
  for (const Notice& notice : inbox(userId)) ids.append(notice.id);
  return ids;
}

qint64 Notices::add(qint64 userId, const QString& title, const QString& html, bool read) {
  Notice notice;
  // The id is drawn before inbox() may seed the list: for a new user right after a reset the added
  // notice is 5001 and the seeds are 5002 to 5006.
  notice.id = nextId_++;
  notice.title = title;
  notice.html = html;
  notice.created = QDateTime::currentDateTime();
  notice.read = read;
  inbox(userId).prepend(notice);
  return notice.id;
}

ApiReply Notices::query(const ApiRequest& request, Session& session) {
  const qint64 start = request.integer("start").value_or(0);
  const qint64 size = request.integer("size").value_or(100);
  const qint64 state = request.integer("state").value_or(kAll);
  if (start < 0 || size < 0 || size > kMaxRows || state < kAll || state > kUnread)
    return businessError(kCodeFailed, request.say("参数错误", "Invalid request"));
  Json rows = Json::array();
  qint64 skipped = 0;
  for (const Notice& notice : inbox(session.userId)) {
    if ((state == kRead && !notice.read) || (state == kUnread && notice.read)) continue;
    // start counts only messages that pass the filter: with start 2 the first two matches are
    // skipped.
    if (skipped++ < start) continue;
    if (qint64(rows.size()) >= size) break;
    Json row = Json::object();
    row["id"] = notice.id;
    row["noticeName"] = utf8(notice.title);
    row["noticeContent"] = utf8(notice.html);
    row["createtime"] = utf8(notice.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    row["isRead"] = notice.read ? 1 : 0;
    rows.push_back(std::move(row));
  }
  Json reply = Json::object();
  reply["code"] = utf8(kCodeOk);
  reply["msg"] = utf8(request.say("成功", "success"));
  reply["data"] = std::move(rows);
  return ApiReply::json(reply);
}

ApiReply Notices::update(const ApiRequest& request, Session& session) {
  const auto state = request.integer("state");
  if (state != kMarkRead && state != kDelete)
    return businessError(kCodeFailed, request.say("操作类型不正确", "Unknown operation"));
  QList<Notice>& notices = inbox(session.userId);
  // Every id must be one of this user's messages; otherwise nothing changes.
  QList<qsizetype> rows;
  for (const QString& text : request.text("id").split(QLatin1Char(','))) {
    // Text that is no number leaves ok false, which skips the search and ends in the refusal
    // below; an empty id does the same.
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    qsizetype row = -1;
    for (qsizetype i = 0; ok && i < notices.size(); ++i)
      if (notices[i].id == id) row = i;
    if (row < 0) return businessError(kCodeFailed, request.say("消息不存在", "No such message"));
    // A repeated id counts once; a second entry would make the delete remove a neighbour too.
    if (!rows.contains(row)) rows.append(row);
  }
  if (state == kMarkRead) {
    for (qsizetype row : rows) notices[row].read = true;
    return businessOk(nullptr, request.say("已标记为已读", "Marked as read"));
  }
  // Deleting from the highest row down keeps the other indexes right: with rows 1 and 3, removing
  // 1 first would shift the old row 3 to 2.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  for (qsizetype row : rows) notices.removeAt(row);
  return businessOk(nullptr, request.say("删除成功", "Deleted"));
}

}  // namespace sandbox
