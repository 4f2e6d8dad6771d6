// The area list of the bank-card pop-ups: provinces with their cities. Every
// key is required.
#pragma once

#include <QList>
#include <QString>

#include "utils/json/json_record.h"

struct CityModel {
  QString label;
  qint64 value = 0;

  template <class V>
  void fields(V& v) {
    v.text("label", label);
    v.integer("value", value);
  }
  JSON_RECORD(CityModel)
};

struct ProvinceModel {
  QString label;
  qint64 value = 0;
  QList<CityModel> children;

  template <class V>
  void fields(V& v) {
    v.text("label", label);
    v.integer("value", value);
    v.list("children", children);
  }
  JSON_RECORD(ProvinceModel)
};
