/*
 * Decrypts Base64 text with AES-256 in CBC mode through OpenSSL and returns either the plain text
 * or a reason. The one-argument decrypt() takes key and IV from the deployment settings and hands
 * over to the other, which checks sizes, decodes, and then runs OpenSSL's init, update and final
 * steps in that order. Each failing step returns at once, so no partial text gets out.
 */
#include "common/tool/aes_util.h"

#include <openssl/evp.h>

#include <memory>

#include "common/config/deployment_settings.h"

namespace {

constexpr int kBlock = 16;

bool isBase64Alphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard alphabet with padding, nothing else (no white space, no URL alphabet).
std::optional<QByteArray> decodeBase64(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  // Padded Base64 comes in groups of four. Empty text passes here and decodes to nothing, which
  // decrypt() then refuses.
  if (text.size() % 4 != 0 || bytes.size() != text.size()) return std::nullopt;
  // At most two "=" count as padding: "QQ==" gives 2 and leaves "QQ" to check. A third one would
  // meet the alphabet test and fail.
  qsizetype padding = 0;
  while (padding < 2 && padding < bytes.size() && bytes.at(bytes.size() - 1 - padding) == '=') ++padding;
  for (qsizetype i = 0; i < bytes.size() - padding; ++i)
    if (!isBase64Alphabet(bytes.at(i)) || text.at(i).unicode() > 0x7F) return std::nullopt;
  auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return decoded.decoded;
}

}  // namespace

AesUtil::Result AesUtil::decrypt(const QString& base64) {
  const DeploymentSettings& settings = DeploymentSettings::current();
  if (settings.aesKey.isEmpty() || settings.aesIv.isEmpty())
    return Result::failure(QStringLiteral("no AES key in the deployment settings"));
  return decrypt(base64, settings.aesKey, settings.aesIv);
}

AesUtil::Result AesUtil::decrypt(const QString& base64, const QByteArray& key, const QByteArray& iv) {
  // OpenSSL gets bare pointers without lengths and reads 32 and 16 bytes from them, so shorter
  // arrays would be read past their end.
  if (key.size() != 32 || iv.size() != kBlock) return Result::failure(QStringLiteral("AES key or IV of the wrong size"));
  const auto cipher = decodeBase64(base64);
  if (!cipher) return Result::failure(QStringLiteral("the reply is not Base64"));
  // Padding always fills up the last block, so a valid ciphertext has at least one whole block.
  if (cipher->isEmpty() || cipher->size() % kBlock != 0)
    return Result::failure(QStringLiteral("ciphertext length %1 is not a multiple of 16").arg(cipher->size()));

  // The smart pointer frees the context on every early return below.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx) return Result::failure(QStringLiteral("no cipher context"));
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.constData());
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes) != 1)
    return Result::failure(QStringLiteral("cipher set-up failed"));

  // One block more than the input, the room OpenSSL asks for in the output of an update.
  QByteArray plain(cipher->size() + kBlock, Qt::Uninitialized);
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int written = 0;
  if (EVP_DecryptUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(cipher->constData()),
                        int(cipher->size())) != 1)
    return Result::failure(QStringLiteral("decryption failed"));
  int last = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), out + written, &last) != 1)
    return Result::failure(QStringLiteral("bad padding"));
  // The update holds back the last block until the final step has checked and removed its padding.
  // For 20 bytes of text in a 32-byte ciphertext, `written` is 16 and `last` is 4, so 20 bytes
  // remain.
  plain.truncate(written + last);
  // fromUtf8 turns every malformed sequence into U+FFFD.
  return Result::success(QString::fromUtf8(plain));
}
