#include "pages/login/login_offers.h"

#include <QDebug>

#include "platform/get.h"

void LoginOffers::offerUpdate(bool, const QString& versionName, const QString&) {
  qInfo().noquote() << "a newer version is offered:" << versionName;
}

QString LoginOffers::openAccountUrl() const { return QStringLiteral("https://www.harbor-crest.test/account/open"); }

LoginOffers& LoginOffers::instance() {
  return platform::Get::findOrPut<LoginOffers>([] { return new LoginOffers; });
}
