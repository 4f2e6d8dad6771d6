#include "utils/common/crc32.h"

#include <zlib.h>

std::optional<quint32> CRC32::compute(const QList<int>& values, QString* error) {
  QByteArray bytes;
  bytes.reserve(values.size());
  for (int v : values) {
    if (v < -128 || v > 255) {
      if (error) *error = QStringLiteral("Invalid value in input: %1").arg(v);
      return std::nullopt;
    }
    bytes.append(static_cast<char>(static_cast<quint8>(v & 0xFF)));
  }
  return ofBytes(bytes);
}

quint32 CRC32::ofBytes(QByteArrayView bytes) {
  // crc32_z takes a size_t length, so no array is too long for one call.
  const uLong crc = crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<z_size_t>(bytes.size()));
  return static_cast<quint32>(crc);
}
