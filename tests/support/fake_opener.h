// A fake desktop URL opener (xdg-open), first on the PATH while it lives: a
// real program that waits until the test says go, then exits with the code
// it was given (xdg-open answers 3 or 4 when no browser stands behind it).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class FakeOpener {
 public:
  explicit FakeOpener(int exitCode) : savedPath_(qgetenv("PATH")) {
    go_ = bin_.filePath(QStringLiteral("go"));
    QFile opener(bin_.filePath(QStringLiteral("xdg-open")));
    opener.open(QIODevice::WriteOnly);
    opener.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.02; done\nexit %2\n")
                     .arg(go_)
                     .arg(exitCode)
                     .toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin_.path().toUtf8() + ':' + savedPath_);
  }
  ~FakeOpener() { qputenv("PATH", savedPath_); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // Lets the opener exit.
  void go() {
    QFile file(go_);
    file.open(QIODevice::WriteOnly);
  }

 private:
  QTemporaryDir bin_;
  QString go_;
  QByteArray savedPath_;
};

}  // namespace testing_support
