// The system's URL launcher with links that carry a secret: whether the
// desktop's opener is missing or starts and complains, the link reaches the
// opener and nothing of it reaches this process's output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

#include "platform/url_launcher.h"
#include "support/fake_opener.h"
#include "support/test_helpers.h"

namespace {

const QString kLink = QStringLiteral("http://h.example:1/FinanceAppAPI/trade/exportWeiTuo?token=SECRET-TOKEN&uid=7");

// Everything written to this process's standard output and error (Qt's
// messages included) while it lives; text() stops the capture.
class OutputCapture {
 public:
  OutputCapture() {
    file_.open();
    std::fflush(stdout);
    std::fflush(stderr);
    savedOut_ = dup(STDOUT_FILENO);
    savedErr_ = dup(STDERR_FILENO);
    dup2(file_.handle(), STDOUT_FILENO);
    dup2(file_.handle(), STDERR_FILENO);
  }
  ~OutputCapture() { restore(); }
  QByteArray text() {
    restore();
    QFile read(file_.fileName());
    read.open(QIODevice::ReadOnly);
    return read.readAll();
  }

 private:
  void restore() {
    if (savedOut_ < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut_, STDOUT_FILENO);
    dup2(savedErr_, STDERR_FILENO);
    close(savedOut_);
    close(savedErr_);
    savedOut_ = savedErr_ = -1;
  }
  QTemporaryFile file_;
  int savedOut_ = -1;
  int savedErr_ = -1;
};

TEST(UrlLauncher, WithoutAnOpenerItAnswersNoAndPrintsNothing) {
  QTemporaryDir empty;
  platform::UrlLauncher launcher({empty.path()});
  OutputCapture output;
  const bool opened = launcher.launch(QUrl(kLink));
  const QByteArray printed = output.text();
  EXPECT_FALSE(opened);
  EXPECT_FALSE(printed.contains("SECRET-TOKEN")) << printed.toStdString();
  EXPECT_FALSE(printed.contains("h.example")) << printed.toStdString();
}

TEST(UrlLauncher, TheOpenerGetsTheLinkAndItsComplaintsGoNowhere) {
  QTemporaryDir bin;
  const QString received = bin.filePath(QStringLiteral("received"));
  // An opener that, like xdg-open without a browser, repeats the link in its
  // complaints.
  QFile opener(bin.filePath(QStringLiteral("xdg-open")));
  ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
  opener.write(QStringLiteral("#!/bin/sh\necho \"no method available for opening '$1'\"\n"
                              "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                              "printf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\nexit 3\n")
                   .arg(received)
                   .toUtf8());
  opener.close();
  ASSERT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

  platform::UrlLauncher launcher({bin.path()});
  OutputCapture output;
  const bool opened = launcher.launch(QUrl(kLink));
  const bool arrived = testing_support::waitUntil([&] { return QFile::exists(received); }, 10000);
  testing_support::spin(200);  // the opener's complaints, had they anywhere to go
  const QByteArray printed = output.text();
  EXPECT_TRUE(opened);
  ASSERT_TRUE(arrived);
  QFile link(received);
  ASSERT_TRUE(link.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(link.readAll()), kLink);
  EXPECT_FALSE(printed.contains("SECRET-TOKEN")) << printed.toStdString();
}

using testing_support::FakeOpener;

TEST(UrlLauncher, TheOutcomeIsTheOpenersExitAndTheLoopNeverWaitsForIt) {
  for (const int code : {1, 4, 0}) {
    SCOPED_TRACE(code);
    FakeOpener opener(code);
    platform::UrlLauncher launcher;
    std::optional<bool> outcome;
    int answers = 0;
    launcher.launchWatched(QUrl(kLink), [&](bool opened) {
      outcome = opened;
      ++answers;
    });
    // The opener is still waiting: the call came back without its answer.
    EXPECT_FALSE(outcome.has_value());
    opener.go();
    ASSERT_TRUE(testing_support::waitUntil([&] { return outcome.has_value(); }, 20000));
    EXPECT_EQ(*outcome, code == 0);
    testing_support::spin(50);
    EXPECT_EQ(answers, 1);
  }
}

TEST(UrlLauncher, WithoutAnOpenerTheAnswerIsNoAtOnce) {
  QTemporaryDir empty;
  platform::UrlLauncher launcher({empty.path()});
  std::optional<bool> outcome;
  launcher.launchWatched(QUrl(kLink), [&](bool opened) { outcome = opened; });
  EXPECT_EQ(outcome, std::optional<bool>(false));
  outcome.reset();
  launcher.launchWatched(QUrl(), [&](bool opened) { outcome = opened; });
  EXPECT_EQ(outcome, std::optional<bool>(false));
}

// A launcher put in place by a test answers through its own launch().
TEST(UrlLauncher, ASubstituteAnswersWithItsOwnLaunch) {
  struct Refusing : platform::UrlLauncher {
    bool launch(const QUrl&) override { return false; }
  } refusing;
  std::optional<bool> outcome;
  refusing.launchWatched(QUrl(kLink), [&](bool opened) { outcome = opened; });
  EXPECT_EQ(outcome, std::optional<bool>(false));
}

// An opener still running when the launcher goes is not answered for.
TEST(UrlLauncher, AnAnswerDueAfterTheLauncherIsGoneIsDropped) {
  FakeOpener opener(1);
  bool called = false;
  {
    platform::UrlLauncher launcher;
    launcher.launchWatched(QUrl(kLink), [&](bool) { called = true; });
  }
  opener.go();
  testing_support::spin(200);
  EXPECT_FALSE(called);
}

}  // namespace
