// Console log of every request, reply and transport error. Secrets never
// reach it: the values of the masked keys are replaced by asterisks wherever
// they occur (query strings, form fields, bodies at any depth), and the
// token never appears at all. Card and account numbers show only their last
// four characters, as the fund screens show a card ("尾号 1234"). A body is
// logged up to its first kMaxLoggedBodyChars characters: a list of many
// thousand rows would otherwise flood the console and hold the memory of
// its text several times over.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <optional>

class HttpLogInterceptor {
 public:
  using Json = nlohmann::ordered_json;
  using Headers = QList<QPair<QByteArray, QByteArray>>;

  struct Request {
    QString baseUrl;
    QString path;
    QString method;
    Headers headers;
    std::optional<Json> body;                 // a JSON body
    std::optional<Json> formFields;           // a multipart form's text fields
    QList<QPair<QString, QString>> formFiles;  // field name, file name
  };

  // Keys whose values never reach the log: credentials in any body.
  static const QStringList& maskedKeys();
  // Also masked in requests: the mailed verification code.
  static const QStringList& maskedRequestKeys();
  // Card and account numbers: logged by their last four characters only, and
  // never sent in a URL.
  static const QStringList& accountNumberKeys();
  // What a POST keeps out of its URL query: proxies and access logs keep
  // URLs, so secrets and numbers travel in the body only.
  static const QStringList& keptOutOfQuery();
  // "******" followed by the last four characters when there are more than
  // four; "******" alone otherwise.
  static QString maskedNumber(const QString& number);

  static constexpr qsizetype kMaxLoggedBodyChars = 4096;

  static QString requestText(const Request& request);
  static QString responseText(const QUrl& finalUrl, const Headers& headers, int status, const Json& body);
  static QString errorText(const QString& baseUrl, const QString& path, const QString& method,
                           const QString& errorKind, const QString& message);

  // Splits at line breaks, cuts each line into pieces of at most 800
  // characters, and drops empty lines.
  static QStringList wrapped(const QString& text);

  static QString mapToStructureString(const Json& map, int indentation = 2);
  static QString listToStructureString(const Json& list, int indentation = 2);
  // The text a log shows of a body: its structure string with `keys` masked
  // and the card and account numbers cut to their tails, written up to
  // `limit` characters and then cut with a line that says so. It stops
  // writing at the limit, so a huge body costs no more than its first part.
  static QString bodyText(const Json& body, const QStringList& keys, qsizetype limit = kMaxLoggedBodyChars);

  static Json masked(const Json& value, const QStringList& keys);
  static QUrl maskedUrl(const QUrl& url, const QStringList& keys);

  // Whether a reply of `path` may have its body printed (the big lists never).
  static bool printsBodyOf(const QString& path);

  static void print(const QString& text);
  static void printWrapped(const QString& text);
};
