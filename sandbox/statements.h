// Each user's daily statements (in memory for the run) and their handlers:
// the statements of a date range, and mailing one to the user.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "accounts.h"
#include "api_types.h"

namespace sandbox {

class Statements {
 public:
  explicit Statements(Accounts& accounts) : accounts_(accounts) {}

  void reset();

  // {startDate, endDate} as "yyyy-MM-dd": [{date, name}], newest first.
  ApiReply list(const ApiRequest& request, Session& session);
  // {date}: mails the statement of that date to the user's address.
  ApiReply sendBill(const ApiRequest& request, Session& session);

  // What has been mailed to a user: [{date, email}] (test control).
  Json mailedTo(qint64 userId) const;

 private:
  // The user's statement dates, newest first: every weekday of the last two
  // weeks, seeded on first use.
  const QList<QDate>& datesOf(qint64 userId);

  Accounts& accounts_;
  QHash<qint64, QList<QDate>> dates_;
  QHash<qint64, Json> mailed_;
};

}  // namespace sandbox
