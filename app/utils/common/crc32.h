// CRC-32 as zlib, ISO-HDLC and IEEE 802.3 define it (reflected polynomial
// 0xEDB88320, initial value and final inversion 0xFFFFFFFF). It fills the
// body check of every trade frame.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class CRC32 {
 public:
  // CRC-32 of a list of byte values. Values from -128 to -1 count as their
  // low eight bits (two's complement). A value outside -128..255 makes the
  // whole call fail: no value is returned and `error` (when given) receives
  // "Invalid value in input: " followed by the value. An empty list gives 0.
  static std::optional<quint32> compute(const QList<int>& values, QString* error = nullptr);

  // CRC-32 of raw bytes; never fails. An empty array gives 0.
  static quint32 ofBytes(QByteArrayView bytes);
};
