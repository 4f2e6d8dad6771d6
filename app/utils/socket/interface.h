// An outgoing socket message that frames itself.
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
