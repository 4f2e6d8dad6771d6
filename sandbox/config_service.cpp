/*
 * Builds the list of service endpoints as JSON, encrypts it and returns it as Base64 text. The
 * ports are read from endpoints_ at each reply, so setEndpoints has to run first; until then every
 * port is given as "0".
 */
#include "config_service.h"

#include "aes_cipher.h"

namespace sandbox {

namespace {

// The port is written as decimal text while the service type stays a number.
Json entry(const char* name, const char* serviceName, int type, const QString& address, quint16 port,
           const char* remark) {
  Json item = Json::object();
  item["cnf_name"] = name;
  item["svr_name"] = serviceName;
  item["svr_type"] = type;
  item["svr_addr"] = utf8(address);
  item["svr_port"] = std::to_string(port);
  item["svr_user"] = "";
  item["svr_pwd"] = "";  // the sandbox's services need no credentials
  item["remark"] = remark;
  return item;
}

}  // namespace

ConfigService::ConfigService(QByteArray aesKey, QByteArray aesIv)
    : aesKey_(std::move(aesKey)), aesIv_(std::move(aesIv)) {}

// The API entries carry an address with the http scheme, the socket entries a bare host.
Json ConfigService::document() const {
  const QString http = QStringLiteral("http://127.0.0.1");
  const QString host = QStringLiteral("127.0.0.1");
  Json data = Json::array();
  data.push_back(entry("tradestock", "sandbox-trade", 1, host, endpoints_.tradeSocketPort, "trade socket"));
  data.push_back(entry("hqsocket", "sandbox-quotes", 2, host, endpoints_.marketSocketPort, "market-data socket"));
  data.push_back(entry("financeappapi", "sandbox-business", 3, http, endpoints_.businessPort, "business API"));
  data.push_back(entry("hqdataapistc", "sandbox-market-data", 4, http, endpoints_.marketDataPort, "market-data API"));
  Json document = Json::object();
  document["code"] = 0;
  document["message"] = "success";
  document["data"] = data;
  return document;
}

ApiReply ConfigService::reply() const { return encrypted(document()); }

// `code` is passed on as JSON, so a test can send a text as well as a number.
ApiReply ConfigService::replyWithCode(const Json& code, const QString& message) const {
  Json document = Json::object();
  document["code"] = code;
  document["message"] = utf8(message);
  document["data"] = Json::array();
  return encrypted(document);
}

// A failed encryption is answered with status 500 and a plain, unencrypted text.
ApiReply ConfigService::encrypted(const Json& document) const {
  const auto cipher = aesEncrypt(serialize(document), aesKey_, aesIv_);
  if (!cipher) return ApiReply::raw("encryption failed", "text/plain;charset=UTF-8", 500);
  return ApiReply::raw(cipher->toBase64(), "text/plain;charset=UTF-8");
}

}  // namespace sandbox
