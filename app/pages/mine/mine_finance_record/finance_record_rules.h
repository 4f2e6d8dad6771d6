// The rules of the financing contract list, plain values in and out: which
// head bar a status shows, which of its buttons take presses, the whole-day
// rule and the colour of a status.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <optional>

namespace finance_record_rules {

enum class HeadBar {
  Note,    // the settlement note and the refresh button
  Action,  // refresh, then the three action buttons
  Letter,  // refresh, then "查看确认书"
};

// The bar of a selected row's status code; "" (no row selected) and every
// unknown code give the note bar.
HeadBar headBarOf(const QString& statusVal);

// The first button's translation key: "查看确认书" for "stop", "签署协议" for
// "stopCheck" and "stopSign", "融资提前终止" otherwise.
QString getFirstBtn(const QString& statusVal);
// Whether each action button takes presses, given the whole-day rule.
bool getFirstBtnClick(const QString& statusVal, bool wholeDay);
bool getSecondBtnClick(const QString& statusVal);
bool getThirdBtnClick(const QString& statusVal, bool wholeDay);

// Whether the statuses ask for the contract's last trading date on selection
// (their buttons depend on the whole-day rule).
bool needsLastTradeDate(const QString& statusVal);

// True when at least one whole day (86,400 s) remains from `now` to
// `lastTradeDate` (ISO-8601 date or date-time; without a zone local time; a
// date alone its midnight). No date, or a text that is no date, gives false:
// without knowing the last trading day nothing may be changed.
bool wholeDayRule(const QString& lastTradeDate, const QDateTime& now);
// The days counted as the rule counts them (truncated toward zero); nothing
// when the text is no date.
std::optional<qint64> daysUntil(const QString& lastTradeDate, const QDateTime& now);

// A status's colour, by its code (`statusVal`), never by its wording, which
// comes in the language of the request: in force ("effect") blue, an
// application rejected ("applyFail") red, anything under review
// ("applyCheck", "changeCheck", "stopCheck") yellow, a termination awaiting
// the client's signature ("stopSign") orange; else `normal`.
QColor statusColor(const QString& statusVal, const QColor& normal);

}  // namespace finance_record_rules
