// The date and time rules of the algorithmic orders (TWAP, VWAP, trigger) and
// of the option order windows: the default windows, whole-second comparison,
// the seconds of continuous trading in a window and the sub-order size check.
//
// Window times are texts "yyyy-MM-dd HH:mm" in local time. The tool reads the
// current time only through its clock, so a test can fix "now"; it keeps no
// other state and is created where it is used.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "services/bean/resp_algo_time_configure.h"

class AlgoTool {
 public:
  using Clock = std::function<QDateTime()>;

  // The stock type whose sessions break at midday (Shanghai and Shenzhen);
  // every other type trades through.
  static constexpr int kAShare = 3;
  // Kinds, as the order forms number them.
  static constexpr int kTwap = 1;
  static constexpr int kVwap = 2;
  static constexpr int kTrigger = 3;

  explicit AlgoTool(Clock now = [] { return QDateTime::currentDateTime(); });

  // `time` as "yyyy-MM-dd HH:mm".
  static QString dateString(const QDateTime& time);
  // The time of day "HH:mm" of a "yyyy-MM-dd HH:mm" text.
  static QString formatTime(const QString& dateText);
  // A window text read back in local time.
  static QDateTime parse(const QString& dateText);

  // Whole seconds of a - b, truncated toward zero.
  static qint64 getTimeSeconds(const QDateTime& a, const QDateTime& b);
  // True when a is not before b: a - b, in whole seconds truncated toward
  // zero, is 0 or more, so a time less than a second before b counts as b.
  static bool differenceTime(const QDateTime& a, const QDateTime& b);

  // The default window of an algorithmic stock order: [start, end]. Near
  // the close the start may fall past the end; it is not moved.
  QStringList onInitTimeArea(int stockType) const;
  // The window of an option order: [start, end], or [end, end] when the
  // start falls past the end.
  QStringList getQueryTimeArea(int stockType) const;

  // Seconds of continuous trading from `start` to `end` (both cut to the
  // minute), leaving out the midday break 11:30 to 13:00 of the start's date;
  // negative when the end comes first.
  static qint64 continuousSeconds(const QString& end, const QString& start);
  // True when the window's continuous-trading seconds are not 0.
  static bool canContinueOrder(const QString& end, const QString& start);

  // The largest quantity of one sub-order of `algoType`, from the
  // configuration or its default.
  static qint64 subOrderLimit(const std::optional<AlgoTimeInfo>& config, int algoType);
  // True when one sub-order of `quantity` over the window stays within the
  // limit of `algoType`; false when the order must be refused with the
  // warning of subOrderLimit().
  static bool getTWapSubOrdersNum(const std::optional<AlgoTimeInfo>& config, const QString& end,
                                  const QString& start, int stockType, qint64 quantity, int algoType);

 private:
  // The option window: [start, end], or [end, end] when start is not before
  // end.
  static QStringList window(const QDateTime& start, const QDateTime& end);

  Clock now_;
};
