// What the two socket channels share: the sendable interface and their
// connection states.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class ISendable {
 public:
  virtual ~ISendable() = default;

  // The complete frame (header and body), ready to be written. Nothing when
  // the message cannot be framed (its body is too long for the header's
  // length field): the caller must not write anything then.
  virtual std::optional<QByteArray> parse() const = 0;

  // Text for the send log; never contains a secret.
  virtual QString toString() const = 0;
};

// State of the trade socket once a connection was first made.
enum SocketStatus {
  SocketStatusConnected,
  SocketStatusClosed,
  SocketStatusFailed,
};

// State of the market-data socket. Scoped: `connect` and `close` are also the
// names of system calls.
enum class ConnectStatusEnum {
  connect,  // the connection is up
  closing,  // while disconnect() runs
  close,    // no connection
};
