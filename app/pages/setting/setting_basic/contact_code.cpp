/*
 * Sends one code request per permitted press and lets its reply drive the button, from sending to
 * countdown or back to idle.
 */
#include "pages/setting/setting_basic/contact_code.h"

#include <QPointer>

#include "pages/setting/setting_basic/contact_change.h"
#include "platform/translations.h"
#include "services/api/common_api.h"
#include "widgets/td_dialog_layer.h"

namespace ContactCode {

void request(QObject* context, ModifyCaptchaButton* button, const QString& address) {
  if (!button || !button->maySend()) return;
  // The button may be destroyed before the reply arrives, so the callbacks hold a guarded pointer
  // and test it before touching the button.
  QPointer<ModifyCaptchaButton> shown(button);
  shown->setSending(true);
  CommonApi::sendEmailCaptcha(
      context, address,
      [shown](const BaseResponse&) {
        if (!shown) return;
        shown->setSending(false);
        TdDialogLayer::toast(translate(QStringLiteral("验证码已发送至您的邮箱")));
        shown->startCountdown();
      },
      [shown](const BaseResponse& reply) {
        if (shown) shown->setSending(false);
        TdDialogLayer::toast(reply.msg);
      });
}

}  // namespace ContactCode
