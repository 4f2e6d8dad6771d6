// Collects what Qt's message handlers print while the object lives.
#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace testing_support {

class ConsoleCapture {
 public:
  ConsoleCapture() {
    lines().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
      lines() << text;
    });
  }
  ~ConsoleCapture() { qInstallMessageHandler(previous_); }
  QStringList take() { return std::exchange(lines(), {}); }

 private:
  static QStringList& lines() {
    static QStringList captured;
    return captured;
  }
  QtMessageHandler previous_ = nullptr;
};

}  // namespace testing_support
