#include "utils/http/base_response.h"

Json::Result<BaseResponse> baseResponseFromJson(QByteArrayView text) {
  return Json::readText<BaseResponse>(text);
}

Json::Result<BaseResponse> envelopeOf(const Json::ordered_json& body) {
  const auto* object = body.get_ptr<const Json::ordered_json::object_t*>();
  if (!object) return BaseResponse::fromJson(body);
  Json::ordered_json head = Json::ordered_json::object();
  for (const auto& [key, value] : *object) {
    if (key != "data") head[key] = value;
  }
  return BaseResponse::fromJson(head);
}

bool isBusinessOK(const BaseResponse& response) { return response.code == QLatin1String("0"); }
