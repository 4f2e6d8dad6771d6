/*
 * Formats figures for display, tests e-mail addresses and hashes text. Both big-number methods
 * share one helper and differ only in the decimals of an amount too small to abbreviate;
 * stringByValueString parses its text first and then takes the path for numbers.
 */
#include "common/tool/td_utils.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <cmath>

#include "common/tool/app_tool.h"
#include "common/tool/decimal_format.h"

namespace {

QString abbreviated(double value, int lastDecimals) {
  if (!std::isfinite(value)) return QStringLiteral("--");
  // Both limits are exclusive: 100000000 itself gives 10000.00万 and 100000 stays a grouped amount,
  // while 123456 gives 12.35万.
  if (value > 100000000) return decimal::fixedText(value / 100000000, 2) + QStringLiteral("亿");
  if (value > 100000) return decimal::fixedText(value / 10000, 2) + QStringLiteral("万");
  return AppTool::formatMoney(value, lastDecimals);
}

}  // namespace

QString TdUtils::stringByValueDouble(std::optional<double> value) {
  if (!value) return {};
  return AppTool::twoDecimalPoint(*value);
}

QString TdUtils::stringByValueString(const QString& text) {
  const auto number = decimal::parse(text);
  return number ? stringByValueDouble(number) : QString();
}

QString TdUtils::bigNumChange(double value) { return abbreviated(value, 2); }

QString TdUtils::bigNumChangeNoZero(double value) { return abbreviated(value, 0); }

bool TdUtils::isEmail(const QString& text) {
  // Spelled out in ASCII classes: QRegularExpression's \w would take any
  // Unicode letter, and \z, unlike $, refuses a trailing line break.
  static const QRegularExpression pattern(QStringLiteral(
      R"(\A[A-Za-z0-9_]+([-+.][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\z)"));
  return pattern.match(text).hasMatch();
}

QString TdUtils::stringMD5(const QString& text) {
  // Hex digits are plain ASCII, so the Latin-1 conversion loses nothing.
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
