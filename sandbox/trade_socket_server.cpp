/*
 * Bytes from a socket are cut into frames, dispatched by type and answered on the same connection.
 * Orders and cancels go to the book, which reports changes back through a listener while the
 * request is still being handled. Those reports are queued and sent after the reply, so a client
 * learns of its order's number before it sees pushes about it. A connection's user id, set by
 * login, decides whether it may trade and which pushes it gets.
 */
#include "trade_socket_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <cmath>
#include <set>

#include "accounts.h"
#include "services/protobuf/OmsTradeApi.pb.h"
#include "trade_book.h"

namespace sandbox {

namespace {

// Request types of the trade channel.
enum Type {
  kLogin = 1,
  kOrder = 12,
  kCancel = 13,
  // Types 14 to 17 and 255 are written by the server only; handle() ignores them when a client
  // sends them.
  kOrderState = 14,
  kOrderPush = 15,
  kAssetPush = 16,
  kPositionPush = 17,
  kHeartbeat = 153,
  kNotice = 255,
};

template <typename Message>
bool decode(Message& message, const QByteArray& body) {
  return message.ParseFromArray(body.constData(), int(body.size()));
}

template <typename Message>
QByteArray encode(const Message& message) {
  const std::string bytes = message.SerializeAsString();
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// An invalid time becomes an empty string, as for an order that has not been filled yet.
QString stamp(const QDateTime& at) { return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }

QByteArray orderInfo(const BookOrder& order) {
  OrderInfo info;
  info.set_unitid(order.unitId);
  info.set_orderdirection(order.direction);
  info.set_stockcode(order.stockCode.toStdString());
  info.set_orderprice(milliToDouble(order.price));
  info.set_orderno(order.orderNo);
  info.set_ordertype(order.orderType);
  // The average fill price: 1005.00 paid for 100 shares gives 10.05. Without a fill it is 0, which
  // also avoids dividing by zero.
  info.set_dealprice(order.filledQuantity > 0 ? centsToDouble(order.filledAmount) / double(order.filledQuantity) : 0.0);
  info.set_orderamount(int(order.quantity));
  info.set_dealamount(int(order.filledQuantity));
  info.set_canceledamount(int(order.cancelledQuantity));
  info.set_createtime(stamp(order.createdAt).toStdString());
  info.set_lastdealtime(stamp(order.lastFillAt).toStdString());
  info.set_orderstatus(order.status);
  info.set_stockid(order.instrumentId);
  info.set_ordermemo(order.memo.toStdString());
  info.set_userid(order.userId);
  return encode(info);
}

// Answers both orders and cancels. A refusal travels in the error code and message, while the
// frame's status byte stays OK.
QByteArray orderReply(qint64 msgId, qint64 orderNo, int errorCode, const QString& message) {
  OrderResp reply;
  reply.set_msgid(msgId);
  reply.set_orderid(orderNo);
  reply.set_errorcode(errorCode);
  reply.set_errormsg(message.toStdString());
  return encode(reply);
}

}  // namespace

TradeSocketServer::TradeSocketServer(Accounts& accounts, TradeBook& book, SocketConnections& connections, QObject* parent)
    : QObject(parent), accounts_(accounts), book_(book), connections_(connections) {
  // The listener captures this server, so it must be removed before the server goes.
  book_.setListener([this](qint64 userId, BookChange change, const BookOrder* order) { bookChanged(userId, change, order); });
}

TradeSocketServer::~TradeSocketServer() {
  // The book and the connection table are only referenced and can outlive the server. Both hold
  // callbacks into it, so the listener is cleared and the trade connections are dropped here.
  book_.setListener({});
  connections_.dropAll(SocketConnections::Side::Trade);
}

// The accept signal is connected only once listening has succeeded. `error` must not be null, as a
// failure writes to it.
bool TradeSocketServer::listen(quint16 port, QString* error) {
  server_ = new QTcpServer(this);
  if (!server_->listen(QHostAddress::LocalHost, port)) {
    *error = QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server_->errorString());
    return false;
  }
  connect(server_, &QTcpServer::newConnection, this, &TradeSocketServer::accept);
  return true;
}

// After listening on port 0 this tells which port was chosen.
quint16 TradeSocketServer::port() const { return server_ ? server_->serverPort() : 0; }

void TradeSocketServer::accept() {
  // One signal may stand for several waiting clients, so the queue is emptied. The objects added
  // here are this class's Connection, which is what makes the casts elsewhere valid for the Trade
  // side.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    connection->side = SocketConnections::Side::Trade;
    connections_.add(std::move(connection),
                     [this](SocketConnections::Connection& c) { read(static_cast<Connection&>(c)); });
  }
}

// A read may bring part of a frame or several frames; the cutter keeps the remainder for the next
// call.
void TradeSocketServer::read(Connection& connection) {
  QTcpSocket* socket = connection.socket;
  connection.cutter.append(socket->readAll());
  // Handling a frame can end with the connection dropped, which would leave `connection` dangling.
  // The table is therefore asked on each round, using the socket pointer copied beforehand.
  while (connections_.contains(socket)) {
    const std::optional<QByteArray> frame = connection.cutter.next();
    if (!frame) break;
    // While this is set, push() only queues. Flushing after handle() puts the reply ahead of the
    // pushes it caused.
    handling_ = true;
    handle(connection, *frame);
    handling_ = false;
    flushPushes();
  }
  // Garbage on the stream: nothing after it can be trusted.
  if (connections_.contains(socket) && connection.cutter.broken()) connections_.drop(socket);
}

void TradeSocketServer::handle(Connection& connection, const QByteArray& frame) {
  const int type = tradeType(frame);
  const QByteArray body = frame.mid(kTradeHeaderSize);
  // Counted before dispatch, so unknown types and requests that are later refused show in the
  // status too.
  ++frames_;
  ++types_[type];
  switch (type) {
    case kLogin:
      login(connection, body);
      break;
    case kHeartbeat:
      ++heartbeats_;
      write(connection.socket, tradeFrame(kHeartbeat, kStatusOk));
      break;
    case kOrder:
    case kCancel:
      // Heartbeats are answered without a login; trading needs one, and the refusal repeats the
      // request's own type.
      if (connection.userId == 0) {
        write(connection.socket, tradeFrame(type, kStatusNotLoggedIn));
        break;
      }
      type == kOrder ? order(connection, body) : cancel(connection, body);
      break;
    default:
      break;  // nothing the server answers
  }
}

void TradeSocketServer::login(Connection& connection, const QByteArray& body) {
  ConnRequest request;
  Session* session = nullptr;
  // A body that does not decode leaves the session null and ends in the same refusal as an unknown
  // token.
  if (decode(request, body)) session = accounts_.session(QString::fromStdString(request.token()));
  // The client names its user; a token of another user is no login either.
  if (!session || (request.has_clientid() && request.clientid() != session->userId)) {
    ++refusedLogins_;
    // A failed login also signs out a connection that was logged in before.
    connection.userId = 0;
    write(connection.socket, tradeFrame(kLogin, kStatusExpired));
    return;
  }
  ++logins_;
  connection.userId = session->userId;
  // The unit is the number of the user's first account, or the user id when there is none. The
  // book is seeded with it before the OK reply, so an order sent right after finds an account.
  qint64 unitId = session->userId;
  if (User* user = accounts_.user(session->userId); user && !user->accounts.isEmpty())
    unitId = user->accounts.first().accountNo.toLongLong();
  book_.seedUser(session->userId, unitId);
  write(connection.socket, tradeFrame(kLogin, kStatusOk));
}

void TradeSocketServer::order(Connection& connection, const QByteArray& body) {
  OrderReq request;
  if (!decode(request, body)) {
    write(connection.socket, tradeFrame(kOrder, kStatusOk, orderReply(0, 0, kBookBadRequest, QStringLiteral("委托参数错误"))));
    return;
  }
  const qint64 userId = connection.userId;
  // Kept before the checks below, so a refused order is reported as well; one that does not decode
  // leaves the earlier record.
  lastOrder_ = Json::object();
  lastOrder_["msgId"] = request.msgid();
  lastOrder_["unitId"] = request.unitid();
  lastOrder_["stockId"] = request.stockid();
  lastOrder_["orderDirection"] = request.orderdirection();
  lastOrder_["orderQty"] = request.orderqty();
  lastOrder_["priceType"] = request.pricetype();
  lastOrder_["orderPrice"] = request.orderprice();
  lastOrder_["operatorNo"] = request.operatorno();
  lastOrder_["orderType"] = request.ordertype();
  lastOrder_["tradeMode"] = request.trademode();
  lastOrder_["userId"] = request.userid();
  // A frozen account places nothing.
  if (const User* user = accounts_.user(userId); user && user->state == 2) {
    write(connection.socket, tradeFrame(kOrder, kStatusOk,
                                        orderReply(request.msgid(), 0, kBookFrozenAccount, QStringLiteral("账户已冻结，不能下单"))));
    return;
  }
  // An order names its user and unit; both must be the logged-in user's.
  const std::optional<qint64> unit = book_.unitOf(userId);
  // The unit may be left out, or given as the user id or the book's unit. For user 7 with unit
  // 880, both 7 and 880 pass and 881 is refused.
  const bool ownUnit = !request.has_unitid() || request.unitid() == userId || (unit && request.unitid() == *unit);
  if ((request.has_userid() && request.userid() != userId) || !ownUnit) {
    write(connection.socket, tradeFrame(kOrder, kStatusOk,
                                        orderReply(request.msgid(), 0, kBookUnknownAccount, QStringLiteral("不能为其他账户下单"))));
    return;
  }
  // Every order on this socket is a limit order at its price (the terminal's
  // price type 2): a missing, zero or unreadable price is refused, never
  // taken for a market order. Market prices exist only for algorithmic orders.
  constexpr int kBookLimit = 1;
  const BookOutcome outcome = book_.place(userId, unit.value_or(userId), request.stockid(), request.orderdirection(),
                                          kBookLimit, request.ordertype(), request.orderprice(), request.orderqty());
  write(connection.socket,
        tradeFrame(kOrder, kStatusOk, orderReply(request.msgid(), outcome.orderNo, outcome.errorCode, outcome.message)));
}

void TradeSocketServer::cancel(Connection& connection, const QByteArray& body) {
  CancelReq request;
  if (!decode(request, body)) {
    write(connection.socket, tradeFrame(kCancel, kStatusOk, orderReply(0, 0, kBookBadRequest, QStringLiteral("撤单参数错误"))));
    return;
  }
  const qint64 userId = connection.userId;
  const std::optional<qint64> unit = book_.unitOf(userId);
  const bool ownUnit = !request.has_unitid() || request.unitid() == userId || (unit && request.unitid() == *unit);
  if ((request.has_userid() && request.userid() != userId) || !ownUnit) {
    write(connection.socket, tradeFrame(kCancel, kStatusOk,
                                        orderReply(request.msgid(), 0, kBookUnknownAccount, QStringLiteral("不能为其他账户撤单"))));
    return;
  }
  // The book looks the order up under this user only.
  const BookOutcome outcome = book_.cancel(userId, request.orderid());
  // The reply echoes the requested order number, even when the book does not find that order.
  write(connection.socket, tradeFrame(kCancel, kStatusOk,
                                      orderReply(request.msgid(), request.orderid(), outcome.errorCode, outcome.message)));
}

// Turns a book change into frames for its user. A finished order produces two, the push and then
// the state; position and asset changes are sent without a body.
void TradeSocketServer::bookChanged(qint64 userId, BookChange change, const BookOrder* order) {
  switch (change) {
    case BookChange::Order:
      if (!order) return;
      push(userId, tradeFrame(kOrderPush, kStatusOk, orderInfo(*order)));
      // A filled or cancelled order has changed its state for good.
      if (order->status >= 3) push(userId, tradeFrame(kOrderState, kStatusOk, orderInfo(*order)));
      break;
    case BookChange::Position:
      push(userId, tradeFrame(kPositionPush, kStatusOk));
      break;
    case BookChange::Asset:
      push(userId, tradeFrame(kAssetPush, kStatusOk));
      break;
  }
}

// Changes that arise outside a socket request, such as a matching run, are sent at once.
void TradeSocketServer::push(qint64 userId, const QByteArray& frame) {
  pending_.emplace_back(userId, frame);
  if (!handling_) flushPushes();
}

void TradeSocketServer::flushPushes() {
  // The queue is moved out first, so a push added while sending can't disturb this loop.
  const auto pending = std::move(pending_);
  pending_.clear();
  for (const auto& [userId, frame] : pending)
    connections_.forEach(SocketConnections::Side::Trade, [&, userId = userId, frame = frame](SocketConnections::Connection& c) {
      if (static_cast<Connection&>(c).userId == userId) write(c.socket, frame);
    });
}

// User 0 reaches each trade connection, logged in or not. The connections keep their user id, so
// the server still accepts their requests afterwards.
int TradeSocketServer::sendExpired(qint64 userId) {
  int sent = 0;
  connections_.forEach(SocketConnections::Side::Trade, [&](SocketConnections::Connection& c) {
    if (userId != 0 && static_cast<Connection&>(c).userId != userId) return;
    write(c.socket, tradeFrame(kLogin, kStatusExpired));
    ++sent;
  });
  return sent;
}

QByteArray TradeSocketServer::corruptFrame() {
  // Length field 0xFFFF: negative when read as the client reads it.
  QByteArray frame = tradeFrame(kOrderPush, kStatusOk, QByteArrayLiteral("\x08\x01"));
  frame[0] = char(0xFF);
  frame[1] = char(0xFF);
  return frame;
}

// Unlike sendExpired(), this skips connections without a login even when user 0 asks for everyone.
int TradeSocketServer::sendNotice(qint64 userId) {
  int sent = 0;
  connections_.forEach(SocketConnections::Side::Trade, [&](SocketConnections::Connection& c) {
    const qint64 user = static_cast<Connection&>(c).userId;
    if (user == 0 || (userId != 0 && user != userId)) return;
    write(c.socket, tradeFrame(kNotice, kStatusOk));
    ++sent;
  });
  return sent;
}

Json TradeSocketServer::status() const {
  Json users = Json::array();
  // A user with two connections is listed once, while the connection count says 2.
  std::set<qint64> seen;
  connections_.inspect(SocketConnections::Side::Trade, [&](const SocketConnections::Connection& c) {
    const qint64 user = static_cast<const Connection&>(c).userId;
    if (user != 0 && seen.insert(user).second) users.push_back(user);
  });
  Json types = Json::object();
  for (const auto& [type, count] : types_) types[std::to_string(type)] = count;
  Json status = Json::object();
  status["connections"] = connections_.count(SocketConnections::Side::Trade);
  status["users"] = users;
  status["logins"] = logins_;
  status["refusedLogins"] = refusedLogins_;
  status["heartbeats"] = heartbeats_;
  status["frames"] = frames_;
  status["types"] = types;
  status["lastOrder"] = lastOrder_;
  return status;
}

// Queued pushes are discarded too, so none from before the reset can reach a later connection.
void TradeSocketServer::reset() {
  connections_.dropAll(SocketConnections::Side::Trade);
  pending_.clear();
  logins_ = refusedLogins_ = heartbeats_ = frames_ = 0;
  types_.clear();
  lastOrder_ = Json();
}

}  // namespace sandbox
