/*
 * Turns the body and query of a request into one set of named fields, and a handler's result into
 * the reply. readParams() has to run first, since the lookups by name read only what it stored in
 * `params` and `parts`. Bad or missing input raises no error at this level: the getters answer
 * with empty text or no value, and the caller decides what to refuse.
 */
#include "api_types.h"

namespace sandbox {

namespace {

// The parts of a multipart form (an upload carries "uid" and "token" beside
// its file).
QList<FormPart> multipartParts(const QByteArray& body, const QByteArray& contentType) {
  QList<FormPart> parts;
  const int at = contentType.indexOf("boundary=");
  if (at < 0) return parts;
  QByteArray boundary = contentType.mid(at + 9).trimmed();
  if (boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
  const QByteArray delimiter = "--" + boundary;
  qsizetype pos = body.indexOf(delimiter);
  while (pos >= 0) {
    const qsizetype start = pos + delimiter.size();
    const qsizetype next = body.indexOf(delimiter, start);
    // A part counts only when another delimiter follows, so the closing one ends the loop and a
    // part cut off before it is dropped.
    if (next < 0) break;
    const QByteArray part = body.mid(start, next - start);
    const qsizetype headerEnd = part.indexOf("\r\n\r\n");
    if (headerEnd >= 0) {
      const QByteArray headers = part.left(headerEnd);
      QByteArray value = part.mid(headerEnd + 4);
      if (value.endsWith("\r\n")) value.chop(2);
      // "name=" on its own, not the tail of "filename=".
      qsizetype nameAt = headers.indexOf("name=\"");
      while (nameAt > 0 && headers.at(nameAt - 1) != ' ' && headers.at(nameAt - 1) != ';')
        nameAt = headers.indexOf("name=\"", nameAt + 1);
      if (nameAt >= 0) {
        const qsizetype nameEnd = headers.indexOf('"', nameAt + 6);
        FormPart formPart;
        formPart.name = QString::fromUtf8(headers.mid(nameAt + 6, nameEnd - nameAt - 6));
        const qsizetype fileAt = headers.indexOf("filename=\"");
        // Set even for an empty file name, since its presence is what marks a part as a file.
        if (fileAt >= 0) {
          const qsizetype fileEnd = headers.indexOf('"', fileAt + 10);
          formPart.fileName = QString::fromUtf8(headers.mid(fileAt + 10, fileEnd - fileAt - 10));
        }
        formPart.data = value;
        parts.append(std::move(formPart));
      }
    }
    pos = next;
  }
  return parts;
}

}  // namespace

void ApiRequest::readParams(const QByteArray& contentType) {
  params = Json::object();
  parts.clear();
  if (contentType.startsWith("multipart/form-data")) {
    parts = multipartParts(body, contentType);
    // The text fields are the caller's fields; files are reached by file().
    for (const FormPart& part : parts)
      if (!part.fileName) params[part.name.toStdString()] = part.data.toStdString();
  } else if (!body.trimmed().isEmpty()) {
    // Parsing without exceptions makes bad JSON a discarded value, which is no object, so `params`
    // stays empty as it does for an array.
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (parsed.is_object()) params = std::move(parsed);
  }
  for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
    const std::string key = item.first.toStdString();
    // The body wins over the query: a key it already holds is kept.
    if (!params.contains(key)) params[key] = item.second.toStdString();
  }
}

const FormPart* ApiRequest::file(const char* name) const {
  for (const FormPart& part : parts)
    if (part.fileName && part.name == QLatin1String(name)) return &part;
  return nullptr;
}

// A key sent as null counts as absent.
bool ApiRequest::has(const char* key) const {
  return params.contains(key) && !params.at(key).is_null();
}

// Numbers come back as text; a boolean, null, list or object gives an empty string.
QString ApiRequest::text(const char* key) const {
  if (!params.contains(key)) return {};
  const Json& value = params.at(key);
  if (value.is_string()) return fromUtf8(value.get<std::string>());
  if (value.is_number_integer()) return QString::number(value.get<qint64>());
  if (value.is_number()) return QString::number(value.get<double>());
  return {};
}

// Fields from a form or query arrive as text, so " 42 " reads as 42; "42a" and the number 1.5 give
// nothing.
std::optional<qint64> ApiRequest::integer(const char* key) const {
  if (!params.contains(key)) return std::nullopt;
  const Json& value = params.at(key);
  if (value.is_number_integer()) return value.get<qint64>();
  if (value.is_string()) {
    bool ok = false;
    const qint64 number = fromUtf8(value.get<std::string>()).trimmed().toLongLong(&ok);
    if (ok) return number;
  }
  return std::nullopt;
}

ApiReply ApiReply::json(const Json& value, int status) {
  ApiReply reply;
  reply.status = status;
  reply.body = serialize(value);
  return reply;
}

ApiReply ApiReply::raw(QByteArray body, QByteArray contentType, int status) {
  ApiReply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = std::move(contentType);
  return reply;
}

// Neither this nor businessError() passes a status, so callers tell success from refusal by
// `code`.
ApiReply businessOk(const Json& data, const QString& msg) {
  Json reply = Json::object();
  reply["code"] = utf8(kCodeOk);
  reply["msg"] = utf8(msg);
  reply["data"] = data;
  return ApiReply::json(reply);
}

ApiReply businessError(const QString& code, const QString& msg) {
  Json reply = Json::object();
  reply["code"] = utf8(code);
  reply["msg"] = utf8(msg);
  reply["data"] = nullptr;
  return ApiReply::json(reply);
}

}  // namespace sandbox
