// The common reply of every server call: a result code, a message for the
// user and the payload.
#pragma once

#include <QByteArrayView>
#include <QString>

#include "utils/json/json_record.h"

struct BaseResponse {
  // Always text after reading: a string as sent, any other value in its text
  // form (the number 0 reads "0"), "null" when the key is absent.
  QString code;
  // "" when absent or null; a value that is not text fails the read.
  QString msg;
  // Any JSON value, null when absent.
  Json::ordered_json data;

  template <class V>
  void fields(V& v) {
    v.code("code", code);
    v.text("msg", msg, "");
    v.json("data", data);
  }
  JSON_RECORD(BaseResponse)
};

// Decodes a reply text and reads it; fails on text that is not JSON (empty
// text included) and on JSON that is not an object.
Json::Result<BaseResponse> baseResponseFromJson(QByteArrayView text);

// The reply read without its payload: `data` stays null, so reading the
// code of a large reply does not copy its tree.
Json::Result<BaseResponse> envelopeOf(const Json::ordered_json& body);

// The business outcome of a reply: success only for the code "0" (a JSON
// number 0 has been read as "0"); "00", "0.0" and a missing code fail.
bool isBusinessOK(const BaseResponse& response);
