#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

#include "prefs_test_support.h"

namespace {

using prefs_testing::fileBytes;
using prefs_testing::PrefsTest;
using prefs_testing::uniqueToken;

// Every file under `root` whose bytes contain `needle`.
QStringList filesContaining(const QString& root, const QString& needle) {
  QStringList hits;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (fileBytes(path).contains(needle.toUtf8())) hits << path;
  }
  return hits;
}

struct ProbeRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs the probe program, which sets the token in its own process.
ProbeRun runProbe(const QString& appSupport, const QString& service, const QString& token,
                  const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(HCWT_SECRET_STORE_PROBE), {appSupport, service, token});
  ProbeRun run;
  if (!process.waitForFinished(90000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Skips the calling test unless a secret service keeps what is written.
#define SKIP_WITHOUT_SECRET_SERVICE()                                                                  \
  do {                                                                                                 \
    if (!prefs_testing::sessionBusConfigured())                                                        \
      GTEST_SKIP() << "no secret service: DBUS_SESSION_BUS_ADDRESS is not set (run under "             \
                      "dbus-run-session with an unlocked gnome-keyring-daemon)";                       \
  } while (0)

// --- Without a secret service -------------------------------------------------

TEST_F(PrefsTest, WithoutASecretServiceTheTokenLivesInMemoryOnly) {
  const QString token = uniqueToken();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A session bus that does not exist, and no display to start one from.
  env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
             QStringLiteral("unix:path=") + roots_.root() + QStringLiteral("/no-such-bus"));
  env.remove(QStringLiteral("DISPLAY"));
  // Something else goes into the file, so there is a file to look into.
  SharedPrefs::set(PrefKeys::language, 1);
  reopen();

  const ProbeRun run = runProbe(roots_.appSupport(), service_, token, env);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("immediate=same"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("memoryOnly=1"))) << run.out.toStdString();
  // One clear warning, without the value.
  EXPECT_EQ(run.err.count(QStringLiteral("kept in memory only")), 1) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(token));
  EXPECT_FALSE(run.out.contains(token));
  // Written nowhere: not in the preferences, not in any file of the run.
  EXPECT_TRUE(QFile::exists(SharedPrefs::filePath()));
  EXPECT_TRUE(filesContaining(roots_.root(), token).isEmpty()) << filesContaining(roots_.root(), token).join(' ').toStdString();
  // The next run does not find it.
  reopen();
  EXPECT_EQ(SharedPrefs::get(PrefKeys::language), QVariant(1));
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::token).has_value());
}

// --- Any environment: the in-memory view and the load -------------------------

TEST_F(PrefsTest, TheTokenIsReadableAtOnceAndNeverEntersTheFile) {
  const QString token = uniqueToken();
  SharedPrefs::set(PrefKeys::token, token);
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(token));
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::token, QStringLiteral("d")), token);
  SharedPrefs::set(PrefKeys::token, 12);  // not a text: stores nothing
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(token));
  SharedPrefs::set(PrefKeys::userId, 12);
  ASSERT_TRUE(waitLoaded());
  // The load does not replace a value set in this run.
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(token));
  ASSERT_TRUE(waitWritten());
  reopen();
  EXPECT_TRUE(fileBytes(SharedPrefs::filePath()).contains("userId"));
  EXPECT_TRUE(filesContaining(roots_.root(), token).isEmpty());
}

TEST_F(PrefsTest, ATokenLeftInTheFileIsNeitherReadNorKept) {
  QDir().mkpath(roots_.appSupport());
  QFile file(SharedPrefs::filePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      "[General]\ntoken=old-clear-token-1\n"
      "[text]\ntoken=old-clear-token-2\nloginEmail=someone@example.com\n"
      "[integer]\nlanguage=1\n");
  file.close();
  reopen();
  ASSERT_TRUE(waitLoaded());
  EXPECT_FALSE(SharedPrefs::get(PrefKeys::token).has_value());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token, QString()), QVariant(QString()));
  reopen();
  const QByteArray onDisk = fileBytes(SharedPrefs::filePath());
  EXPECT_FALSE(onDisk.contains("old-clear-token")) << onDisk.toStdString();
  EXPECT_EQ(SharedPrefs::get(PrefKeys::loginEmail), QVariant(QStringLiteral("someone@example.com")));
  EXPECT_EQ(SharedPrefs::get(PrefKeys::language), QVariant(1));
}

TEST(SecretStoreLoad, CallbacksRunOnceLoadedAndOnlyWhileTheirContextLives) {
  SecretStore store(prefs_testing::uniqueService(), QStringLiteral("token"));
  int early = 0, gone = 0, late = 0;
  QObject earlyContext;
  auto goneContext = std::make_unique<QObject>();
  store.whenLoaded(&earlyContext, [&] { ++early; });
  store.whenLoaded(goneContext.get(), [&] { ++gone; });
  EXPECT_FALSE(store.isLoaded());
  store.load();
  store.load();  // a second call starts nothing
  goneContext.reset();
  ASSERT_TRUE(testing_support::waitUntil([&] { return store.isLoaded(); }, 20000));
  EXPECT_EQ(early, 1);
  EXPECT_EQ(gone, 0);
  // Already loaded: the callback still comes in a later turn of the loop.
  store.whenLoaded(&earlyContext, [&] { ++late; });
  EXPECT_EQ(late, 0);
  ASSERT_TRUE(testing_support::waitUntil([&] { return late == 1; }));
  testing_support::spin(50);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
  EXPECT_FALSE(store.value().has_value());
}

// --- With a secret service -----------------------------------------------------

TEST_F(PrefsTest, WithASecretServiceTheTokenReachesTheNextProcess) {
  SKIP_WITHOUT_SECRET_SERVICE();
  const QString token = uniqueToken();
  const ProbeRun run = runProbe(roots_.appSupport(), service_, token, QProcessEnvironment::systemEnvironment());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_TRUE(run.out.contains(QStringLiteral("immediate=same"))) << run.out.toStdString();
  if (run.out.contains(QStringLiteral("memoryOnly=1")))
    GTEST_SKIP() << "the secret service did not keep the value: " << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(token));
  EXPECT_TRUE(filesContaining(roots_.root(), token).isEmpty());

  // This process starts afresh and finds the token once loaded.
  reopen();
  ASSERT_TRUE(waitLoaded());
  EXPECT_FALSE(SharedPrefs::secretStore().isMemoryOnly());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(token));
}

TEST_F(PrefsTest, WithASecretServiceTheLastValueSetIsTheOneKept) {
  SKIP_WITHOUT_SECRET_SERVICE();
  const QString first = uniqueToken(), second = uniqueToken(), third = uniqueToken();
  // Several values in a row, before the load has even finished.
  SharedPrefs::set(PrefKeys::token, first);
  SharedPrefs::set(PrefKeys::token, second);
  ASSERT_TRUE(waitLoaded());
  ASSERT_TRUE(waitWritten());
  if (SharedPrefs::secretStore().isMemoryOnly()) GTEST_SKIP() << "the secret service did not keep the value";
  reopen();
  ASSERT_TRUE(waitLoaded());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(second));

  // A value set while the stored one is still being read wins over it.
  reopen();
  SharedPrefs::set(PrefKeys::token, third);
  ASSERT_TRUE(waitLoaded());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(third));
  ASSERT_TRUE(waitWritten());

  // An empty token is a value like any other.
  SharedPrefs::set(PrefKeys::token, QString());
  ASSERT_TRUE(waitWritten());
  reopen();
  ASSERT_TRUE(waitLoaded());
  EXPECT_EQ(SharedPrefs::get(PrefKeys::token), QVariant(QString()));
  EXPECT_TRUE(filesContaining(roots_.root(), second).isEmpty());
  EXPECT_TRUE(filesContaining(roots_.root(), third).isEmpty());
}

}  // namespace
