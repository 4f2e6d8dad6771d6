#include "utils/http/base_response.h"

Json::Result<BaseResponse> baseResponseFromJson(QByteArrayView text) {
  return Json::readText<BaseResponse>(text);
}

Json::Result<BaseResponse> envelopeOf(const Json::ordered_json& body) {
  const auto* object = body.get_ptr<const Json::ordered_json::object_t*>();
  if (!object) return BaseResponse::fromJson(body);
  // Only the keys the envelope reads: a reply of many thousand keys would
  // otherwise be copied key by key, each put after a search of the keys
  // before it.
  Json::ordered_json head = Json::ordered_json::object();
  for (const char* key : {"code", "msg"}) {
    const auto it = object->find(key);
    if (it != object->end()) head[key] = it->second;
  }
  return BaseResponse::fromJson(head);
}

bool isBusinessOK(const BaseResponse& response) { return response.code == QLatin1String("0"); }
