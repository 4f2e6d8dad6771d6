// What the personal bank-card dialog holds: the bank and country lists of
// the start-up, the areas of the chosen country, the choices and the typed
// texts, and which region choices were made in this dialog (only those let
// the form be sent; the names shown for a card being changed do not).
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/text_controller.h"
#include "services/bean/load_init_config.h"
#include "services/bean/province_model.h"

struct MyCardPopState {
  bool isOtherBank = false;
  QList<std::shared_ptr<const LoadBankType>> bankCardList;
  QList<std::shared_ptr<const LoadCountryType>> countryList;
  QList<std::shared_ptr<const ProvinceModel>> provinceList;
  QList<std::shared_ptr<const CityModel>> cityList;
  QString cardNumber;
  QString bankName;
  QString country;
  QString province;
  QString city;
  // The branch, or for the other bank the typed details.
  QString kfBankName;
  // The chosen country's id; none when a stored country is no whole number.
  std::optional<qint64> queryId = 1;
  platform::TextController accountController;
  platform::TextController bankController;
  platform::TextController detailController;
  bool countryChosen = false;
  bool provinceChosen = false;
  bool cityChosen = false;
  QString bankCode;
  std::optional<QString> provinceId;
  std::optional<QString> cityId;
  QString realName;
  // Set when the dialog opened to change a card: its id.
  std::optional<int> cardId;
  bool otherInfoHighlight = false;
};
