/*
 * Fetches the option lists and unwraps them from their nested place in the reply, logging the
 * outcome before it calls back.
 */
#include "services/api/load_init_api.h"

#include <QDebug>

#include "services/api/api_support.h"
#include "utils/common/file_helpers.h"
#include "utils/common/server_endpoints.h"

void LoadInitApi::getLoadConfigInfo(QObject* context, std::function<void(const Json::ordered_json&)> onSuccess,
                                    std::function<void(const BaseResponse&)> onFailure) {
  HttpManager::getInstance().get(
      context, businessApiBaseUrl(), QStringLiteral("Customer/openaccount/v1/loadSelectList"), false, {},
      api::envelope([onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                        const BaseResponse& response, const api::JsonValue&) {
        // A body that is no envelope also takes this branch, because api::envelope hands it on
        // with code 999999.
        if (!isBusinessOK(response)) {
          FileHelpers::writeFile(QStringLiteral("获取配置失败"));
          if (onFailure) onFailure(response);
          return;
        }
        // The lists sit one level deeper than usual: data.data.
        const Json::ordered_json& data = response.data;
        // For example, {"code":0,"data":{"data":{"x":[]}}} passes on {"x":[]}.
        const auto lists = data.is_object() ? data.find("data") : data.end();
        if (!data.is_object() || lists == data.end() || !lists->is_object()) {
          qWarning().noquote() << "option lists: the reply holds no object under data.data";
          return;
        }
        FileHelpers::writeFile(QStringLiteral("获取配置成功"));
        // The argument refers into the response, which does not outlive this handler, so a
        // receiver that keeps the lists must copy them.
        if (onSuccess) onSuccess(*lists);
      }));
}
