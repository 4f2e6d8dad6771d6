// One entry of the financing configuration lists (periods, leverage ratios,
// warning and closing lines): an id sent back when applying and the value
// shown.
#pragma once

#include <QString>

#include "services/bean/json_record.h"

struct ConfigurationItem {
  QString ID;       // sent back as leverRate or effectMonth
  QString Content;  // shown; sent back as rate on a ratio change

  template <class V>
  void fields(V& v) {
    v.text("ID", ID);
    v.text("Content", Content);
  }
  JSON_RECORD(ConfigurationItem)
};
