// The layout the password and contact forms share (the forgotten-password
// dialogs, the password changes): labelled rows under the title bar and a
// centred "确认修改" button below them.
#pragma once

#include <QSize>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace PasswordForm {

inline constexpr int kLabelWidth = 90;
inline constexpr QSize kFieldSize{230, 28};
// The code field beside its 80 px code button.
inline constexpr QSize kCodeFieldSize{140, 28};

// "确认修改", `size`, gold; a press runs `onPressed`.
QAbstractButton* confirmButton(QWidget* parent, std::function<void()> onPressed, QSize size = {100, 26});

// Adds `rows` to `column` with even gaps, then `button` centred.
void addRows(QVBoxLayout* column, std::initializer_list<QHBoxLayout*> rows, QAbstractButton* button);

}  // namespace PasswordForm
