// What the personal card view shows: the holder, the number, the bank and,
// for a bank of the list, the area names looked up from the stored ids (the
// country from the start-up list, province and city from the area list of
// that country, which arrives after the view opened).
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "services/bean/province_model.h"

struct CardCheckPopState {
  QString realName;
  bool isOtherBank = false;
  // The country whose areas are asked for; none when the stored country is
  // no whole number (then nothing is asked).
  std::optional<qint64> queryId = 1;
  QList<std::shared_ptr<const ProvinceModel>> provinceList;
  QString country;
  QString province;
  QString city;
  QString cardNumber;
  QString bankName;
  QString kfBankName;
  // The stored ids of the card's province and city.
  QString provinceId;
  QString cityId;
};
