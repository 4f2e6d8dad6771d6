/*
 * Answers requests for a user's daily statements from dates made up on first use, and records
 * mailings instead of sending anything. Listing and mailing both go through `datesOf()`, so only a
 * date that can be listed can be mailed. Both tables are keyed by user id and live until
 * `reset()`.
 */
#include "statements.h"

namespace sandbox {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QDate dateOf(const QString& text) { return QDate::fromString(text.trimmed(), kDateFormat); }

}  // namespace

void Statements::reset() {
  dates_.clear();
  mailed_.clear();
}

// The dates are fixed at the first call and do not move on when the day changes; only `reset()`
// lets them be seeded again.
const QList<QDate>& Statements::datesOf(qint64 userId) {
  auto it = dates_.find(userId);
  if (it != dates_.end()) return *it;
  QList<QDate> dates;
  const QDate today = QDate::currentDate();
  // Today is left out, and any 14 days in a row hold exactly ten weekdays. Counting backwards
  // gives the newest first.
  for (int back = 1; back <= 14; ++back) {
    const QDate day = today.addDays(-back);
    if (day.dayOfWeek() <= 5) dates.append(day);
  }
  return *dates_.insert(userId, dates);
}

ApiReply Statements::list(const ApiRequest& request, Session& session) {
  const QDate start = dateOf(request.text("startDate"));
  const QDate end = dateOf(request.text("endDate"));
  if (!start.isValid() || !end.isValid() || start > end)
    return businessError(kCodeFailed, request.say("日期范围不正确", "Invalid date range"));
  // Statements are listed for ranges shorter than 30 whole days.
  if (start.daysTo(end) >= 30)
    return businessError(kCodeFailed, request.say("时间跨度不能超过30天", "The time span cannot exceed 30 days"));
  Json rows = Json::array();
  for (const QDate& date : datesOf(session.userId)) {
    // Both ends of the range are included.
    if (date < start || date > end) continue;
    Json row = Json::object();
    row["date"] = utf8(date.toString(kDateFormat));
    row["name"] = utf8(request.say("日结单", "Daily statement") + QLatin1Char(' ') + date.toString(kDateFormat));
    rows.push_back(std::move(row));
  }
  return businessOk(rows, request.say("成功", "success"));
}

ApiReply Statements::sendBill(const ApiRequest& request, Session& session) {
  const QDate date = dateOf(request.text("date"));
  if (!date.isValid() || !datesOf(session.userId).contains(date))
    return businessError(kCodeFailed, request.say("该日期没有结单", "There is no statement of that date"));
  const User* user = accounts_.user(session.userId);
  if (!user) return businessError(kCodeFailed, request.say("用户不存在", "No such user"));
  Json entry = Json::object();
  entry["date"] = utf8(date.toString(kDateFormat));
  entry["email"] = utf8(user->email);
  Json& mailed = mailed_[session.userId];
  // A user's first mailing finds a newly made entry, which must become an array before anything is
  // appended.
  if (!mailed.is_array()) mailed = Json::array();
  mailed.push_back(entry);
  return businessOk(nullptr, request.say("结单已发送至您的邮箱", "The statement has been sent to your email"));
}

Json Statements::mailedTo(qint64 userId) const {
  // A look-up with `constFind` leaves no empty entry behind for a user without mail.
  const auto it = mailed_.constFind(userId);
  return it == mailed_.constEnd() ? Json::array() : *it;
}

}  // namespace sandbox
