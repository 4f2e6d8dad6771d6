// What the e-mail and the phone change share: the dialog frame (360 x 300,
// the title bar whose close icon announces the closing first), the code
// button with its countdown, and the masks of the display forms.
#pragma once

#include <QAbstractButton>
#include <functional>

#include "widgets/dialog_frame.h"

class BaseDialogTitleBar;
class QTimer;

namespace ContactMasks {

// The first character, "****", then the address from the last character
// before "@" to its end ("ab@x.io" → "a****b@x.io"; "a@x.io" → "a****a@x.io").
QString email(const QString& address);
// 11 digits or more: the first three, "****" and the last four; shorter: the
// first digit, "****" and the last digit.
QString phone(const QString& number);

}  // namespace ContactMasks

// The code button of the contact changes, outlined, 80 x 26. Its label is
// "获取验证码" and it is enabled while no code request is on its way and no
// countdown runs; a double press is one press. startCountdown() (after the
// server confirmed the sending) counts from 60: one second later "59S", down
// to "1S", then "获取验证码" and enabled again. The countdown stops with the
// button.
class ModifyCaptchaButton : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kSeconds = 60;

  explicit ModifyCaptchaButton(QWidget* parent = nullptr);

  int seconds() const { return seconds_; }
  QString captchaText() const { return text(); }
  // A code may be asked for: none is on its way and no countdown runs.
  bool maySend() const { return !sending_ && !timer_; }
  // A code request went out (true) or was answered (false).
  void setSending(bool sending);
  // Starts only when no countdown runs.
  void startCountdown();

  QSize sizeHint() const override { return {80, 26}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void tick();
  void setIdleLabel();

  void showEnabled();

  int seconds_ = kSeconds;
  bool sending_ = false;
  QTimer* timer_ = nullptr;
};

// The frame of a contact change: the title bar over `page`. The close icon
// runs `onCloseIcon` (which announces the closing) and then closes the
// dialog; the dialog is not closed by a click beside it.
class ContactChangeDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 300;

  ContactChangeDialog(const QString& objectName, const QString& title, QWidget* page, std::function<void()> onCloseIcon);

  QWidget* page() const { return page_; }
  QAbstractButton* closeButton() const;

  // Opens `dialog` on the overlay layer.
  static void open(ContactChangeDialog* dialog);

 private:
  BaseDialogTitleBar* titleBar_;
  QWidget* page_;
};
