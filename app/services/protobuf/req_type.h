// Looks the type byte of a trade frame up among the ReqType members.
#pragma once

#include <optional>

#include "services/protobuf/OmsTradeApi.pb.h"

// The member with that numeric value; nothing when no member has it.
inline std::optional<ReqType> reqTypeValueOf(int value) {
  if (!ReqType_IsValid(value)) return std::nullopt;
  return static_cast<ReqType>(value);
}
