// The `data` of an upload's reply: where the file is stored and the id later
// requests refer to it by.
#pragma once

#include <QString>

#include "utils/json/json_record.h"

struct RespUploadPicture {
  QString url;
  QString object_id;
  QString fileName;

  template <class V>
  void fields(V& v) {
    v.text("url", url);
    v.text("object_id", object_id);
    v.text("fileName", fileName, "");
  }
  JSON_RECORD(RespUploadPicture)
};
