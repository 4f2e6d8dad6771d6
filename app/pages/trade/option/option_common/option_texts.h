// The texts the option lists and their two detail dialogs show, worked out
// from the records without any widget: amounts with their currencies, the
// profit and loss of a contract, a quote's order flag, the date ranges of
// the filters, the page count, and the label/value lines of the contract
// and order details. Labels are translation keys; values are shown as they
// are.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "services/bean/enquiry_list.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/underlying_list_item.h"

namespace OptionTexts {

// A label (translation key) and its value.
struct Line {
  QString labelKey;
  QString value;
  bool operator==(const Line&) const = default;
};

// A first and a last day, "yyyy-MM-dd".
struct DateRange {
  QString start;
  QString end;
  bool operator==(const DateRange&) const = default;
};

// ---- Amounts ---------------------------------------------------------------

// `value` grouped by thousands with `decimals` places (an empty text counts
// as 0), a blank and `currency`: ("2000000", 0, "CNY") -> "2,000,000 CNY".
QString grouped(const QString& value, int decimals, const QString& currency);
QString grouped(double value, int decimals, const QString& currency);
// "--" for an empty `value`, else grouped().
QString groupedOrDash(const QString& value, int decimals, const QString& currency);
// "--" when the text is absent, empty or 0 at `decimals` places; else the
// grouped value, then a blank and the currency when there is one (an order
// without currency shows the bare amount). A text that comes grouped
// already ("200,000.00") reads as its number.
QString orderAmount(const std::optional<QString>& value, int decimals, const std::optional<QString>& currency);

// ---- Enquiry list ----------------------------------------------------------

// The notional in units of 10,000 with "万" and the currency right after it:
// ("1000", "HKD") -> "1,000万HKD".
QString enquiryPrincipal(const QString& principal, const QString& cny);
// Whether "刷新" applies: an enquiry awaiting its reply or replied.
bool canRefresh(const EnquiryList& enquiry);
// "是" / "否" by the quote's order state, "" for another state and for a
// quote without rate.
QString quoteOrderFlag(const EnquiryList& quote);
// The enquiry-date filter: `today` back 0, 3, 7 or 30 days to `today`.
DateRange enquiryRange(int timeIndex, const QDate& today);

// ---- Positions and history -------------------------------------------------

// The profit and loss: "--" while the contract is under review as a new one
// or waits for its signed agreement (status 1 or 6), else `ykmoney` grouped
// with 2 decimals, without currency.
QString positionProfit(const TradeOptionModel& contract);
// The history's first range: the day six days back to today.
DateRange historyRange(const QDate& today);
// A picked history range is kept when it spans at most 30 whole days.
bool historySpanAllowed(const QDate& start, const QDate& end);
constexpr int kHistoryMaxDays = 30;

// ---- Contract detail -------------------------------------------------------

// Opened from the positions or from the history (which shows no strike).
enum class DetailForm { Positions = 0, History = 1 };
// A contract waiting for its signed agreement takes the PDF upload.
constexpr int kAwaitingUpload = 6;
constexpr int kEnded = 5;

// The term lines of a contract, in order; which lines show depends on the
// status (an ended contract shows its end and settlement) and the form.
QList<Line> contractLines(const TradeOptionModel& contract, int status, DetailForm form);
// The five lines of one exercise.
QList<Line> exerciseLines(const OptionExerciseDetail& exercise);
bool hasPendingExercise(const TradeOptionModel& contract);
// The dialog's height: 630 with the upload area, 600 with exercise data,
// else 550.
int contractDetailHeight(const TradeOptionModel& contract, int status);

// ---- Orders ----------------------------------------------------------------

constexpr int kOrderPageSize = 30;
// Pages of `count` orders, 30 a page, rounded up.
int pageCount(qint64 count);
bool isOpeningOrder(const UnderlyingListItem& order);
// "建仓" or "行权" (a translation key).
QString orderTypeKey(const UnderlyingListItem& order);
// The order is trading and the server lets it be changed or revoked.
bool canChange(const UnderlyingListItem& order);
// The lines of the order detail, in order.
QList<Line> orderLines(const UnderlyingListItem& order);

}  // namespace OptionTexts
