#include "utils/http/base_response.h"

Json::Result<BaseResponse> baseResponseFromJson(QByteArrayView text) {
  return Json::readText<BaseResponse>(text);
}

bool isBusinessOK(const BaseResponse& response) { return response.code == QLatin1String("0"); }
