/*
 * Checks the CRC-32 code against the standard check value, its own input rules, and two
 * independent implementations, zlib and the gzip program, which must be installed.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <zlib.h>

#include "utils/common/crc32.h"

TEST(CRC32, CheckValueAndEmptyInput) {
  EXPECT_EQ(CRC32::ofBytes("123456789"), 0xCBF43926u);
  QList<int> digits;
  for (char c : QByteArray("123456789")) digits.append(c);
  EXPECT_EQ(CRC32::compute(digits), 0xCBF43926u);
  EXPECT_EQ(CRC32::compute({}), 0u);
  EXPECT_EQ(CRC32::ofBytes({}), 0u);
}

// Signed and unsigned spellings of a byte must agree: -1 and 255 are both 0xFF, -128 and 128 both
// 0x80.
TEST(CRC32, NegativeValuesCountAsTheirLowByte) {
  EXPECT_EQ(CRC32::compute({-1, -128, 0, 127}), CRC32::compute({255, 128, 0, 127}));
}

TEST(CRC32, ValueOutsideAByteFailsWithItsText) {
  for (int bad : {256, -129, 100000}) {
    QString error;
    EXPECT_FALSE(CRC32::compute({1, 2, bad, 3}, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid value in input: %1").arg(bad));
  }
  // Both ends of the accepted range, -128 to 255; the loop above tries 256 and -129, one step
  // outside.
  EXPECT_TRUE(CRC32::compute({-128, 255}));
}

TEST(CRC32, AgreesWithZlibAndWithGzipsTrailer) {
  QByteArray data(4099, Qt::Uninitialized);
  // The fixed seed gives the same bytes in each run.
  QRandomGenerator rng(42);
  for (char& c : data) c = char(rng.bounded(256));
  EXPECT_EQ(CRC32::ofBytes(data),
            quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))));

  // gzip stores the CRC-32 of what it compressed, little-endian, 8 bytes from the end.
  QProcess gzip;
  gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
  ASSERT_TRUE(gzip.waitForStarted());
  gzip.write(data);
  // gzip finishes only at the end of its input; without this the wait below would time out.
  gzip.closeWriteChannel();
  ASSERT_TRUE(gzip.waitForFinished());
  const QByteArray out = gzip.readAllStandardOutput();
  ASSERT_GE(out.size(), 8);
  EXPECT_EQ(CRC32::ofBytes(data), qFromLittleEndian<quint32>(out.constData() + out.size() - 8));
}
