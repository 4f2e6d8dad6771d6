/*
 * Supplies the version tab with its text and turns the server's answer to an update query into a
 * toast or an offer.
 */
#include "pages/setting/setting_version/version_info/version_info_logic.h"

#include "pages/login/login_offers.h"
#include "platform/translations.h"
#include "services/api/version_api.h"
#include "services/bean/version_result_data.h"
#include "widgets/td_dialog_layer.h"

void VersionInfoLogic::initVersion() {
  state_.versionText = VersionApi::getVersion();
  update();
}

void VersionInfoLogic::checkUpdate() {
  VersionApi::getVersionConfigure(
      this,
      [](const api::JsonValue& data) {
        const auto version = VersionResultData::fromJson(data);
        if (!version.ok()) return;
        // The flag is compared as text, so anything but "1", an empty value included, counts as up
        // to date.
        if (version->hasNewVersion != QLatin1String("1")) {
          TdDialogLayer::toast(translate(QStringLiteral("已是最新版本")));
          return;
        }
        LoginOffers::instance().offerUpdate(version->forceUpdate == QLatin1String("1"), version->versionName,
                                            version->url);
      },
      /*withLoading=*/true);
}
