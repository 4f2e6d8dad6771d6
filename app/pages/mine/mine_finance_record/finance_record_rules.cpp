/*
 * Turns a contract's status code and the time left to its last trading date into the head bar's
 * kind, the buttons' enabled flags and the status colour. Nothing is stored and the present moment
 * is passed in. The caller works out wholeDayRule() first and hands its result to
 * getFirstBtnClick() and getThirdBtnClick(); daysUntil() does the parsing and counting behind it.
 */
#include "pages/mine/mine_finance_record/finance_record_rules.h"

#include <QDebug>
#include <optional>

#include "common/color/fixed_colors.h"

namespace finance_record_rules {

namespace {

bool is(const QString& value, const char* code) { return value == QLatin1String(code); }

// 86,400,000,000 does not fit in 32 bits, hence the 64-bit factors.
constexpr qint64 kMicrosPerDay = 86'400LL * 1'000'000LL;

}  // namespace

HeadBar headBarOf(const QString& statusVal) {
  if (is(statusVal, "effect") || is(statusVal, "changeCheck") || is(statusVal, "stopCheck") ||
      is(statusVal, "stopSign"))
    return HeadBar::Action;
  if (is(statusVal, "stop")) return HeadBar::Letter;
  return HeadBar::Note;
}

QString getFirstBtn(const QString& statusVal) {
  if (is(statusVal, "stop")) return QStringLiteral("查看确认书");
  if (is(statusVal, "stopCheck") || is(statusVal, "stopSign")) return QStringLiteral("签署协议");
  return QStringLiteral("融资提前终止");
}

bool getFirstBtnClick(const QString& statusVal, bool wholeDay) {
  if (is(statusVal, "stopCheck") || is(statusVal, "changeCheck")) return false;
  if (is(statusVal, "effect")) return wholeDay;
  // Also reached by "stopSign", "stop" and unknown codes; the day counts only for "effect".
  return true;
}

bool getSecondBtnClick(const QString& statusVal) {
  // An empty or unknown status gives true as well, so the caller has to check that a record is
  // selected.
  return !(is(statusVal, "stopCheck") || is(statusVal, "stopSign") || is(statusVal, "changeCheck"));
}

bool getThirdBtnClick(const QString& statusVal, bool wholeDay) {
  if (needsLastTradeDate(statusVal)) return wholeDay;
  return false;
}

bool needsLastTradeDate(const QString& statusVal) {
  return is(statusVal, "stopCheck") || is(statusVal, "stopSign") || is(statusVal, "effect");
}

std::optional<qint64> daysUntil(const QString& lastTradeDate, const QDateTime& now) {
  QString text = lastTradeDate.trimmed();
  if (text.isEmpty()) return std::nullopt;
  // The server's date-times elsewhere read "yyyy-MM-dd HH:mm:ss".
  if (text.size() > 10 && text.at(10) == QLatin1Char(' ')) text[10] = QLatin1Char('T');
  QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!moment.isValid()) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) return std::nullopt;
    moment = date.startOfDay();
  }
  // Positive while the date lies ahead. 36 hours give 129,600,000,000 and so 1 day; 23 hours give
  // 82,800,000,000 and so 0, which fails the rule.
  const qint64 micros = now.msecsTo(moment) * 1000LL;
  return micros / kMicrosPerDay;  // C++ division truncates toward zero
}

bool wholeDayRule(const QString& lastTradeDate, const QDateTime& now) {
  const std::optional<qint64> days = daysUntil(lastTradeDate, now);
  qDebug().noquote() << QStringLiteral("交易日相差时间") << (days ? QString::number(*days) : QStringLiteral("--"));
  return days && *days >= 1;
}

QColor statusColor(const QString& statusVal, const QColor& normal) {
  if (statusVal == QLatin1String("effect")) return TdFixedColors::of(TdFixedColors::kStatusBlue);
  if (statusVal == QLatin1String("applyFail")) return TdFixedColors::rise();
  if (statusVal == QLatin1String("applyCheck") || statusVal == QLatin1String("changeCheck") ||
      statusVal == QLatin1String("stopCheck"))
    return TdFixedColors::of(TdFixedColors::kStatusAmber);
  if (statusVal == QLatin1String("stopSign")) return TdFixedColors::of(TdFixedColors::kStatusOrange);
  return normal;
}

}  // namespace finance_record_rules
