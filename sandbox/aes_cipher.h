// AES-256-CBC with PKCS7 padding, the cipher of the services configuration.
#pragma once

#include <QByteArray>
#include <optional>

namespace sandbox {

// Encrypts `plain` with the 32-byte key and 16-byte IV; nothing on a wrong
// key or IV size.
std::optional<QByteArray> aesEncrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv);

}  // namespace sandbox
