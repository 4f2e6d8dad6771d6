// The form both e-mail code dialogs build (a card save and a card removal),
// 350 x 190: the head bar "邮箱验证", the read-only "邮箱" row (label column
// 58), the "验证码" row (field 135 wide, plain text of at most 20
// characters, hint "请输入验证码") with the send-code button 6 to its right,
// and the amber "提交" centred at the foot.
#pragma once

#include <QString>
#include <functional>

class FieldDisablePage;
class MyAlertFieldPage;
class MyEmailSendCodePage;
class QVBoxLayout;
class QWidget;
class YouButtonPage;

namespace platform {
class TextController;
}

namespace EmailCodeForm {

inline constexpr int kWidth = 350;
inline constexpr int kHeight = 190;

struct Actions {
  std::function<void()> onClose;
  std::function<void(const QString&)> onCodeChanged;
  std::function<void()> onSend;
  std::function<void()> onSubmit;
};

struct Parts {
  FieldDisablePage* email = nullptr;
  MyAlertFieldPage* code = nullptr;
  MyEmailSendCodePage* send = nullptr;
  YouButtonPage* submit = nullptr;
};

// Builds the form into `dialog`'s `column`; the dialog is given its size.
Parts build(QWidget* dialog, QVBoxLayout* column, platform::TextController* code, Actions actions);

}  // namespace EmailCodeForm
