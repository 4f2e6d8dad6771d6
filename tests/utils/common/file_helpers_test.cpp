/*
 * Tests the start-up log through real files in a temporary documents folder. Each test makes its
 * own TempRoots first, because the log path follows the folders it installs. The tests cover
 * deletion at start, appending, creation of the folder, console output and a failed append.
 */
#include "utils/common/file_helpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "console_capture.h"
#include "support/test_helpers.h"

namespace {

// A file that cannot be opened reads as empty, so this alone does not tell a missing file from an
// empty one.
QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

TEST(StartUpLog, TwoStartsLeaveOnlyTheSecondRunsLines) {
  testing_support::TempRoots roots;
  // First start.
  FileHelpers::deleteFile();
  ASSERT_TRUE(FileHelpers::writeFile(QStringLiteral("获取服务器配置：解析失败")));
  ASSERT_TRUE(FileHelpers::writeFile(QStringLiteral("登录失败")));
  // Second start.
  FileHelpers::deleteFile();
  // Shows that the deletion removes the file itself; an emptied file would pass the content check
  // below.
  EXPECT_FALSE(QFile::exists(FileHelpers::logFilePath()));
  ASSERT_TRUE(FileHelpers::writeFile(QStringLiteral("获取服务器配置：开始解析 https://config.example:8443/")));
  ASSERT_TRUE(FileHelpers::writeFile(QStringLiteral("获取服务器配置失败：")));
  ASSERT_TRUE(FileHelpers::writeFile(QStringLiteral("股票列表成功")));

  EXPECT_EQ(FileHelpers::logFilePath(), roots.documents() + QStringLiteral("/harbor_crest_log.txt"));
  EXPECT_EQ(readAll(FileHelpers::logFilePath()),
            QStringLiteral("获取服务器配置：开始解析 https://config.example:8443/\n"
                           "获取服务器配置失败：\n"
                           "股票列表成功\n")
                .toUtf8());
}

TEST(StartUpLog, TheFirstLineCreatesTheFolderAndTheFile) {
  testing_support::TempRoots roots;
  // TempRoots only names the documents folder inside its temporary one, so the first write has to
  // create it.
  ASSERT_FALSE(QDir(roots.documents()).exists());
  FileHelpers::deleteFile();  // nothing to delete, nothing created
  EXPECT_FALSE(QDir(roots.documents()).exists());
  ASSERT_TRUE(FileHelpers::writeFile(QStringLiteral("交易账号登录成功")));
  EXPECT_EQ(readAll(roots.documents() + QStringLiteral("/harbor_crest_log.txt")),
            QStringLiteral("交易账号登录成功\n").toUtf8());
}

TEST(StartUpLog, ConsoleShowsThePathAndTheDeletion) {
  testing_support::TempRoots roots;
  const QString pathLine = QStringLiteral("文件路径") + FileHelpers::logFilePath();
  testing_support::ConsoleCapture console;

  FileHelpers::deleteFile();
  // take() also empties the capture, so each check sees just the lines printed since the one
  // before.
  EXPECT_EQ(console.take(), QStringList{pathLine});
  FileHelpers::writeFile(QStringLiteral("登录成功"));
  EXPECT_EQ(console.take(), QStringList{pathLine});
  FileHelpers::deleteFile();
  // The write above created the file, so this deletion prints a second line that the first one,
  // with no file there, did not.
  EXPECT_EQ(console.take(), (QStringList{pathLine, QStringLiteral("文件存在,删除文件")}));
}

TEST(StartUpLog, AFailedAppendIsReportedNotHidden) {
  testing_support::TempRoots roots;
  // The documents "folder" is a file: nothing can be created inside it.
  QDir().mkpath(roots.root());
  // An ordinary file now occupies the folder's path, which makes both creating the folder and
  // opening the log in it fail.
  QFile blocker(roots.documents());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  testing_support::ConsoleCapture console;
  EXPECT_FALSE(FileHelpers::writeFile(QStringLiteral("登录成功")));
  EXPECT_TRUE(console.take().filter(QStringLiteral("Start-up log: cannot open")).size() == 1);
}

}  // namespace
