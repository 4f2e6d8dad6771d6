// The option lists of the account-opening and bank-card forms, loaded once at
// start-up.
#pragma once

#include <QObject>
#include <functional>

#include "services/bean/load_init_config.h"
#include "utils/http/base_response.h"

class LoadInitApi {
 public:
  // GET "Customer/openaccount/v1/loadSelectList" on the business base,
  // without envelope or loading indicator. On success hands over the object
  // the reply nests under data.data (read it with LoadInitConfig::fromJson),
  // after logging "获取配置成功". On failure logs "获取配置失败" and then
  // calls `onFailure` when given; a success without an object there calls
  // nothing and logs nothing.
  static void getLoadConfigInfo(QObject* context, std::function<void(const Json::ordered_json& lists)> onSuccess,
                                std::function<void(const BaseResponse&)> onFailure = {});
};
