#include "uploads.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>

namespace sandbox {

namespace {

// Whether the bytes decode as a picture of the format, as the house's
// review would open it: magic bytes before anything else prove nothing.
bool decodes(const QByteArray& data, const char* format) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  // A scan is a few thousand pixels a side; a header that claims more would
  // only make the decoder take memory for nothing.
  reader.setAllocationLimit(Uploads::kMostPictureMegabytes);
  return !reader.read().isNull();
}

}  // namespace

QString Uploads::kindOf(const QByteArray& data) {
  if (data.startsWith("\xFF\xD8\xFF")) return decodes(data, "jpeg") ? QStringLiteral("jpg") : QString();
  if (data.startsWith("\x89PNG\r\n\x1A\n")) return decodes(data, "png") ? QStringLiteral("png") : QString();
  if (data.startsWith("%PDF-")) return QStringLiteral("pdf");
  return {};
}

ApiReply Uploads::upload(const ApiRequest& request, Session& session) {
  const FormPart* file = request.file("file");
  if (!file || file->data.isEmpty()) return businessError(kCodeFailed, request.say("请选择文件", "No file was sent"));
  if (file->data.size() > kMaxFileBytes) return businessError(kCodeFailed, request.say("文件过大", "The file is too large"));
  // Judged by the bytes alone: the client's file name says nothing of them.
  const QString kind = kindOf(file->data);
  if (kind.isEmpty())
    return businessError(kCodeFailed, request.say("仅支持上传JPG、PNG图片或PDF文件", "Only JPG or PNG pictures and PDF files can be uploaded"));
  const QString objectId = store(session.userId, file->data, kind);
  if (objectId.isEmpty())
    return businessError(kCodeFailed, request.say("上传文件已达上限", "You have uploaded as many files as allowed"));
  const Stored& stored = files_[objectId];
  Json data = Json::object();
  data["url"] = utf8(QStringLiteral("FinanceAppAPI/upload/files/%1").arg(objectId));
  data["object_id"] = utf8(objectId);
  data["fileName"] = utf8(stored.fileName);
  return businessOk(data, request.say("上传成功", "Uploaded"));
}

QString Uploads::add(qint64 userId, const QByteArray& data) {
  const QString kind = kindOf(data);
  return kind.isEmpty() || data.size() > kMaxFileBytes ? QString() : store(userId, data, kind);
}

QString Uploads::store(qint64 userId, const QByteArray& data, const QString& kind) {
  Usage& used = usage_[userId];
  if (used.files >= kMaxFilesPerUser || used.bytes + data.size() > kMaxBytesPerUser) return {};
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
