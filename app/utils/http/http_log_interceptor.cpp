#include "utils/http/http_log_interceptor.h"

#include <QDebug>
#include <QUrlQuery>

namespace {

constexpr int kPieceLength = 800;
const QString kMask = QStringLiteral("******");

QString scalarText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
  return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

QString bodyText(const nlohmann::ordered_json& body) {
  if (body.is_object()) return HttpLogInterceptor::mapToStructureString(body);
  if (body.is_array()) return HttpLogInterceptor::listToStructureString(body);
  return scalarText(body);
}

QString headersStructure(const HttpLogInterceptor::Headers& headers) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  for (const auto& [name, value] : headers) map[name.toStdString()] = value.toStdString();
  return HttpLogInterceptor::mapToStructureString(map);
}

}  // namespace

const QStringList& HttpLogInterceptor::maskedKeys() {
  static const QStringList keys = {"token", "pwd", "passwd", "retPasswd", "oldPwd", "newPwd", "repeatNewPwd",
                                   "captcha"};
  return keys;
}

const QStringList& HttpLogInterceptor::maskedRequestKeys() {
  static const QStringList keys = maskedKeys() + QStringList{QStringLiteral("code")};
  return keys;
}

HttpLogInterceptor::Json HttpLogInterceptor::masked(const Json& value, const QStringList& keys) {
  if (value.is_object()) {
    Json result = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      const bool secret = keys.contains(QString::fromStdString(it.key()));
      result[it.key()] = secret ? Json(kMask.toStdString()) : masked(it.value(), keys);
    }
    return result;
  }
  if (value.is_array()) {
    Json result = Json::array();
    for (const auto& item : value) result.push_back(masked(item, keys));
    return result;
  }
  return value;
}

QUrl HttpLogInterceptor::maskedUrl(const QUrl& url, const QStringList& keys) {
  if (!url.hasQuery()) return url;
  QUrlQuery query(url);
  QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
  for (auto& [key, value] : items) {
    if (keys.contains(QUrl::fromPercentEncoding(key.toUtf8()))) value = kMask;
  }
  QUrlQuery rebuilt;
  rebuilt.setQueryItems(items);
  QUrl result = url;
  result.setQuery(rebuilt.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return result;
}

QString HttpLogInterceptor::mapToStructureString(const Json& map, int indentation) {
  QString text = QStringLiteral("{");
  const QString pad(indentation, QLatin1Char(' '));
  bool first = true;
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (!first) text += QLatin1Char(',');
    first = false;
    text += QLatin1Char('\n') + pad + QLatin1Char('"') + QString::fromStdString(it.key()) + QStringLiteral("\" : ");
    const Json& value = it.value();
    if (value.is_object()) {
      text += mapToStructureString(value, indentation + 2);
    } else if (value.is_array()) {
      text += listToStructureString(value, indentation + 2);
    } else {
      text += QLatin1Char('"') + scalarText(value) + QLatin1Char('"');
    }
  }
  text += QLatin1Char('\n');
  text += indentation == 2 ? QStringLiteral("}") : QString(indentation - 1, QLatin1Char(' ')) + QLatin1Char('}');
  return text;
}

QString HttpLogInterceptor::listToStructureString(const Json& list, int indentation) {
  const QString pad(indentation, QLatin1Char(' '));
  QString text = pad + QLatin1Char('[');
  bool first = true;
  for (const auto& item : list) {
    if (!first) text += QLatin1Char(',');
    first = false;
    QString inner;
    if (item.is_object()) {
      inner = mapToStructureString(item, indentation + 2);
    } else if (item.is_array()) {
      inner = listToStructureString(item, indentation + 2);
    } else {
      inner = scalarText(item);
    }
    text += QLatin1Char('\n') + pad + QLatin1Char('"') + inner + QLatin1Char('"');
  }
  text += QLatin1Char('\n') + pad + QLatin1Char(']');
  return text;
}

QString HttpLogInterceptor::requestText(const Request& request) {
  QString text = QStringLiteral("\n==================== REQUEST ====================\n- URL:\n") + request.baseUrl +
                 request.path + QStringLiteral("\n- METHOD: ") + request.method + QLatin1Char('\n');
  text += QStringLiteral("- HEADER:\n") + headersStructure(request.headers) + QLatin1Char('\n');
  if (request.body) {
    text += QStringLiteral("- BODY:\n") + bodyText(masked(*request.body, maskedRequestKeys())) + QLatin1Char('\n');
  } else if (request.formFields) {
    Json form = masked(*request.formFields, maskedRequestKeys());
    for (const auto& [field, fileName] : request.formFiles) {
      form[field.toStdString()] = QStringLiteral("MultipartFile(%1)").arg(fileName).toStdString();
    }
    text += QStringLiteral("- BODY:\n") + mapToStructureString(form) + QLatin1Char('\n');
  }
  return text;
}

QString HttpLogInterceptor::responseText(const QUrl& finalUrl, const Headers& headers, int status, const Json& body) {
  QString text = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") +
                 maskedUrl(finalUrl, maskedRequestKeys()).toString() + QLatin1Char('\n');
  text += QStringLiteral("- HEADER:\n{");
  for (const auto& [name, value] : headers) {
    text += QStringLiteral("\n  \"") + QString::fromLatin1(name) + QStringLiteral("\" : \"[") +
            QString::fromLatin1(value) + QStringLiteral("]\",");
  }
  text += QStringLiteral("\n}\n");
  text += QStringLiteral("- STATUS: ") + QString::number(status) + QLatin1Char('\n');
  if (!body.is_null() && printsBodyOf(finalUrl.path())) {
    text += QStringLiteral("- BODY:\n ") + bodyText(masked(body, maskedKeys()));
  }
  return text;
}

QString HttpLogInterceptor::errorText(const QString& baseUrl, const QString& path, const QString& method,
                                      const QString& errorKind, const QString& message) {
  return QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") + baseUrl + path +
         QStringLiteral("\n- METHOD: ") + method + QStringLiteral("\n- ERRORTYPE: ") + errorKind +
         QStringLiteral("\n- MSG: ") + message + QLatin1Char('\n');
}

QStringList HttpLogInterceptor::wrapped(const QString& text) {
  QStringList pieces;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    for (qsizetype at = 0; at < line.size(); at += kPieceLength) pieces << line.mid(at, kPieceLength);
  }
  return pieces;
}

bool HttpLogInterceptor::printsBodyOf(const QString& path) {
  static const QStringList silent = {"FinanceAppAPI/stock/index", "HqQueryApi/GetTick",
                                     "Customer/openaccount/v1/loadSelectList"};
  for (const QString& s : silent) {
    if (path.contains(s)) return false;
  }
  return true;
}

void HttpLogInterceptor::print(const QString& text) { qDebug().noquote() << text; }

void HttpLogInterceptor::printWrapped(const QString& text) {
  for (const QString& piece : wrapped(text)) qDebug().noquote() << piece;
}
