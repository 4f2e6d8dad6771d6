// A stored upload (voucher picture, contract file): later requests refer to
// it by `object_id`.
#pragma once

#include <QString>

#include "services/bean/json_record.h"

struct RespUploadPicture {
  QString url;
  QString object_id;
  QString fileName;  // "" when the server leaves it out

  template <class V>
  void fields(V& v) {
    v.text("url", url);
    v.text("object_id", object_id);
    v.text("fileName", fileName, "");
  }
  JSON_RECORD(RespUploadPicture)
};
