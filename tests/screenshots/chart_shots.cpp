// The K-line chart with each index pane, on the stock page's and the trade
// screen's sizes, and the intraday chart of a Hong Kong day, a New York day
// running past local midnight and a flat day. The data comes as the
// market-data server's texts (K-line bars newest first, the intraday day as
// one "+"-joined text), read by the application's own parsers.
#include "screenshots/chart_shots.h"

#include <QApplication>
#include <QDateTime>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <functional>

#include "common/config/app_theme.h"
#include "kline_chart/kx_chart_data_util.h"
#include "kline_chart/kx_k_line_chart.h"
#include "kline_chart/kx_minute_line_chart.h"
#include "screenshots/shot_support.h"

namespace {

// A seeded walk, the same at every run.
class Walk {
 public:
  explicit Walk(std::uint64_t seed) : state_(seed) {}
  // A step in -1 .. 1.
  double step() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return double(state_ % 20001) / 10000.0 - 1.0;
  }

 private:
  std::uint64_t state_;
};

QString stamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyyMMddHHmmss")); }

// 200 day bars up to 2026-12-14 as the K-line reply's texts, newest first:
// "close|high|amount|low|open|volume|stamp".
QStringList dayBarTexts() {
  Walk walk(0x5EED);
  QStringList texts;
  double close = 38.5;
  QDate date(2026, 12, 14);
  QList<QDate> dates;
  while (dates.size() < 200) {
    if (date.dayOfWeek() < 6) dates.prepend(date);
    date = date.addDays(-1);
  }
  for (const QDate& day : dates) {
    const double open = close * (1 + walk.step() * 0.01);
    close = open * (1 + walk.step() * 0.03);
    const double high = std::max(open, close) * (1 + std::abs(walk.step()) * 0.012);
    const double low = std::min(open, close) * (1 - std::abs(walk.step()) * 0.012);
    const qint64 volume = qint64(2000000 + 1500000 * (walk.step() + 1));
    texts.prepend(QStringList{QString::number(close, 'f', 2), QString::number(high, 'f', 2),
                              QString::number(volume * close, 'f', 2), QString::number(low, 'f', 2),
                              QString::number(open, 'f', 2), QString::number(volume),
                              stamp(QDateTime(day, QTime(16, 0)))}
                      .join(QLatin1Char('|')));
  }
  return texts;
}

KLineChartParamInfo kLines(const QStringList& newestFirst, int tab) {
  KLineChartParamInfo param;
  param.tab = tab;
  for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
    if (const std::optional<KLineInfo> bar = KxDataUtil::parseKLineStr(*it)) param.list.append(*bar);
  KxDataUtil::calculate(param.list);
  return param;
}

// One day's intraday text, minute by minute from the first session's open
// for `minutes` trading minutes, each point stamped with the end of its
// minute: "preClose|avg|price|volume|stamp+avg|price|volume|stamp+...".
QString intradayText(const TradeSessions& sessions, QDate day, int minutes, double preClose,
                     const std::function<double(int)>& price) {
  Walk walk(0xD1CE);
  QStringList entries;
  double amount = 0;
  qint64 volume = 0;
  int done = 0;
  for (const TradeSession& session : sessions.list()) {
    // Sessions cut at midnight continue the day after.
    const QDate date = session.start < sessions.list().first().start ? day.addDays(1) : day;
    for (int minute = session.start; minute < session.end + (session.end == 23 * 60 + 59 ? 1 : 0) && done < minutes;
         ++minute, ++done) {
      const double p = price(done);
      const double x = double(done) / 195 - 1;
      const qint64 v = qint64(3000 * (1 + 1.5 * x * x) * (1.2 + walk.step()));
      amount += p * double(v);
      volume += v;
      const QDateTime end = QDateTime(date, QTime(0, 0)).addSecs(qint64(minute + 1) * 60);
      QString entry = QStringLiteral("%1|%2|%3|%4")
                          .arg(QString::number(amount / double(volume), 'f', 3), QString::number(p, 'f', 2),
                               QString::number(v), stamp(end));
      if (done == 0) entry.prepend(QString::number(preClose, 'f', 2) + QLatin1Char('|'));
      entries.append(entry);
    }
  }
  return entries.join(QLatin1Char('+'));
}

MinuteChartParamInfo intraday(const QString& tradeTime, int minutes, double preClose,
                              const std::function<double(int)>& price) {
  const TradeSessions sessions = TradeSessions::parse(tradeTime);
  std::optional<MinuteChartParamInfo> param =
      KxDataUtil::parseMinuteStr(intradayText(sessions, QDate(2026, 12, 14), minutes, preClose, price));
  param->tradeTime = tradeTime;
  param->map = std::make_shared<MinuteMap>(sessions);
  param->totalMinutes = param->map->totalMinutes();
  KxDataUtil::calcMinuteRSI(param->list);
  return *param;
}

std::function<double(int)> wandering(double start, std::uint64_t seed) {
  auto walk = std::make_shared<Walk>(seed);
  auto price = std::make_shared<double>(start);
  return [walk, price](int) { return *price = std::round(*price * (1 + walk->step() * 0.002) * 100) / 100; };
}

void pointAt(QWidget& chart, QPointF at) {
  QEnterEvent enter(at, at, chart.mapToGlobal(at));
  QApplication::sendEvent(&chart, &enter);
  QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
}

void leave(QWidget& chart) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(&chart, &event);
}

template <class Chart>
void prepare(Chart& chart, QSize size) {
  AppTheme::apply(&chart);
  chart.resize(size);
  chart.show();
  // The window opens under the pointer, which enters it at its corner; the
  // pictures place the pointer after that.
  shots::settle();
}

void tapIndexPane(KxKLineChart& chart) {
  const QPointF at(chart.width() / 2.0, chart.indexPane().center().y());
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, chart.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &event);
  }
  leave(chart);
}

}  // namespace

int renderCharts(const QString& out, const QString& language) {
  int written = 0;
  const QSize page(1100, 700);
  const QSize trade(600, 420);

  // The K-line chart of 200 day bars, once per index pane; the pointer in the
  // left half (box at the right), in the right half (box at the left), away,
  // and zoomed in and scrolled back.
  {
    KxKLineChart chart(kLines(dayBarTexts(), KxDataUtil::kDayTab), {});
    prepare(chart, page);
    const char* names[] = {"kline_macd", "kline_kdj", "kline_boll", "kline_rsi"};
    for (int i = 0; i < 4; ++i) {
      if (i > 0) tapIndexPane(chart);
      if (i == 0) pointAt(chart, QPointF(300, 200));
      if (i == 1) pointAt(chart, QPointF(820, 470));
      if (i == 3) {
        for (int step = 0; step < 5; ++step) {
          QWheelEvent wheel(QPointF(500, 100), chart.mapToGlobal(QPointF(500, 100)), QPoint(), QPoint(0, 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(&chart, &wheel);
        }
        pointAt(chart, QPointF(540, 620));
      }
      if (!shots::save(&chart, out, QString::fromLatin1(names[i]), language)) return -1;
      ++written;
    }
  }
  // One-minute bars of today on the trade screen's mini chart.
  {
    const QString hongKong = QStringLiteral("09:30-12:00|13:00-16:00");
    const MinuteChartParamInfo day = intraday(hongKong, 330, 38.2, wandering(38.4, 7));
    QStringList texts;
    for (const MinuteInfo& point : day.list) {
      const QString price = QString::number(point.price, 'f', 2);
      texts.prepend(QStringList{price, QString::number(point.price * 1.001, 'f', 2), QStringLiteral("0"),
                                QString::number(point.price * 0.999, 'f', 2), price, QString::number(point.volume),
                                point.timeText}
                        .join(QLatin1Char('|')));
    }
    KxKLineChart chart(kLines(texts.mid(0, 200), 1), {80, 100, 0.13});
    prepare(chart, trade);
    pointAt(chart, QPointF(200, 120));
    if (!shots::save(&chart, out, QStringLiteral("kline_trade_minutes"), language)) return -1;
    ++written;
  }

  // Intraday: a whole Hong Kong day, a New York night at 01:30, a flat day,
  // and the trade screen's mini chart.
  struct Day {
    const char* name;
    MinuteChartParamInfo param;
    KxMinuteLineChart::Options options;
    QSize size;
    std::optional<QPointF> pointer;
  };
  const QString hongKong = QStringLiteral("09:30-12:00|13:00-16:00");
  const QString newYork = QStringLiteral("21:30-23:59|00:00-04:00");
  const Day days[] = {
      {"intraday_hong_kong", intraday(hongKong, 330, 38.2, wandering(38.4, 11)), {}, page, QPointF(420, 200)},
      {"intraday_new_york_night", intraday(newYork, 240, 152.3, wandering(151.8, 23)), {}, page, QPointF(640, 480)},
      {"intraday_flat", intraday(hongKong, 120, 5.5, [](int) { return 5.5; }), {}, page, std::nullopt},
      {"intraday_trade",
       intraday(hongKong, 200, 38.2, wandering(38.1, 31)),
       {80, 100, 0.13, false},
       trade,
       QPointF(300, 150)},
  };
  for (const Day& d : days) {
    KxMinuteLineChart chart(d.param, d.options);
    prepare(chart, d.size);
    if (d.pointer)
      pointAt(chart, *d.pointer);
    else
      leave(chart);
    if (!shots::save(&chart, out, QString::fromLatin1(d.name), language)) return -1;
    ++written;
  }
  return written;
}
