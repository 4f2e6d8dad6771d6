// The form both e-mail code dialogs build (a card save and a card removal),
// 350 x 190: the head bar "邮箱验证", the read-only "邮箱" row (label column
// 58), the "验证码" row (field 135 wide, plain text of at most 20
// characters, hint "请输入验证码") with the send-code button 6 to its right,
// and the amber "提交" centred at the foot.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "widgets/you_button_page.h"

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

// The form built as build() does and run by its code logic: closing,
// typing, sending and the submit button's state are the logic's; `onSubmit`
// runs on "提交" and `redrawForm` whenever the logic's form changes.
template <class Logic>
Parts buildFor(QWidget* dialog, QVBoxLayout* column, QPointer<Logic> logic, std::function<void()> onSubmit,
               std::function<void()> redrawForm) {
  Actions actions;
  actions.onClose = [dialog, logic] {
    if (logic) logic->deleteLogic(dialog);
  };
  actions.onCodeChanged = [logic](const QString& text) {
    if (logic) logic->changeSendCode(text);
  };
  actions.onSend = [logic] {
    if (logic) logic->sendEmailCode();
  };
  actions.onSubmit = std::move(onSubmit);
  Parts parts = build(dialog, column, &logic->state().codeController, std::move(actions));
  logic->watch(dialog, {Logic::kForm}, std::move(redrawForm));
  logic->watch(dialog, {Logic::kSubmit}, [logic, submit = parts.submit] {
    using Submit = decltype(logic->state().submit);
    if (logic) submit->setEnabled(logic->state().submit == Submit::Idle);
  });
  return parts;
}

}  // namespace EmailCodeForm
