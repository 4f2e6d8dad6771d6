/*
 * Encrypts one whole buffer through OpenSSL's EVP calls in their required order of init, update
 * and final, and returns nothing as soon as one of them fails.
 */
#include "aes_cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace sandbox {

std::optional<QByteArray> aesEncrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv) {
  if (key.size() != 32 || iv.size() != 16) return std::nullopt;
  // The deleter frees the context on each of the returns below.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                           &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.constData());
  // EVP pads with PKCS7 unless told otherwise.
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes) != 1) return std::nullopt;

  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 20 bytes become 32, and 16 become
  // 32, filling the buffer exactly.
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  int written = 0;
  int tail = 0;
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_EncryptUpdate(context.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(plain.constData()),
                        int(plain.size())) != 1)
    return std::nullopt;
  if (EVP_EncryptFinal_ex(context.get(), outBytes + written, &tail) != 1) return std::nullopt;
  out.resize(written + tail);
  return out;
}

}  // namespace sandbox
