// The option lists of the account-opening and bank-card forms
// ("Customer/openaccount/v1/loadSelectList", the object under data.data).
// Every key is required.
#pragma once

#include <QList>
#include <QString>
#include <type_traits>

#include "utils/json/json_record.h"

struct LoadBankType {
  qint64 id = 0;
  QString name;
  QString code;
  // The server's sort position.
  int sort = 0;

  template <class V>
  void fields(V& v) {
    v.integer("id", id);
    v.text("name", name);
    v.text("code", code);
    v.integer("sort", sort);
  }
  JSON_RECORD(LoadBankType)
};

struct LoadCountryType {
  // Sent as any number; kept whole (86.0 holds 86, a fraction is cut off).
  qint64 id = 0;
  // Chinese and English names.
  QString name;
  QString en_name;
  qint64 parent_area_id = 0;
  QString area_code;
  // Telephone country code; the change-phone area list shows "(+" + code + ")".
  QString country_code;

  template <class V>
  void fields(V& v) {
    if constexpr (std::is_same_v<V, Json::Reader>) {
      JsonNumber sent;
      v.number("id", sent);
      id = sent.toInt64();
    } else {
      v.integer("id", id);
    }
    v.text("name", name);
    v.text("en_name", en_name);
    v.integer("parent_area_id", parent_area_id);
    v.text("area_code", area_code);
    v.text("country_code", country_code);
  }
  JSON_RECORD(LoadCountryType)
};

struct LoadInitConfig {
  QList<LoadBankType> banktype;
  QList<LoadCountryType> countrytype;

  template <class V>
  void fields(V& v) {
    v.list("banktype", banktype);
    v.list("countrytype", countrytype);
  }
  JSON_RECORD(LoadInitConfig)
};
