/*
 * Runs the empty-field checks in order, then the comparison, and returns at the first failure, so
 * a call shows at most one toast.
 */
#include "widgets/password_checks.h"

#include "platform/text_controller.h"
#include "platform/translations.h"
#include "widgets/td_dialog_layer.h"

namespace PasswordChecks {

bool passed(std::initializer_list<Required> required, const platform::TextController& password,
            const platform::TextController& repeat) {
  for (const Required& check : required) {
    if (check.field.text().isEmpty()) {
      TdDialogLayer::toast(translate(QString::fromUtf8(check.emptyKey)));
      return false;
    }
  }
  // Two empty texts are equal, so only a Required entry can reject an empty password.
  if (password.text() != repeat.text()) {
    TdDialogLayer::toast(translate(QStringLiteral("两次输入的密码不一致")));
    return false;
  }
  return true;
}

}  // namespace PasswordChecks
