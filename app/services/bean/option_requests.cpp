/*
 * Builds the single-row enquiry request and converts principals quoted in units of 10,000, working
 * on the digits as text throughout.
 */
#include "services/bean/option_requests.h"

#include <QRegularExpression>

ReqEnquiryList ReqEnquiryList::singleRow(qint64 userid, qint64 id) {
  ReqEnquiryList request;
  request.userid = userid;
  request.id = id;
  return request;
}

std::optional<QString> ReqEnquiryApply::principalEnOf(const QString& principal) {
  // Shifting the decimal point in the text keeps the amount exact, where a
  // double would turn "0.1" times 10,000 into 1000.0000000000001.
  static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
  const QRegularExpressionMatch match = number.match(principal.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QString sign = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
  QString whole = match.captured(2);
  QString fraction = match.captured(3);
  // The pattern lets both digit groups be empty, so "", "-" and "." match it and are turned away
  // here.
  if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;

  // Four fraction digits, zero-padded, move to the whole part: "1.5" pads to "5000" and gives
  // "15000", while "0.12345" gives "01234" and "5".
  fraction = fraction.leftJustified(4, QLatin1Char('0'));
  whole += fraction.left(4);
  fraction = fraction.mid(4);
  while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);

  const QString amount = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
  // Zero drops its sign, so "-0" gives "0".
  if (amount == QLatin1String("0")) return amount;
  return sign + amount;
}
