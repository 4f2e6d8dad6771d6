// One request as the handlers see it, and one reply as the server writes it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <optional>

#include "json.h"

namespace sandbox {

// The three kinds of server the sandbox runs; every path belongs to one.
enum class ServerRole { Configuration, Business, MarketData };

enum class HttpMethod { Get, Post, Other };

// One part of a multipart form.
struct FormPart {
  QString name;
  // Set for a file part (possibly empty text), unset for a text field.
  std::optional<QString> fileName;
  QByteArray data;
};

struct ApiRequest {
  ServerRole role = ServerRole::Business;
  HttpMethod method = HttpMethod::Other;
  QString path;          // without the leading slash, e.g. "FinanceAppAPI/user/userLogin"
  QUrlQuery query;
  QByteArray body;
  QHostAddress peer;
  QByteArray contentType;
  // The caller's fields: the JSON body when it is an object, else the text
  // fields of a multipart form; keys found only in the query string are
  // added as texts (the client sends every POST field in both places).
  Json params = Json::object();
  // Every part of a multipart form in order, files included; empty for
  // other bodies.
  QList<FormPart> parts;

  // The first file part named `name`, or nullptr.
  const FormPart* file(const char* name) const;
  bool has(const char* key) const;
  // A text field; a number is taken in its decimal form. Empty when absent.
  QString text(const char* key) const;
  // A whole-number field, given as a JSON integer or a decimal text.
  std::optional<qint64> integer(const char* key) const;
  // "zh" replies in Chinese, anything else in English.
  bool chinese() const { return text("lang") != QStringLiteral("en"); }
  // Picks the message text of the caller's language.
  QString say(const char* zh, const char* en) const {
    return chinese() ? QString::fromUtf8(zh) : QString::fromUtf8(en);
  }

  // Fills `params` from the body and the query string.
  void readParams(const QByteArray& contentType);
};

struct ApiReply {
  int status = 200;
  QByteArray contentType = "application/json;charset=UTF-8";
  QByteArray body;

  static ApiReply json(const Json& value, int status = 200);
  static ApiReply raw(QByteArray body, QByteArray contentType, int status = 200);
};

// The business envelope {code, msg, data}.
ApiReply businessOk(const Json& data, const QString& msg = QStringLiteral("success"));
ApiReply businessError(const QString& code, const QString& msg);

// Codes of the business replies.
inline const QString kCodeOk = QStringLiteral("0");
inline const QString kCodeFailed = QStringLiteral("1");
inline const QString kCodeSessionInvalid = QStringLiteral("000003");

}  // namespace sandbox
