// The services configuration: a Base64 text of the AES-encrypted JSON that
// names the sandbox's own endpoints.
#pragma once

#include <QByteArray>

#include "api_types.h"

namespace sandbox {

struct Endpoints {
  quint16 businessPort = 0;
  quint16 marketDataPort = 0;
  quint16 tradeSocketPort = 0;
  quint16 marketSocketPort = 0;
};

class ConfigService {
 public:
  ConfigService(QByteArray aesKey, QByteArray aesIv);

  void setEndpoints(const Endpoints& endpoints) { endpoints_ = endpoints; }

  // {code: 0, message, data: [service entries]}, encrypted.
  ApiReply reply() const;
  // The same shape with another code and no entries (a test control).
  ApiReply replyWithCode(const Json& code, const QString& message) const;

  // The plain document of reply().
  Json document() const;

 private:
  ApiReply encrypted(const Json& document) const;

  QByteArray aesKey_;
  QByteArray aesIv_;
  Endpoints endpoints_;
};

}  // namespace sandbox
