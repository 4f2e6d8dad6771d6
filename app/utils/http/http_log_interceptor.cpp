/*
 * Builds the console text of requests, replies and transport errors, masking values by the name of
 * their key. The request and reply builders lay out the sections and hand bodies to bodyText,
 * where a StructureWriter walks the JSON tree once, masks while it writes and stops near a limit.
 * The masked and maskedUrl functions apply the same key rules to a JSON copy and to a URL's query.
 * The only shared state is constant text and key lists, so a worker thread can build a text that
 * another thread prints later.
 */
#include "utils/http/http_log_interceptor.h"

#include <QDebug>
#include <QUrlQuery>
#include <limits>

namespace {

constexpr int kPieceLength = 800;
const QString kMask = QStringLiteral("******");

// Gives a string without its JSON quotes, because the callers add their own where they want them;
// other values keep their JSON form, so 12 reads 12 and null reads null.
QString scalarText(const nlohmann::ordered_json& value) {
  if (value.is_string()) return QString::fromStdString(value.get_ref<const std::string&>());
  return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Writes the structure strings, masking as it goes and stopping at `limit`
// characters: nothing past the limit is copied, masked or formatted.
class StructureWriter {
 public:
  using Json = nlohmann::ordered_json;

  // Keeps the pointer, not a copy, so the list must outlive the writer. A null list turns off the
  // account-number tails as well as the full masks.
  StructureWriter(const QStringList* masked, qsizetype limit) : masked_(masked), limit_(limit) {}

  // Tested before each entry, so the entry in progress may run past the limit; take() trims the
  // excess.
  bool full() const { return text_.size() >= limit_; }

  void map(const Json& object, int indentation) {
    text_ += QLatin1Char('{');
    const QString pad(indentation, QLatin1Char(' '));
    bool first = true;
    for (auto it = object.begin(); it != object.end() && !full(); ++it) {
      if (!first) text_ += QLatin1Char(',');
      first = false;
      const QString key = QString::fromStdString(it.key());
      text_ += QLatin1Char('\n') + pad + QLatin1Char('"') + key + QStringLiteral("\" : ");
      const Json& value = it.value();
      // Comes first so that a listed key hides its whole value: an object or array under it is
      // replaced by the mask and never entered.
      if (masked_ && masked_->contains(key)) {
        text_ += QLatin1Char('"') + kMask + QLatin1Char('"');
      } else if (masked_ && !value.is_structured() &&
                 HttpLogInterceptor::accountNumberKeys().contains(key)) {
        // Only plain values are shortened, 12345678 to ******5678. An object or array under such a
        // key goes on to the branches below, where its own keys are checked.
        text_ += QLatin1Char('"') + HttpLogInterceptor::maskedNumber(scalarText(value)) + QLatin1Char('"');
      } else if (value.is_object()) {
        map(value, indentation + 2);
      } else if (value.is_array()) {
        list(value, indentation + 2);
      } else {
        text_ += QLatin1Char('"') + scalarText(value) + QLatin1Char('"');
      }
    }
    text_ += QLatin1Char('\n');
    // The outermost map closes at column 0; a nested one written at indentation 4 closes after
    // three spaces.
    text_ += indentation == 2 ? QStringLiteral("}") : QString(indentation - 1, QLatin1Char(' ')) + QLatin1Char('}');
  }

  void list(const Json& items, int indentation) {
    const QString pad(indentation, QLatin1Char(' '));
    text_ += pad + QLatin1Char('[');
    bool first = true;
    for (auto it = items.begin(); it != items.end() && !full(); ++it) {
      if (!first) text_ += QLatin1Char(',');
      first = false;
      // Nested objects and lists also stand between these quotes: the result is a layout for
      // reading, not JSON to parse again.
      text_ += QLatin1Char('\n') + pad + QLatin1Char('"');
      if (it->is_object()) {
        map(*it, indentation + 2);
      } else if (it->is_array()) {
        list(*it, indentation + 2);
      } else {
        text_ += scalarText(*it);
      }
      text_ += QLatin1Char('"');
    }
    text_ += QLatin1Char('\n') + pad + QLatin1Char(']');
  }

  void scalar(const Json& value) { text_ += scalarText(value); }

  // The text, cut at the limit with a line that says so.
  QString take() {
    // A walk stopped by the limit still adds its closing bracket, which takes the text over the
    // limit, so a shortened body cannot pass here without the cut line. The text is moved out, so
    // a writer serves for one result.
    if (text_.size() <= limit_) return std::move(text_);
    QString cut = text_.left(limit_);
    cut += QStringLiteral("\n... (cut: the log keeps the first %1 characters of a body)").arg(limit_);
    return cut;
  }

 private:
  const QStringList* masked_;
  qsizetype limit_;
  QString text_;
};

QString headersStructure(const HttpLogInterceptor::Headers& headers) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  // A name that occurs twice keeps its first position and its last value.
  for (const auto& [name, value] : headers) map[name.toStdString()] = value.toStdString();
  return HttpLogInterceptor::mapToStructureString(map);
}

}  // namespace

const QStringList& HttpLogInterceptor::maskedKeys() {
  // Names are compared exactly and with case, so each spelling of a field needs its own entry.
  static const QStringList keys = {"token", "pwd", "passwd", "retPasswd", "oldPwd", "newPwd", "repeatNewPwd",
                                   "captcha"};
  return keys;
}

const QStringList& HttpLogInterceptor::maskedRequestKeys() {
  // Kept apart from maskedKeys() because `code` in a reply is the result code, which the log has
  // to show.
  static const QStringList keys = maskedKeys() + QStringList{QStringLiteral("code")};
  return keys;
}

const QStringList& HttpLogInterceptor::accountNumberKeys() {
  // `account` is the trading account a login names; `bankAccount` is a new
  // institutional account's number (in the card list its holder's name, kept
  // as private); `accountno`/`accountNo` the client's accounts; the source
  // and target accounts those of a transfer.
  static const QStringList keys = {"cardNo",    "cardNoEdit", "bankAccount",   "account",
                                   "accountNo", "accountno",  "sourceAccount", "targetAccount"};
  return keys;
}

const QStringList& HttpLogInterceptor::keptOutOfQuery() {
  // Built from the other lists, so a key added to one of them also disappears from the URL query
  // of every POST.
  static const QStringList keys = maskedRequestKeys() + accountNumberKeys();
  return keys;
}

QString HttpLogInterceptor::maskedNumber(const QString& number) {
  // With four characters or fewer the tail would be the whole number: "1234" gives the mask alone,
  // "51234" gives ******1234.
  return number.size() > 4 ? kMask + number.right(4) : kMask;
}

HttpLogInterceptor::Json HttpLogInterceptor::masked(const Json& value, const QStringList& keys) {
  if (value.is_object()) {
    Json result = Json::object();
    // The keys are the source's, each once: appended, not put after a search
    // of the keys before it, which would take minutes for a reply of many
    // thousand keys.
    auto& entries = static_cast<Json::object_t::Container&>(*result.get_ptr<Json::object_t*>());
    // The cast reaches the vector beneath the ordered map, whose emplace_back appends at once; the
    // map's own emplace looks for the key first.
    entries.reserve(value.size());
    for (auto it = value.begin(); it != value.end(); ++it) {
      const QString key = QString::fromStdString(it.key());
      if (keys.contains(key)) {
        entries.emplace_back(it.key(), kMask.toStdString());
      } else if (!it.value().is_structured() && accountNumberKeys().contains(key)) {
        entries.emplace_back(it.key(), maskedNumber(scalarText(it.value())).toStdString());
      } else {
        entries.emplace_back(it.key(), masked(it.value(), keys));
      }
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
  // Taken in encoded form so that untouched pairs go back as they came: an escaped & inside a
  // value stays escaped and cannot split the pair.
  QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
  for (auto& [key, value] : items) {
    // Decoded for the comparison, so a name written with escapes still matches its key.
    const QString name = QUrl::fromPercentEncoding(key.toUtf8());
    if (keys.contains(name)) {
      value = kMask;
    } else if (accountNumberKeys().contains(name)) {
      // Decoded before shortening so that the tail counts characters of the number: "A%2012" would
      // end in "2012", but it stands for the four characters "A 12" and becomes the mask alone.
      value = QString::fromLatin1(QUrl::toPercentEncoding(maskedNumber(QUrl::fromPercentEncoding(value.toUtf8()))));
    }
  }
  QUrlQuery rebuilt;
  rebuilt.setQueryItems(items);
  QUrl result = url;
  result.setQuery(rebuilt.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return result;
}

QString HttpLogInterceptor::mapToStructureString(const Json& map, int indentation) {
  // No keys and no limit: the whole structure is written with its values as they are. Bodies meant
  // for the log go through bodyText.
  StructureWriter writer(nullptr, std::numeric_limits<qsizetype>::max());
  writer.map(map, indentation);
  return writer.take();
}

QString HttpLogInterceptor::listToStructureString(const Json& list, int indentation) {
  StructureWriter writer(nullptr, std::numeric_limits<qsizetype>::max());
  writer.list(list, indentation);
  return writer.take();
}

QString HttpLogInterceptor::bodyText(const Json& body, const QStringList& keys, qsizetype limit) {
  StructureWriter writer(&keys, limit);
  if (body.is_object()) {
    writer.map(body, 2);
  } else if (body.is_array()) {
    writer.list(body, 2);
  } else {
    // A reply that was not JSON arrives here as one string; it has no keys to match, so only the
    // limit applies.
    writer.scalar(body);
  }
  return writer.take();
}

QString HttpLogInterceptor::requestText(const Request& request) {
  QString text = QStringLiteral("\n==================== REQUEST ====================\n- URL:\n") + request.baseUrl +
                 request.path + QStringLiteral("\n- METHOD: ") + request.method + QLatin1Char('\n');
  text += QStringLiteral("- HEADER:\n") + headersStructure(request.headers) + QLatin1Char('\n');
  // A JSON body takes precedence over form fields; a request with neither, such as a GET, gets no
  // BODY section.
  if (request.body) {
    text += QStringLiteral("- BODY:\n") + bodyText(*request.body, maskedRequestKeys()) + QLatin1Char('\n');
  } else if (request.formFields) {
    // Copied so that the files can be listed among the fields. Only their names are logged, and a
    // file replaces a text field of the same name.
    Json form = *request.formFields;
    for (const auto& [field, fileName] : request.formFiles) {
      form[field.toStdString()] = QStringLiteral("MultipartFile(%1)").arg(fileName).toStdString();
    }
    text += QStringLiteral("- BODY:\n") + bodyText(form, maskedRequestKeys()) + QLatin1Char('\n');
  }
  return text;
}

QString HttpLogInterceptor::responseText(const QUrl& finalUrl, const Headers& headers, int status, const Json& body) {
  // The URL repeats the request's fields in its query: bounded like a body.
  QString url = maskedUrl(finalUrl, maskedRequestKeys()).toString();
  // Cut after masking, which needs the whole query; the result is only for reading and may end
  // inside a pair.
  if (url.size() > kMaxLoggedBodyChars) url = url.left(kMaxLoggedBodyChars) + QStringLiteral("... (cut)");
  QString text = QStringLiteral("\n==================== RESPONSE ====================\n- URL:\n") + url +
                 QLatin1Char('\n');
  text += QStringLiteral("- HEADER:\n{");
  for (const auto& [name, value] : headers) {
    text += QStringLiteral("\n  \"") + QString::fromLatin1(name) + QStringLiteral("\" : \"[") +
            QString::fromLatin1(value) + QStringLiteral("]\",");
  }
  text += QStringLiteral("\n}\n");
  text += QStringLiteral("- STATUS: ") + QString::number(status) + QLatin1Char('\n');
  // A null body, as an empty reply gives, leaves out the section.
  if (!body.is_null() && printsBodyOf(finalUrl.path())) {
    text += QStringLiteral("- BODY:\n ") + bodyText(body, maskedKeys());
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
    // A line of 1700 characters gives pieces of 800, 800 and 100; an empty line never enters the
    // loop.
    for (qsizetype at = 0; at < line.size(); at += kPieceLength) pieces << line.mid(at, kPieceLength);
  }
  return pieces;
}

bool HttpLogInterceptor::printsBodyOf(const QString& path) {
  static const QStringList silent = {"FinanceAppAPI/stock/index", "HqQueryApi/GetTick",
                                     "Customer/openaccount/v1/loadSelectList"};
  for (const QString& s : silent) {
    // Matches anywhere in the path, so a host prefix or a longer name containing the entry is
    // silenced too. The URL, headers and status are still logged.
    if (path.contains(s)) return false;
  }
  return true;
}

// Without noquote() the debug stream would print quotes around the text and escape its line
// breaks.
void HttpLogInterceptor::print(const QString& text) { qDebug().noquote() << text; }

void HttpLogInterceptor::printWrapped(const QString& text) {
  for (const QString& piece : wrapped(text)) qDebug().noquote() << piece;
}
