// What the login screen offers beyond signing in, found through the locator:
// a newer version of the terminal, and the online account-opening page. A
// test puts its own (Get::put<LoginOffers>).
#pragma once

#include <QString>

class LoginOffers {
 public:
  virtual ~LoginOffers() = default;

  // Offers a newer version (forced or not, its name, its download address):
  // by default the new-version prompt, which a tap beside it does not close.
  virtual void offerUpdate(bool force, const QString& versionName, const QString& url);
  // The online account-opening page that "极速开户" opens.
  virtual QString openAccountUrl() const;

  // The registered offers (the defaults when none are).
  static LoginOffers& instance();
};
