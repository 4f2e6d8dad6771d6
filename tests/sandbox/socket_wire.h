// Raw socket clients for the sandbox's socket tests. Headers are written out
// byte by byte here, apart from any frame code of the sandbox or the app, so
// the tests check the wire format itself.
#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <optional>
#include <string>
#include <vector>
#include <zlib.h>

#include "support/test_helpers.h"

namespace socket_wire {

inline QByteArray bytes(const std::string& text) { return QByteArray(text.data(), qsizetype(text.size())); }

inline quint32 crc(const QByteArray& body) {
  return quint32(::crc32(0L, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
}

// 16-byte trade header: length (2, big-endian), type, status, 8 zero bytes, CRC (4, big-endian).
inline QByteArray tradeFrame(quint8 type, const QByteArray& body = {}) {
  const quint16 length = quint16(body.size());
  const quint32 check = body.isEmpty() ? 0 : crc(body);
  const char header[16] = {char(length >> 8), char(length & 0xFF), char(type), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           char(check >> 24), char((check >> 16) & 0xFF), char((check >> 8) & 0xFF), char(check & 0xFF)};
  return QByteArray(header, 16) + body;
}

// 8-byte market-data header: four zero bytes, then the length (4, big-endian).
inline QByteArray marketFrame(const QByteArray& body) {
  const quint32 length = quint32(body.size());
  const char header[8] = {0, 0, 0, 0, char(length >> 24), char((length >> 16) & 0xFF), char((length >> 8) & 0xFF),
                          char(length & 0xFF)};
  return QByteArray(header, 8) + body;
}

// A protobuf varint, for bodies written by hand.
inline QByteArray varint(quint64 value) {
  QByteArray out;
  do {
    quint8 byte = value & 0x7F;
    value >>= 7;
    if (value) byte |= 0x80;
    out.append(char(byte));
  } while (value);
  return out;
}

struct TradeIn {
  int type = 0;
  int status = 0;
  QByteArray body;
  QByteArray header;
};

struct MarketIn {
  QByteArray header;
  QByteArray body;
};

// One connection; frames received are cut by the test's own reading of the headers.
class Client {
 public:
  bool connectTo(quint16 port) {
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    return testing_support::waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; });
  }
  void send(const QByteArray& frame) {
    socket_.write(frame);
    socket_.flush();
  }
  bool closed() { return socket_.state() == QAbstractSocket::UnconnectedState; }
  void pump() {
    QCoreApplication::processEvents();
    buffer_ += socket_.readAll();
  }

  // Trade frames received so far (the buffer keeps an incomplete one).
  std::vector<TradeIn>& trade() {
    pump();
    while (buffer_.size() >= 16) {
      const int length = (quint8(buffer_[0]) << 8) | quint8(buffer_[1]);
      if (buffer_.size() < 16 + length) break;
      trade_.push_back({quint8(buffer_[2]), quint8(buffer_[3]), buffer_.mid(16, length), buffer_.left(16)});
      buffer_.remove(0, 16 + length);
    }
    return trade_;
  }
  std::vector<MarketIn>& market() {
    pump();
    while (buffer_.size() >= 8) {
      const qint64 length = (qint64(quint8(buffer_[4])) << 24) | (quint8(buffer_[5]) << 16) | (quint8(buffer_[6]) << 8) |
                            quint8(buffer_[7]);
      if (buffer_.size() < 8 + length) break;
      market_.push_back({buffer_.left(8), buffer_.mid(8, int(length))});
      buffer_.remove(0, int(8 + length));
    }
    return market_;
  }
  QByteArray& raw() {
    pump();
    return buffer_;
  }
  // Waits for a trade frame of `type` that was not yet taken, and takes it.
  std::optional<TradeIn> take(int type, int timeoutMs = 5000) {
    std::optional<TradeIn> found;
    testing_support::waitUntil(
        [&] {
          auto& frames = trade();
          for (auto it = frames.begin(); it != frames.end(); ++it)
            if (it->type == type) {
              found = *it;
              frames.erase(it);
              return true;
            }
          return false;
        },
        timeoutMs);
    return found;
  }

  QTcpSocket& socket() { return socket_; }

 private:
  QTcpSocket socket_;
  QByteArray buffer_;
  std::vector<TradeIn> trade_;
  std::vector<MarketIn> market_;
};

}  // namespace socket_wire
