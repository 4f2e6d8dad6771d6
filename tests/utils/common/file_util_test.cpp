/*
 * Tests the stock list cache, a single file in the application-support folder, through real files
 * under TempRoots. Texts go in through writeToFile() or as raw bytes, and come back through
 * getResultFromCache(), whose empty optional means there is no usable cache. The last test makes a
 * write fail by a process-wide file-size limit, which it has to undo itself.
 */
#include "utils/common/file_util.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "console_capture.h"
#include "support/test_helpers.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Bypasses writeToFile() to plant bytes that no QString would produce, and so has to create the
// folder itself.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

TEST(StockListCache, MissingUntilWrittenThenHoldsTheText) {
  testing_support::TempRoots roots;
  ASSERT_FALSE(QDir(roots.appSupport()).exists());
  EXPECT_FALSE(FileUtil::getResultFromCache().has_value());

  const QString reply = QStringLiteral(R"({"code":"0","msg":"","data":[{"name":"港岸测试"}]})");
  testing_support::ConsoleCapture console;
  ASSERT_TRUE(FileUtil::writeToFile(reply));
  EXPECT_EQ(console.take(), QStringList{QStringLiteral("写入成功")});
  EXPECT_EQ(FileUtil::cacheFilePath(), roots.appSupport() + QStringLiteral("/cache"));
  EXPECT_EQ(readAll(FileUtil::cacheFilePath()), reply.toUtf8());
  EXPECT_EQ(FileUtil::getResultFromCache(), reply);
}

TEST(StockListCache, EachWriteLeavesExactlyTheLastText) {
  testing_support::TempRoots roots;
  const QString shortText = QStringLiteral(R"({"a":1})");
  const QString longText = QStringLiteral(R"({"data":")") + QString(5000, QChar(0x6E2F)) + QStringLiteral(R"("})");
  // The sequences shrink, grow and pass through an empty text. U+6E2F takes 3 bytes in UTF-8, so
  // the long text is 15,011 bytes and the short one 7: a write that did not shorten the file would
  // leave a tail.
  const QString sequences[][3] = {
      {shortText, longText, shortText},
      {longText, shortText, longText},
      {longText, QString(), shortText},
  };
  for (const auto& sequence : sequences) {
    for (const QString& text : sequence) {
      ASSERT_TRUE(FileUtil::writeToFile(text));
      EXPECT_EQ(readAll(FileUtil::cacheFilePath()), text.toUtf8());
      // The empty text must come back as a present, empty value, not as a missing cache.
      EXPECT_EQ(FileUtil::getResultFromCache(), text);
    }
  }
  // Only the cache itself is left in the folder.
  EXPECT_EQ(QDir(roots.appSupport()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cache")});
}

TEST(StockListCache, BytesThatAreNotUtf8ReadAsMissing) {
  testing_support::TempRoots roots;
  const QByteArray full = QStringLiteral(R"({"name":"港岸"})").toUtf8();
  // The second character starts at byte 12, after 9 bytes of ASCII and 3 of the first character;
  // the cut at 13 keeps just its first byte.
  const int cut = full.indexOf(QStringLiteral("岸").toUtf8()) + 1;  // inside the 3-byte character
  // An empty file is valid UTF-8 and so readable. The byte 0xFF never occurs in UTF-8, and C0 AF
  // is a two-byte form of "/", which UTF-8 forbids.
  struct Case {
    const char* what;
    QByteArray bytes;
    bool readable;
  } cases[] = {
      {"whole", full, true},
      {"empty file", QByteArray(), true},
      {"cut inside the last character", full.left(cut), false},
      {"cut inside a character, more after it", full.left(cut) + QByteArray("\"}"), false},
      {"stray byte", QByteArray("{\"a\":\"\xff\"}"), false},
      {"overlong encoding", QByteArray("\xc0\xaf"), false},
  };
  for (const auto& c : cases) {
    writeBytes(FileUtil::cacheFilePath(), c.bytes);
    const auto result = FileUtil::getResultFromCache();
    EXPECT_EQ(result.has_value(), c.readable) << c.what;
    if (c.readable && result) {
      EXPECT_EQ(result->toUtf8(), c.bytes) << c.what;
    }
  }
}

// A write that fails half-way (the file-size limit stops it) must leave the
// old cache whole: the stock list then still starts from a valid reply.
TEST(StockListCache, AFailedWriteLeavesTheOldContent) {
  testing_support::TempRoots roots;
  const QString old = QStringLiteral(R"({"code":"0","data":[]})");
  ASSERT_TRUE(FileUtil::writeToFile(old));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process. Ignored, it lets the oversized write fail with an
  // error instead, so this must come before the limit is set.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 100,000-byte
  // text is far beyond 4096.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  testing_support::ConsoleCapture console;
  const bool written = FileUtil::writeToFile(QString(100000, QLatin1Char('x')));
  // Restored before any expectation runs, since the limit also holds for files the test framework
  // writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_FALSE(console.take().contains(QStringLiteral("写入成功")));
  EXPECT_EQ(FileUtil::getResultFromCache(), old);
  // A partly written temporary file left by the failed write would show up here.
  EXPECT_EQ(QDir(roots.appSupport()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cache")});
}

}  // namespace
