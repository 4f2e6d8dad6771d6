// Helpers shared by the preference tests: a fresh store per test with its
// own folder and its own secret-service entry, cleaned up afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <qt6keychain/keychain.h>

#include "support/test_helpers.h"
#include "utils/shared_prefs/secret_store.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace prefs_testing {

// A service name no other test process uses, so parallel tests never share
// an entry in the secret service.
inline QString uniqueService() {
  static int counter = 0;
  return QStringLiteral("hcwt-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

// A token-like value no file or log could hold by chance.
inline QString uniqueToken() {
  return QStringLiteral("tok-%1-%2")
      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
      .arg(QCoreApplication::applicationPid());
}

inline bool sessionBusConfigured() { return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"); }

// Removes the entry from the secret service, when one is reachable.
inline void deleteSecret(const QString& service, const QString& key) {
  if (!sessionBusConfigured()) return;
  bool done = false;
  auto* job = new QKeychain::DeletePasswordJob(service);
  job->setAutoDelete(true);
  job->setKey(key);
  QObject::connect(job, &QKeychain::Job::finished, [&done](QKeychain::Job*) { done = true; });
  job->start();
  testing_support::waitUntil([&] { return done; }, 20000);
}

inline QByteArray fileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Each test gets empty folders and its own secret entry, and finds the
// preferences closed again afterwards.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { SharedPrefs::reopenForTests(service_); }
  void TearDown() override {
    if (SharedPrefs::secretStore().isLoaded()) {
      testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000);
    }
    SharedPrefs::reopenForTests(service_);
    deleteSecret(service_, PrefKeys::token);
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
  }

  // Writes the file out and reopens it, as the next run would.
  void reopen() { SharedPrefs::reopenForTests(service_); }

  // Runs the loop until the stored token has been read.
  bool waitLoaded() {
    bool loaded = false;
    QObject context;
    SharedPrefs::whenLoaded(&context, [&] { loaded = true; });
    return testing_support::waitUntil([&] { return loaded; }, 20000);
  }

  bool waitWritten() {
    return testing_support::waitUntil([] { return !SharedPrefs::secretStore().isWriting(); }, 20000);
  }

  testing_support::TempRoots roots_;
  QString service_ = uniqueService();
};

}  // namespace prefs_testing
