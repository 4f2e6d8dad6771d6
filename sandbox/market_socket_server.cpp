/*
 * Reads subscription frames from local TCP clients and answers with framed protobuf quotes, both
 * at once for new keys and on a repeating timer. Incoming bytes go from accept's callback to read,
 * which cuts them into frames, and on to handle, which edits the connection's key list. Both
 * handle and tick end in pushQuotes, which prices each key, adds the flicker and writes the
 * frames. Connections are held in a table passed in by reference, so that table, the market and
 * the book must outlive the server. Nothing is pushed on the timer until listen succeeds.
 */
#include "market_socket_server.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QTcpServer>
#include <QTcpSocket>

#include "market.h"
#include "price_model.h"
#include "rng.h"
#include "services/protobuf/HqMsg.pb.h"
#include "trade_book.h"

namespace sandbox {

namespace {

// Delayed quotes run fifteen minutes behind, as on the HTTP quote service.
constexpr int kDelaySeconds = 15 * 60;

// The price model moves once a minute and only in trading hours. A live feed
// flickers between trades, so each pushed last price lies up to two ticks
// from the model's, changing every second, day and night: the screens that
// follow pushed prices always have something to follow.
void flicker(const Instrument& instrument, Quote& quote, const QDateTime& at) {
  // Without a last price there is nothing to move, and a zero previous close would be a divisor
  // further down.
  if (quote.last <= 0 || quote.preClose <= 0) return;
  // The draw depends only on the instrument and the second, so two connections asking for the same
  // second get the same offset without any stored state.
  const std::uint64_t draw =
      Rng::mix({std::uint64_t(instrument.id), std::uint64_t(at.toSecsSinceEpoch()), 0xF11C4E5ull});
  // The remainder 0 to 4 becomes -2 to 2: with a tick of 0.01 and a last price of 10.00, a
  // remainder of 4 gives 10.02.
  const int ticks = int(draw % 5) - 2;
  double last = roundToTick(instrument, quote.last + ticks * tickSize(instrument, quote.last));
  // A limit of 0 means no limit here; clamping to it would wipe out the price.
  if (quote.limitUp > 0) last = std::min(last, quote.limitUp);
  if (quote.limitDown > 0) last = std::max(last, quote.limitDown);
  if (last <= 0) return;
  quote.last = last;
  // The moved price may lie outside the model's day range, so the range is widened to keep low <=
  // last <= high.
  quote.high = std::max(quote.high, last);
  quote.low = quote.low > 0 ? std::min(quote.low, last) : last;
  // The change must follow the moved price too. With a previous close of 9.00 and a last price of
  // 9.03 it is 0.03, and the rate is 0.33 percent.
  quote.changeValue = std::round((last - quote.preClose) * 1000) / 1000;
  quote.changeRate = std::round(quote.changeValue / quote.preClose * 100 * 100) / 100;
}

// The last quantity is passed in because it depends on what one connection was sent before, while
// the rest comes from the quote and the instrument.
QByteArray quoteBody(const Instrument& instrument, const Quote& quote, double lastQty) {
  HqMsg::HqMsgReq message;
  HqMsg::YsHqInfo* info = message.mutable_yshqinfo();
  // Takes everything after the first underscore of the inner code; a code without one gives an
  // empty exchange.
  const QString exchange = instrument.innerCode.section(QLatin1Char('_'), 1);
  info->set_exchangeid(exchange.toStdString());
  info->set_commodityno(instrument.code.toStdString());
  info->set_contractno1(instrument.innerCode.toStdString());
  info->set_currencyno(instrument.currency.toStdString());
  info->set_tapidtstamp(quote.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());
  info->set_qopeningprice(quote.open);
  info->set_qlastprice(quote.last);
  info->set_qhighprice(quote.high);
  info->set_qlowprice(quote.low);
  info->set_qlimitupprice(quote.limitUp);
  info->set_qlimitdownprice(quote.limitDown);
  info->set_qtotalqty(quote.totalQty);
  info->set_qtotalturnover(quote.turnover);
  info->set_qaverageprice(quote.average);
  info->set_qlastqty(lastQty);
  // The totals are summed from the same levels that are sent, so they agree with the depth in the
  // message.
  qint64 bidTotal = 0;
  qint64 askTotal = 0;
  for (double price : quote.bidPrices) info->add_qbidprice(price);
  for (qint64 qty : quote.bidQtys) info->add_qbidqty(qty), bidTotal += qty;
  for (double price : quote.askPrices) info->add_qaskprice(price);
  for (qint64 qty : quote.askQtys) info->add_qaskqty(qty), askTotal += qty;
  info->set_qtotalbidqty(bidTotal);
  info->set_qtotalaskqty(askTotal);
  info->set_qchangerate(quote.changeRate);
  info->set_qchangevalue(quote.changeValue);
  info->set_qpreclosingprice(quote.preClose);
  info->set_qturnoverratio(quote.turnoverRatio);
  info->set_qamplitude(quote.amplitude);
  info->set_qperate(instrument.pe);
  info->set_qdynpbrate(instrument.pb);
  info->set_qvolratio(quote.volRatio);
  info->set_qcirculationamount(instrument.circulatingShares);
  info->set_qtotalshares(instrument.totalShares);
  info->set_qmarketvalue(quote.marketValue);
  info->set_qmoneytype(instrument.currency.toStdString());
  info->set_qentrustrate(quote.entrustRate);
  // The serialized bytes may contain zeros, so the length is passed explicitly; QByteArray copies
  // them before the string goes away.
  const std::string bytes = message.SerializeAsString();
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace

MarketSocketServer::MarketSocketServer(const Market& market, TradeBook& book, SocketConnections& connections,
                                       QObject* parent)
    : QObject(parent), market_(market), book_(book), connections_(connections) {
  timer_.setInterval(kDefaultRateMs);
  connect(&timer_, &QTimer::timeout, this, &MarketSocketServer::tick);
}

// The callbacks given to the table capture this object, so its connections must go before it does.
MarketSocketServer::~MarketSocketServer() { connections_.dropAll(SocketConnections::Side::Market); }

// Binds to the loopback address only. On failure it fills the error, which must not be null, and
// leaves the timer stopped. With port 0 the system picks a free one, which port() then reports.
bool MarketSocketServer::listen(quint16 port, QString* error) {
  server_ = new QTcpServer(this);
  if (!server_->listen(QHostAddress::LocalHost, port)) {
    *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server_->errorString());
    return false;
  }
  connect(server_, &QTcpServer::newConnection, this, &MarketSocketServer::accept);
  timer_.start();
  return true;
}

quint16 MarketSocketServer::port() const { return server_ ? server_->serverPort() : 0; }

// Both bounds are allowed. A refused value leaves the old rate in place, and a running timer takes
// a new one without a restart by the caller.
bool MarketSocketServer::setRateMs(int ms) {
  if (ms < kMinRateMs || ms > kMaxRateMs) return false;
  timer_.setInterval(ms);
  return true;
}

void MarketSocketServer::accept() {
  // One signal may stand for several waiting clients, so the queue is drained.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    connection->side = SocketConnections::Side::Market;
    connections_.add(std::move(connection),
                     [this](SocketConnections::Connection& c) { read(static_cast<Connection&>(c)); });
  }
}

void MarketSocketServer::read(Connection& connection) {
  // The pointer is copied first because handling a frame can drop the connection; afterwards it
  // serves only as a lookup key.
  QTcpSocket* socket = connection.socket;
  connection.cutter.append(socket->readAll());
  // TCP keeps no frame borders: one read may bring half a frame or several, and the cutter holds
  // the rest until more arrives.
  while (const std::optional<QByteArray> frame = connection.cutter.next()) {
    handle(connection, frame->mid(kMarketHeaderSize));
    if (!connections_.contains(socket)) return;
  }
  // Checked after the loop, so complete frames cut ahead of the broken one are still handled.
  if (connection.cutter.broken()) connections_.drop(socket);
}

void MarketSocketServer::handle(Connection& connection, const QByteArray& body) {
  // Counted before parsing, so a frame that fails to parse still shows in the server's total.
  ++frames_;
  ++connection.frames;
  HqMsg::SubscribeHqReq request;
  if (!request.ParseFromArray(body.constData(), int(body.size()))) {
    connections_.drop(connection.socket);
    return;
  }
  // Every parsed frame sets this for the whole connection, an unsubscription included; any value
  // but 1 means delayed.
  connection.realtime = request.realtime() == 1 ? 1 : 0;
  QStringList added;
  // 1 adds keys and 0 removes them. Any other value changes only the delay setting, and the empty
  // list of added keys then pushes nothing.
  if (request.control() == 1) {
    ++connection.subscribes;
    for (const std::string& key : request.stockcode()) {
      const QString text = QString::fromStdString(key);
      if (connection.keys.contains(text)) continue;
      // Keys that match no instrument are kept as well; they are skipped only when quotes are
      // built.
      connection.keys.append(text);
      added.append(text);
    }
  } else if (request.control() == 0) {
    ++connection.unsubscribes;
    for (const std::string& key : request.stockcode()) {
      const QString text = QString::fromStdString(key);
      connection.keys.removeAll(text);
      // Forgetting the volume makes a later subscription to this key start again with a last
      // quantity of 0.
      connection.lastTotal.remove(text);
    }
  }
  // A fresh subscription gets its first quote at once, not a round later.
  pushQuotes(connection, added);
}

// Orders are matched even when no client is connected, so the push rate also sets how often the
// book is matched.
void MarketSocketServer::tick() {
  // The prices have moved since the last round: fill what they crossed first.
  book_.matchOpenOrders();
  connections_.forEach(SocketConnections::Side::Market, [this](SocketConnections::Connection& c) {
    auto& connection = static_cast<Connection&>(c);
    pushQuotes(connection, connection.keys);
  });
}

void MarketSocketServer::pushQuotes(Connection& connection, const QStringList& keys) {
  if (keys.isEmpty() || connection.socket->state() != QAbstractSocket::ConnectedState) return;
  const QDateTime now = QDateTime::currentDateTime();
  // One instant is taken for the whole batch, so its keys are priced at the same moment.
  const QDateTime at = connection.realtime == 1 ? now : now.addSecs(-kDelaySeconds);
  QByteArray out;
  for (const QString& key : keys) {
    // Keys of no instrument get nothing, as on the real service.
    const Instrument* instrument = market_.byInnerCode(key);
    if (!instrument) continue;
    Quote quote = quoteAt(*instrument, at);
    flicker(*instrument, quote, at);
    const auto last = connection.lastTotal.constFind(key);
    // The volume since this connection's previous push: 1200 then 1500 gives 300. A first push, or
    // a total that fell, gives 0 rather than a negative quantity.
    const double lastQty = last != connection.lastTotal.constEnd() && quote.totalQty > *last ? double(quote.totalQty - *last) : 0.0;
    // Must follow the subtraction above, which still reads the old total.
    connection.lastTotal.insert(key, quote.totalQty);
    out += marketFrame(quoteBody(*instrument, quote, lastQty));
    ++pushes_;
  }
  // The frames of all keys go out in a single write.
  if (!out.isEmpty()) SocketConnections::write(connection.socket, out);
}

QByteArray MarketSocketServer::corruptFrame() {
  QByteArray frame(kMarketHeaderSize, '\0');
  // Four 0xFF bytes read as -1 in a signed 32-bit field, whichever the byte order.
  for (int i = 4; i < 8; ++i) frame[i] = char(0xFF);
  return frame;
}

Json MarketSocketServer::status() const {
  Json list = Json::array();
  connections_.inspect(SocketConnections::Side::Market, [&](const SocketConnections::Connection& c) {
    const auto& connection = static_cast<const Connection&>(c);
    Json keys = Json::array();
    for (const QString& key : connection.keys) keys.push_back(key.toStdString());
    Json item = Json::object();
    item["keys"] = keys;
    item["realtime"] = connection.realtime;
    item["frames"] = connection.frames;
    item["subscribes"] = connection.subscribes;
    item["unsubscribes"] = connection.unsubscribes;
    list.push_back(item);
  });
  Json status = Json::object();
  status["connections"] = list;
  // Includes frames of connections already gone, so it can exceed the sum over the list.
  status["frames"] = frames_;
  status["pushes"] = pushes_;
  status["rateMs"] = rateMs();
  return status;
}

// The listening socket and the timer keep running, so clients can connect again at once.
void MarketSocketServer::reset() {
  connections_.dropAll(SocketConnections::Side::Market);
  timer_.setInterval(kDefaultRateMs);
  frames_ = 0;
  pushes_ = 0;
}

}  // namespace sandbox
