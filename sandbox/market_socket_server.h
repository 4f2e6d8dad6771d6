// The market-data server's socket: keeps each connection's subscribed keys
// (stock inner codes) and pushes their quotes at a settable rate, from the
// same price model as the HTTP quotes. Each round of pushes is also the
// moment the order book matches its open orders against the moved prices.
#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>

#include "json.h"
#include "socket_connections.h"
#include "socket_frames.h"

class QTcpServer;
class QTcpSocket;

namespace sandbox {

class Market;
class TradeBook;
struct Instrument;

class MarketSocketServer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultRateMs = 1000;
  static constexpr int kMinRateMs = 50;
  static constexpr int kMaxRateMs = 60000;

  // Its connections live in `connections` (side Market).
  MarketSocketServer(const Market& market, TradeBook& book, SocketConnections& connections, QObject* parent = nullptr);
  ~MarketSocketServer() override;

  bool listen(quint16 port, QString* error);
  quint16 port() const;

  // How often every subscribed key gets a quote; false when out of range.
  bool setRateMs(int ms);
  int rateMs() const { return timer_.interval(); }

  // Test controls (dropping connections goes through the connection table).
  // A frame whose length field is negative.
  static QByteArray corruptFrame();
  // {connections: [{keys, realtime, frames, subscribes, unsubscribes}], frames, rateMs, pushes}
  Json status() const;
  // Drops the connections, restores the rate and clears the counters.
  void reset();

 private:
  struct Connection : SocketConnections::Connection {
    FrameCutter cutter{FrameCutter::Layout::Market};
    QStringList keys;   // in the order subscribed, no duplicates
    int realtime = 0;   // of the last subscription frame: 1 real time, 0 fifteen minutes behind
    int frames = 0;
    int subscribes = 0;
    int unsubscribes = 0;
    QHash<QString, qint64> lastTotal;  // per key: the day's volume at the last push
  };

  void accept();
  void read(Connection& connection);
  void handle(Connection& connection, const QByteArray& body);
  void tick();
  void pushQuotes(Connection& connection, const QStringList& keys);

  const Market& market_;
  TradeBook& book_;
  QTcpServer* server_ = nullptr;
  QTimer timer_;
  SocketConnections& connections_;
  int frames_ = 0;
  qint64 pushes_ = 0;
};

}  // namespace sandbox
