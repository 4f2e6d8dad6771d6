// Decryption of the services configuration: Base64 (standard alphabet, with
// padding) of AES-256-CBC with PKCS7 padding, under the deployment's key and
// IV (see DeploymentSettings).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class AesUtil {
 public:
  // The decrypted text, or why there is none.
  class Result {
   public:
    static Result success(QString text) { return Result(std::move(text), {}); }
    static Result failure(QString why) { return Result(std::nullopt, std::move(why)); }

    bool ok() const { return text_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const QString& value() const { return *text_; }
    // Only when !ok(); never holds the key, the IV or the plain text.
    const QString& error() const { return error_; }

   private:
    Result(std::optional<QString> text, QString error) : text_(std::move(text)), error_(std::move(error)) {}
    std::optional<QString> text_;
    QString error_;
  };

  // Decrypts with the deployment's key and IV. Fails on text that is not
  // Base64, a ciphertext whose length is not a positive multiple of 16, bad
  // padding, and when the deployment gives no key. Bytes that are not UTF-8
  // become U+FFFD.
  static Result decrypt(const QString& base64);
  // The same with the given 32-byte key and 16-byte IV.
  static Result decrypt(const QString& base64, const QByteArray& key, const QByteArray& iv);
};
