#include "uploads.h"

#include <QRandomGenerator>

namespace sandbox {

namespace {

// Large enough that the form's other fields and a signed document fit.
constexpr qsizetype kMaxFileBytes = 20 * 1024 * 1024;

}  // namespace

ApiReply Uploads::upload(const ApiRequest& request, Session& session) {
  const FormPart* file = request.file("file");
  if (!file || file->data.isEmpty()) return businessError(kCodeFailed, request.say("请选择文件", "No file was sent"));
  if (file->data.size() > kMaxFileBytes) return businessError(kCodeFailed, request.say("文件过大", "The file is too large"));
  const QString objectId = add(session.userId, file->fileName.value_or(QString()), file->data);
  Json data = Json::object();
  data["url"] = utf8(QStringLiteral("FinanceAppAPI/upload/files/%1").arg(objectId));
  data["object_id"] = utf8(objectId);
  data["fileName"] = utf8(file->fileName.value_or(QString()));
  return businessOk(data, request.say("上传成功", "Uploaded"));
}

QString Uploads::add(qint64 userId, const QString& fileName, const QByteArray& data) {
  QString objectId;
  do {
    objectId = QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
  } while (files_.contains(objectId));
  files_.insert(objectId, Stored{userId, fileName, data});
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
