// Files uploaded by multipart form (in memory for the run), each owned by
// the user who sent it and known by its object id.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "accounts.h"
#include "api_types.h"

namespace sandbox {

class Uploads {
 public:
  struct Stored {
    qint64 userId = 0;
    QString fileName;
    QByteArray data;
  };

  void reset() { files_.clear(); }

  // The form's "file": stored, answered with {url, object_id, fileName}.
  ApiReply upload(const ApiRequest& request, Session& session);
  // Stores a file of the user and returns its fresh object id.
  QString add(qint64 userId, const QString& fileName, const QByteArray& data);

  // The file with this object id if `userId` sent it, else nullptr.
  const Stored* find(const QString& objectId, qint64 userId) const;
  // Any user's file (test control).
  const Stored* find(const QString& objectId) const;

 private:
  QHash<QString, Stored> files_;
};

}  // namespace sandbox
