#include "uploads.h"

#include <QRandomGenerator>

namespace sandbox {

QString Uploads::kindOf(const QByteArray& data) {
  if (data.startsWith("\xFF\xD8\xFF")) return QStringLiteral("jpg");
  if (data.startsWith("\x89PNG\r\n\x1A\n")) return QStringLiteral("png");
  if (data.startsWith("%PDF-")) return QStringLiteral("pdf");
  return {};
}

ApiReply Uploads::upload(const ApiRequest& request, Session& session) {
  const FormPart* file = request.file("file");
  if (!file || file->data.isEmpty()) return businessError(kCodeFailed, request.say("请选择文件", "No file was sent"));
  if (file->data.size() > kMaxFileBytes) return businessError(kCodeFailed, request.say("文件过大", "The file is too large"));
  // Judged by the bytes alone: the client's file name says nothing of them.
  if (kindOf(file->data).isEmpty())
    return businessError(kCodeFailed, request.say("仅支持上传JPG、PNG图片或PDF文件", "Only JPG or PNG pictures and PDF files can be uploaded"));
  const Usage used = usage_.value(session.userId);
  if (used.files >= kMaxFilesPerUser || used.bytes + file->data.size() > kMaxBytesPerUser)
    return businessError(kCodeFailed, request.say("上传文件已达上限", "You have uploaded as many files as allowed"));
  const QString objectId = add(session.userId, file->data);
  const Stored& stored = files_[objectId];
  Json data = Json::object();
  data["url"] = utf8(QStringLiteral("FinanceAppAPI/upload/files/%1").arg(objectId));
  data["object_id"] = utf8(objectId);
  data["fileName"] = utf8(stored.fileName);
  return businessOk(data, request.say("上传成功", "Uploaded"));
}

QString Uploads::add(qint64 userId, const QByteArray& data) {
  const QString kind = kindOf(data);
  Usage& used = usage_[userId];
  if (kind.isEmpty() || data.size() > kMaxFileBytes || used.files >= kMaxFilesPerUser ||
      used.bytes + data.size() > kMaxBytesPerUser)
    return {};
  QString objectId;
  do {
    objectId = QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
  } while (files_.contains(objectId));
  files_.insert(objectId, Stored{userId, objectId + QLatin1Char('.') + kind, data});
  ++used.files;
  used.bytes += data.size();
  return objectId;
}

const Uploads::Stored* Uploads::find(const QString& objectId, qint64 userId) const {
  const Stored* stored = find(objectId);
  return stored && stored->userId == userId ? stored : nullptr;
}

const Uploads::Stored* Uploads::find(const QString& objectId) const {
  const auto it = files_.constFind(objectId);
  return it == files_.constEnd() ? nullptr : &*it;
}

}  // namespace sandbox
