// Files uploaded by multipart form (in memory for the run), each owned by
// the user who sent it and known by its object id. Only pictures (JPEG,
// PNG) that decode and PDF documents are taken, judged by their bytes; a file keeps a
// name made here, never the one the client sent; each user may keep a
// bounded number and size of files.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "accounts.h"
#include "api_types.h"

namespace sandbox {

class Uploads {
 public:
  static constexpr qsizetype kMaxFileBytes = 20 * 1024 * 1024;
  static constexpr int kMaxFilesPerUser = 50;
  static constexpr qsizetype kMaxBytesPerUser = 60 * 1024 * 1024;
  // What decoding one picture may take, in megabytes.
  static constexpr int kMostPictureMegabytes = 256;

  struct Stored {
    qint64 userId = 0;
    QString fileName;  // "<object id>.jpg", ".png" or ".pdf"
    QByteArray data;
  };

  void reset() {
    files_.clear();
    usage_.clear();
  }

  // The form's "file": stored, answered with {url, object_id, fileName}.
  ApiReply upload(const ApiRequest& request, Session& session);
  // Stores a picture or PDF of the user and returns its fresh object id; an
  // empty text when the bytes are none of those or the user's bounds are
  // reached.
  QString add(qint64 userId, const QByteArray& data);

  // The file with this object id if `userId` sent it, else nullptr.
  const Stored* find(const QString& objectId, qint64 userId) const;
  // Any user's file (test control).
  const Stored* find(const QString& objectId) const;

  // "jpg" or "png" for a picture that decodes as what its first bytes say,
  // "pdf" by the first bytes; empty for anything else.
  static QString kindOf(const QByteArray& data);

 private:
  // Keeps the file as `kind` when the user's bounds allow; its object id,
  // else empty.
  QString store(qint64 userId, const QByteArray& data, const QString& kind);

  struct Usage {
    int files = 0;
    qsizetype bytes = 0;
  };

  QHash<QString, Stored> files_;
  QHash<qint64, Usage> usage_;
};

}  // namespace sandbox
