// The send-code button of the e-mail code dialogs: an outlined 80 x 25
// button showing `sendString` in blue. A press runs `onSend` only while
// `isCanSend`; the button never looks disabled, its label carries the
// countdown.
#pragma once

#include <QAbstractButton>
#include <functional>

class MyEmailSendCodePage : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  MyEmailSendCodePage(bool isCanSend, const QString& sendString, std::function<void()> onSend,
                      QWidget* parent = nullptr);

  // A rebuild with the countdown's new values.
  void setState(bool isCanSend, const QString& sendString);
  bool isCanSend() const { return isCanSend_; }

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool isCanSend_;
  std::function<void()> onSend_;
};
