// The send-code button's state in both e-mail code dialogs: ready
// (countdownTime 60, isCanSend, "获取验证码") until a code was sent, then
// counting down once a second from 59S to 0S, then ready again. The owner
// asks for a code only while ready and no request is on its way; start()
// after a successful request begins the countdown unless one runs already;
// requestCode() does all of it.
// The countdown ends with its owner.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QTimer;

class EmailCodeCountdown : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;

  // `changed` runs after every change of what the button shows; a second
  // lasts `secondMs` (tests shorten it).
  explicit EmailCodeCountdown(std::function<void()> changed, QObject* parent = nullptr, int secondMs = 1000);

  int countdownTime() const { return countdownTime_; }
  bool isCanSend() const { return isCanSend_; }
  // The label: "获取验证码" translated, or the seconds left followed by "S".
  QString sendString() const;
  bool timerRunning() const { return timer_ != nullptr; }

  // A code request may go out: no countdown runs (not even in its first
  // second, which still shows "获取验证码") and none is on its way.
  bool maySend() const { return !timer_ && !sending_; }
  void setSending(bool sending) { sending_ = sending; }
  void start();
  // Asks the server to mail a card code to `email` when a request may go
  // out: under the loading indicator, the countdown starting on success and
  // the reply's message shown on failure. Both code dialogs send this way.
  void requestCode(const QString& email);

 private:
  void tick();

  std::function<void()> changed_;
  int countdownTime_ = kSeconds;
  bool isCanSend_ = true;
  bool sending_ = false;
  int secondMs_;
  QTimer* timer_ = nullptr;
};
