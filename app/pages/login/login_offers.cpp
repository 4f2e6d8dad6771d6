/*
 * Supplies the login screen's default offers. Callers go through instance(), which returns the
 * registered offers and puts these defaults in place only when it finds none.
 */
#include "pages/login/login_offers.h"

#include "dialog/update/update_front/update_front_page.h"
#include "platform/get.h"
#include "widgets/td_dialog_layer.h"

void LoginOffers::offerUpdate(bool force, const QString& versionName, const QString& url) {
  TdDialogLayer::open(new UpdateFrontPage(force, versionName, url), /*barrierDismissible=*/false);
}

QString LoginOffers::openAccountUrl() const { return QStringLiteral("https://www.harbor-crest.test/account/open"); }

LoginOffers& LoginOffers::instance() {
  return platform::Get::findOrPut<LoginOffers>([] { return new LoginOffers; });
}
