/*
 * The display version is a literal here while the build number comes from HttpManager, so changing
 * one leaves the other as it was.
 */
#include "services/api/version_api.h"

QString VersionApi::getVersion() { return QStringLiteral("1.0.2"); }

QString VersionApi::getCurBuildVersion() { return HttpManager::curBuildVersion(); }

// Without the leading :: the name would find this member and recurse without end.
bool VersionApi::isBusinessOK(const BaseResponse& response) { return ::isBusinessOK(response); }

void VersionApi::getVersionConfigure(QObject* context, std::function<void(const api::JsonValue& data)> onSuccess,
                                     bool withLoading) {
  HttpManager::getInstance().post(context, QStringLiteral("FinanceAppAPI/version/queryAppVersion"), withLoading,
                                  nullptr, api::rawData(std::move(onSuccess)));
}
