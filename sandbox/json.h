// JSON of the sandbox's replies: ordered keys, and integers kept apart from
// decimals, both of which the client's records check.
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

namespace sandbox {

using Json = nlohmann::ordered_json;

inline std::string utf8(const QString& text) { return text.toStdString(); }
inline QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }
inline QByteArray serialize(const Json& value) {
  return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace sandbox
