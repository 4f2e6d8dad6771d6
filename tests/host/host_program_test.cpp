// The real hcwt_update program, run as a child process from a copy of its
// folder, with a probe library standing in for the application.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct HostRun {
  bool finished = false;
  int exitCode = -1;
  bool probeRan = false;
  QList<QByteArray> arguments;  // as the application received them, raw bytes
};

// A copy of the host's folder: <dir>/hcwt_update and, when a library is
// given, <dir>/data/app.so.
class HostFolder {
 public:
  explicit HostFolder(const char* library) {
    host_ = dir_.filePath("hcwt_update");
    QFile::copy(HCWT_HOST_EXE, host_);
    QFile(host_).setPermissions(QFile::permissions(HCWT_HOST_EXE));
    if (library) {
      QDir(dir_.path()).mkpath("data");
      QFile::copy(library, dir_.filePath("data/app.so"));
    }
  }

  HostRun run(const QStringList& arguments, const QByteArray& mode = {}) const {
    HostRun result;
    const QString out = dir_.filePath("probe.txt");
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HCWT_PROBE_OUT", out);
    if (!mode.isEmpty()) env.insert("HCWT_PROBE_MODE", mode);
    process.setProcessEnvironment(env);
    // Started from another folder: the host must find data/ beside itself.
    process.setWorkingDirectory(QDir::tempPath());
    process.start(host_, arguments);
    result.finished = process.waitForFinished(30000);
    result.exitCode = process.exitCode();
    QFile file(out);
    if (file.open(QIODevice::ReadOnly)) {
      result.probeRan = true;
      const QList<QByteArray> lines = file.readAll().split('\n');
      const int count = lines.value(0).mid(5).toInt();  // "args N"
      for (int i = 1; i <= count; ++i) result.arguments << QByteArray::fromHex(lines.value(i));
    }
    return result;
  }

 private:
  QTemporaryDir dir_;
  QString host_;
};

TEST(HostProgram, HandsTheArgumentsOverWithoutItsOwnPath) {
  const HostRun r = HostFolder(HCWT_PROBE_APP).run({"a", "b", "c"});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);  // the window closed
  EXPECT_EQ(r.arguments, (QList<QByteArray>{"a", "b", "c"}));
}

TEST(HostProgram, HandsAnEmptyListWithoutArguments) {
  const HostRun r = HostFolder(HCWT_PROBE_APP).run({});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.probeRan);
  EXPECT_TRUE(r.arguments.isEmpty());
}

TEST(HostProgram, HandsAChineseArgumentOverAsItsUtf8Bytes) {
  const HostRun r = HostFolder(HCWT_PROBE_APP).run({QString::fromUtf8("股票清单.txt"), ""});
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(r.arguments.size(), 2);
  EXPECT_EQ(r.arguments[0], QByteArray("\xe8\x82\xa1\xe7\xa5\xa8\xe6\xb8\x85\xe5\x8d\x95.txt"));
  EXPECT_EQ(r.arguments[1], QByteArray());
}

TEST(HostProgram, ExitsWithOneWhenTheApplicationCannotStart) {
  struct Case {
    const char* name;
    const char* library;
    QByteArray mode;
  } cases[] = {
      {"no data/app.so", nullptr, {}},
      {"library without the entry", HCWT_PROBE_NO_ENTRY, {}},
      {"application of another version", HCWT_PROBE_APP, "refuse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun r = HostFolder(c.library).run({"a"}, c.mode);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.probeRan);
  }
}

}  // namespace
