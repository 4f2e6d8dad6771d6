#include "screenshots/stock_shots.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <cmath>

#include "kline_chart/minute_map.h"
#include "kline_chart/trade_sessions.h"
#include "my_app.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/stock/stock_logic.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "router/td_router.h"
#include "services/protobuf/HqMsg.pb.h"

namespace {

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

struct Instrument {
  const char* key;
  int id;
  const char* code;
  const char* zhName;
  const char* enName;
  const char* marketNo;
  int type;
  const char* hours;
  const char* currency;
  double preClose;
};

const Instrument kInstruments[] = {
    {"hk", 9001, "00873", "港湾航运", "Harbor Shipping", "103", 1, "09:30-12:00|13:00-16:00", "HKD", 48.35},
    {"us", 9002, "QVX", "Quay Vista", "Quay Vista", "105", 2, "21:30-23:59|00:00-04:00", "USD", 131.2},
    {"sh", 9003, "600417", "云峰新材", "Cloud Peak Materials", "101", 3, "09:30-11:30|13:00-15:00", "CNY", 12.46},
};

// A deterministic wiggle of about ±3 % around the previous close.
double priceAt(const Instrument& s, int i) {
  return s.preClose * (1 + 0.018 * std::sin(i / 17.0) + 0.011 * std::sin(i / 5.3 + s.id) + 0.0004 * (i % 7));
}

QString fixed(double value) { return QString::number(value, 'f', 3); }

// The day's minutes up to 70 % of the trading time, stamped on `day`
// (sessions after midnight fall on the next calendar day).
RespStockMinute intraday(const Instrument& s, const QDate& day) {
  const TradeSessions sessions = TradeSessions::parse(QString::fromLatin1(s.hours));
  const MinuteMap map(sessions);
  QStringList entries;
  double turnover = 0;
  qint64 volume = 0;
  const int shown = map.totalMinutes() * 7 / 10;
  for (int index = 0; index < shown; ++index) {
    const int minute = *map.minuteAt(index);
    const bool nextDay = *map.sessionAt(index) > 0 && minute < sessions.list().first().start;
    const QDateTime at(nextDay ? day.addDays(1) : day, QTime(minute / 60, minute % 60));
    const double price = priceAt(s, index);
    const qint64 qty = 2000 + (index * 7919 % 23) * 900;
    turnover += price * qty;
    volume += qty;
    const QString tail = QStringLiteral("%1|%2|%3|%4").arg(fixed(turnover / volume), fixed(price)).arg(qty).arg(
        at.toString(QStringLiteral("yyyyMMddHHmmss")));
    entries.append(index == 0 ? fixed(s.preClose) + QLatin1Char('|') + tail : tail);
  }
  RespStockMinute reply;
  reply.code = QStringLiteral("0");
  reply.data.append({entries.join(QLatin1Char('+'))});
  return reply;
}

// 120 daily bars ending on `day`, newest first as the server sends them.
RespStockKLine dailyBars(const Instrument& s, const QDate& day) {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  for (int i = 0; i < 120; ++i) {
    const double open = priceAt(s, 3 * (120 - i));
    const double close = priceAt(s, 3 * (120 - i) + 2);
    const double high = std::max(open, close) * 1.012;
    const double low = std::min(open, close) * 0.989;
    const QString stamp = QDateTime(day.addDays(-i), QTime(16, 0)).toString(QStringLiteral("yyyyMMddHHmmss"));
    reply.data.append({QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                           .arg(fixed(close), fixed(high), fixed(low), fixed(open))
                           .arg(3000000 + (i * 104729 % 17) * 400000)
                           .arg(stamp)});
  }
  return reply;
}

// The quote of `step` seconds after `start`, its change rounded as the
// server rounds it.
HqMsg::YsHqInfo quoteOf(const Instrument& s, const QDateTime& start, int step) {
  const double last = std::round(priceAt(s, 200 + step) * 100) / 100;
  HqMsg::YsHqInfo q;
  q.set_contractno1(QStringLiteral("%1_%2").arg(QLatin1String(s.code), QLatin1String(s.marketNo)).toStdString());
  q.set_tapidtstamp(start.addSecs(step).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
  q.set_qlastprice(last);
  q.set_qchangevalue(std::round((last - s.preClose) * 1000) / 1000);
  q.set_qchangerate(std::round((last - s.preClose) / s.preClose * 10000) / 100);
  q.set_qpreclosingprice(s.preClose);
  q.set_qopeningprice(s.preClose * 1.004);
  q.set_qhighprice(s.preClose * 1.031);
  q.set_qlowprice(s.preClose * 0.982);
  q.set_qaverageprice(s.preClose * 1.006);
  q.set_qtotalqty(18342600);
  q.set_qtotalturnover(18342600 * s.preClose);
  q.set_qturnoverratio(1.27);
  q.set_qvolratio(0.86);
  q.set_qentrustrate(-12.5);
  q.set_qamplitude(4.9);
  q.set_qcirculationamount(1450000000);
  q.set_qmoneytype(s.currency);
  q.set_qlastqty(100 * (step % 9 + 1));
  for (int level = 0; level < 5; ++level) {
    q.add_qbidprice(last - 0.01 * (level + 1));
    q.add_qbidqty(1200 * (level + 2) + step * 100);
    q.add_qaskprice(last + 0.01 * (level + 1));
    q.add_qaskqty(900 * (5 - level) + 300);
  }
  return q;
}

// Shows `s` with the chart of `tab` as the page would after its replies.
void show(StockLogic& logic, const Instrument& s, int tab, bool chinese) {
  StockState& state = logic.state();
  const QString code = QString::fromLatin1(s.code);
  auto stock = std::make_shared<StockInfo>(s.id, QString::fromUtf8(chinese ? s.zhName : s.enName), code,
                                           code + QLatin1Char('_') + QLatin1String(s.marketNo),
                                           QString::fromLatin1(s.marketNo), s.type, JsonNumber(0.0), JsonNumber(0.0),
                                           JsonNumber(0.0), JsonNumber(0.0), 1, 0, 0, std::nullopt);
  state.stockInfo = stock;
  state.decimal = StockLogic::decimalOf(*stock);
  state.detailList.clear();
  state.feed.reset(s.type, false, state.decimal);
  state.feed.setTab(tab);
  state.kChartSelectedType = tab;
  const QDate day(2026, 12, 15);
  state.feed.setTradeTime(QString::fromLatin1(s.hours));
  if (tab == 0) state.feed.setMinuteReply(intraday(s, s.type == 2 ? day.addDays(-1) : day));
  else state.feed.setKLineReply(dailyBars(s, day));
  state.changci = QString::fromLatin1(s.hours).section(QLatin1Char('|'), 0, 0);
  logic.initDelay();
  // The pushes follow the day's last intraday minute.
  const RespStockMinute day0 = intraday(s, s.type == 2 ? day.addDays(-1) : day);
  const QString lastStamp = day0.data.first().strkline.section(QLatin1Char('|'), -1);
  const QDateTime start = QDateTime::fromString(lastStamp, QStringLiteral("yyyyMMddHHmmss")).addSecs(-59);
  for (int step = 0; step < 60; step += 2) logic.handleMarket(quoteOf(s, start, step));
  logic.update();
}

}  // namespace

int renderStockShots(MyApp& root, const QString& out, const QString& language) {
  const QSize before = root.size();
  root.resize(1366, 800);
  root.router()->toNamed(TdRouter::main);
  settle();
  auto* main = qobject_cast<MainPage*>(root.router()->currentPage());
  if (!main) return -1;
  main->logic().switchTap(MainState::kStockPage);
  settle();
  // No quote server answers here: the failed loads' toasts go first.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 3000 && (waited.elapsed() < 200 || !platform::Overlay::instance()->currentToast().isEmpty()))
    QCoreApplication::processEvents();

  StockLogic& logic = platform::Get::find<StockLogic>();
  int written = 0;
  for (const Instrument& s : kInstruments) {
    for (int tab : {0, 6}) {
      show(logic, s, tab, language.startsWith(QLatin1String("zh")));
      root.resize(1366, 800);
      settle();
      const QString path = QDir(out).filePath(QStringLiteral("stock_%1_%2_%3.png")
                                                  .arg(QLatin1String(s.key), tab == 0 ? QStringLiteral("minute")
                                                                                      : QStringLiteral("kline"),
                                                       language));
      if (!root.grab().save(path)) {
        qCritical("cannot write %s", qPrintable(path));
        return -1;
      }
      ++written;
    }
  }
  root.router()->back();
  root.resize(before);
  settle();
  return written;
}
