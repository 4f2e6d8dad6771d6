#include "common/tool/app_tool.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>
#include <cmath>
#include <memory>
#include <string_view>

#include "common/tool/decimal_format.h"
#include "common/tool/stock_lookup.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "platform/url_launcher.h"
#include "utils/common/server_endpoints.h"
#include "utils/database/user_state_reader.h"
#include "utils/session/session.h"

const QString AppTool::kExportChannel = QStringLiteral("HCWT_DESKTOP_EXPORT");
const QString AppTool::kBuildNumber = QStringLiteral("10002");

namespace {

const QString kNoFigure = QStringLiteral("--");

// The money layout of a number text: the part before the first "." grouped,
// then "." and the part up to a second "." when there is one.
QString moneyLayout(std::string_view text) {
  const auto dot = text.find('.');
  std::string out;
  decimal::appendGrouped(out, text.substr(0, dot));
  if (dot != std::string_view::npos) {
    const std::string_view rest = text.substr(dot + 1);
    out.push_back('.');
    out.append(rest.substr(0, rest.find('.')));
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString moneyLayout(QStringView text) {
  const auto dot = text.indexOf(u'.');
  if (dot < 0) return decimal::groupThousands(text);
  const QStringView rest = text.mid(dot + 1);
  const auto dot2 = rest.indexOf(u'.');
  QString out = decimal::groupThousands(text.left(dot));
  out.append(u'.');
  out.append(dot2 < 0 ? rest : rest.left(dot2));
  return out;
}

QString fixedMoney(double value, int decimals) {
  if (!std::isfinite(value)) return kNoFigure;
  std::string text;
  decimal::appendFixed(text, value, decimals);
  return moneyLayout(std::string_view(text));
}

// Nothing for an empty text or one that is 0 at `decimals` places, else the
// grouped fixed-point text. A text with a "," never gets that far: the zero
// test would read it, but the money text refuses it, so one reading serves.
std::optional<QString> moneyOrNothing(const QString& text, int decimals) {
  const auto number = decimal::parse(text);
  if (!number || decimal::roundTo(*number, decimals) == 0) return std::nullopt;
  return fixedMoney(*number, decimals);
}

// Percent-encodes a text as a URI component: every byte of its UTF-8 form
// except ASCII letters, digits and - _ . ! ~ * ' ( ) becomes %XX.
QString encodeUriComponent(const QString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = text.toUtf8();
  QString out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      out.append(QChar(c));
    } else {
      out.append(u'%');
      out.append(QChar(kHex[c >> 4]));
      out.append(QChar(kHex[c & 0xf]));
    }
  }
  return out;
}

void setParam(AppTool::ExportParams& params, const QString& key, const QString& value) {
  for (auto& entry : params) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  params.append({key, value});
}

}  // namespace

void EditingValue::applyTo(QLineEdit& field) const {
  field.setText(text);
  field.setCursorPosition(cursor);
}

QString AppTool::formatMoney(const QString& value, std::optional<int> toFixed) {
  if (!toFixed) return moneyLayout(QStringView(value));
  if (value.isEmpty()) return fixedMoney(0.0, *toFixed);
  const auto number = decimal::parse(value);
  if (!number) return kNoFigure;
  return fixedMoney(*number, *toFixed);
}

QString AppTool::formatMoney(double value, std::optional<int> toFixed) {
  if (toFixed) return fixedMoney(value, *toFixed);
  if (!std::isfinite(value)) return kNoFigure;
  return moneyLayout(std::string_view(decimal::shortest(value)));
}

QString AppTool::formatInteger(qint64 value, std::optional<int> toFixed) {
  if (toFixed) return fixedMoney(static_cast<double>(value), *toFixed);
  return moneyLayout(std::string_view(std::to_string(value)));
}

QString AppTool::getEndResultStr(const QString& text, const QString& cny, int toFixed) {
  auto money = moneyOrNothing(text, toFixed);
  if (!money) return kNoFigure;
  money->reserve(money->size() + 1 + cny.size());
  return money->append(u' ').append(cny);
}

QString AppTool::getOptionStr(const QString& text, const QString& currency, int toFixed) {
  auto money = moneyOrNothing(text, toFixed);
  return money ? money->append(currency) : kNoFigure;
}

QString AppTool::cutToCents(double value) {
  if (!std::isfinite(value)) return kNoFigure;
  std::string text = decimal::shortest(value);
  const std::size_t point = text.find('.');
  if (point != std::string::npos && text.size() - point > 3) text.resize(point + 3);
  // At most 2 decimals now: the fixed text gives them back unchanged, and a
  // cut negative that is left with nothing loses its sign.
  return fixedMoney(decimal::parse(QString::fromStdString(text)).value_or(0.0), 2);
}

std::optional<double> AppTool::stringToDouble(const QString& text, int decimals) {
  const auto number = decimal::parse(QString(text).remove(u','));
  if (!number) return std::nullopt;
  return decimal::roundTo(*number, decimals);
}

double AppTool::doubleToDouble(double value, int decimals) { return decimal::roundTo(value, decimals); }

QString AppTool::twoDecimalPoint(double value) {
  return std::isfinite(value) ? decimal::fixedText(value, 2) : kNoFigure;
}

QString AppTool::stockCount(qint64 count, qint64 lot) {
  // A lot of 0 or -1 means no lot rule: the count stays as it is.
  using i128 = __int128;
  const i128 size = lot < 0 ? -static_cast<i128>(lot) : static_cast<i128>(lot);
  const i128 remainder = size == 0 ? 0 : ((count % size) + size) % size;
  qDebug().noquote() << QStringLiteral("取余: ") + QString::number(static_cast<qint64>(remainder));
  if (remainder == 0) return QString::number(count);
  const qint64 whole = count - static_cast<qint64>(remainder);
  return QString::number(whole <= lot ? lot : whole);
}

EditingValue AppTool::cursorLeft(const QString& text) { return {text, 0}; }

EditingValue AppTool::cursorRight(const QString& text) { return {text, static_cast<int>(text.size())}; }

TextStyle AppTool::fontStyle2() { return {14, QStringLiteral("#COLOR_C5CDD8_555555")}; }

QString AppTool::emailStar(const QString& email) {
  if (email.isEmpty()) return {};
  const qsizetype at = email.indexOf(u'@');
  QString local = at < 0 ? email : email.left(at);
  if (local.size() > 2) local = local.front() + QStringLiteral("*****") + local.back();
  if (at < 0) return local;
  return local + u'@' + email.mid(email.lastIndexOf(u'@') + 1);
}

void AppTool::isAccountFreeze(QObject* context, std::function<void(bool frozen)> answer) {
  const bool bound = context != nullptr;
  QPointer<QObject> guard(context);
  UserStateReader::instance().read([bound, guard, answer = std::move(answer)](std::optional<int> state) {
    if (bound && !guard) return;
    answer(state.value_or(1) == 2);
  });
}

void AppTool::showFreezeTips() { platform::Toaster::toast(translate(QStringLiteral("当前状态不能操作此功能！"))); }

void AppTool::runUnlessFrozen(QObject* context, std::function<void()> action) {
  isAccountFreeze(context, [action = std::move(action)](bool frozen) {
    if (frozen) {
      showFreezeTips();
    } else {
      action();
    }
  });
}

namespace {

// Hands `url` to the system's browser. `failure` is the diagnostic line of a
// failed launch (never holding a secret); the user learns of a failure in
// the UI's language, whether it is known at once or only when the desktop's
// opener exits. Answers the failure when it is known at once.
std::optional<QString> openInBrowser(const QUrl& url, const QString& failure) {
  auto immediate = std::make_shared<std::optional<bool>>();
  auto answered = std::make_shared<bool>(false);
  platform::UrlLauncher::open(url, [immediate, answered, failure](bool opened) {
    if (!*answered) *immediate = opened;
    if (opened) return;
    qWarning().noquote() << failure;
    // Otherwise the click seems to do nothing at all.
    platform::Toaster::toast(translate(QStringLiteral("无法打开浏览器")));
  });
  *answered = true;
  if (immediate->has_value() && !**immediate) return failure;
  return std::nullopt;
}

}  // namespace

// Whenever a launch fails, at once or when the desktop's opener gives up
// later (xdg-open starts, then finds no browser), the user is told so by the
// toast "无法打开浏览器"; the answer here is the failure known at once.
std::optional<QString> AppTool::launchInWebViewOrVC(const QString& url) {
  std::optional<QString> failure = openInBrowser(QUrl(url), QStringLiteral("Could not launch ") + url);
  if (!failure) qDebug().noquote() << QStringLiteral("可以吗");
  return failure;
}

QString AppTool::exportUrl(const QString& baseUrl, const QString& path, ExportParams params, const QString& token,
                           const QString& uid) {
  setParam(params, QStringLiteral("marketNo"), kExportChannel);
  setParam(params, QStringLiteral("versionNo"), kBuildNumber);
  setParam(params, QStringLiteral("token"), token);
  setParam(params, QStringLiteral("uid"), uid);
  QString url = baseUrl + path + u'?';
  for (qsizetype i = 0; i < params.size(); ++i) {
    if (i > 0) url += u'&';
    url += params[i].first + u'=' + encodeUriComponent(params[i].second);
  }
  return url;
}

std::optional<QString> AppTool::launchExportWeb(const QString& path, const ExportParams& params) {
  const Session::Credentials session = Session::credentials();
  const QString base = businessApiBaseUrl();
  const QString uid = QString::number(session.uid());
  const QString url = exportUrl(base, path, params, session.token, uid);
  // The link carries the session token: what may reach a log shows it hidden.
  return openInBrowser(QUrl(url),
                       QStringLiteral("Could not launch ") + exportUrl(base, path, params, QStringLiteral("***"), uid));
}

int getFixed(const QString& innerCode) {
  const auto stock = StockLookup::instance().find(innerCode);
  if (!stock) return 2;
  if (stock->stockType == 6 || stock->marketNo == QLatin1String("103")) return 3;
  return 2;
}
