// Each user's system messages (in memory for the run) and their handlers:
// the list with its read/unread filter, marking read and deleting.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "accounts.h"
#include "api_types.h"

namespace sandbox {

class Notices {
 public:
  Notices() { reset(); }

  // Back to no messages; every user is seeded again on first use.
  void reset();

  // {start, size, state}: state 0 all, 1 read, 2 unread; newest first.
  ApiReply query(const ApiRequest& request, Session& session);
  // {id: "3,5", state}: 1 marks read, 2 deletes; all ids must be the user's.
  ApiReply update(const ApiRequest& request, Session& session);

  // The ids of a user's messages, newest first (test control).
  QList<qint64> idsOf(qint64 userId);
  // A new message at the top of the user's inbox (test control); its id.
  qint64 add(qint64 userId, const QString& title, const QString& html, bool read);

 private:
  struct Notice {
    qint64 id = 0;
    QString title;
    QString html;
    QDateTime created;
    bool read = false;
  };

  QList<Notice>& inbox(qint64 userId);

  QHash<qint64, QList<Notice>> inboxes_;  // user id -> messages, newest first
  qint64 nextId_ = 5001;
};

}  // namespace sandbox
