/*
 * Fills a caller's dialog with the e-mail code form: header, address, code field with its send
 * button, and submit. It keeps no state of its own; input goes to the callbacks in Actions, and
 * the returned Parts let the caller update the widgets later.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/email_code_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_send_code_page.h"
#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/you_button_page.h"

namespace EmailCodeForm {

namespace {

constexpr int kLabelWidth = 58;
constexpr int kFieldWidth = 135;
constexpr int kRowHeight = 30;
constexpr int kSendGap = 6;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

}  // namespace

// The widgets are created with the dialog as parent, so Parts holds borrowed pointers that are
// valid only while the dialog lives. Actions is taken by value because each callback is moved into
// its widget, and none may be used here afterwards.
Parts build(QWidget* dialog, QVBoxLayout* column, platform::TextController* code, Actions actions) {
  Parts parts;
  dialog->setFixedSize(kWidth, kHeight);
  auto* head = new MyAlertHeadPage(tr8("邮箱验证"), std::move(actions.onClose), dialog);
  head->setObjectName(QStringLiteral("emailCodeHead"));
  column->addWidget(head);
  column->addWidget(DividerLine::horizontal(dialog));
  column->addSpacing(14);

  // The e-mail row as wide as the code row beside its button.
  const int fieldWidth = kFieldWidth + kSendGap + MyEmailSendCodePage::kWidth;
  // The address starts empty; the caller can fill it through Parts. The width is 135 + 6 plus the
  // send button's, so the right edges of both rows line up.
  parts.email = new FieldDisablePage(
      CardFormParts::inputText(), QString(), CardFormParts::label(), tr8("邮箱"),
      {.borderColor = TdColorConfig().HASH_COLOR_323436_DCDCDC, .fieldWidth = fieldWidth, .textWidth = kLabelWidth},
      dialog);
  parts.email->setObjectName(QStringLiteral("emailCodeEmail"));
  column->addWidget(parts.email);
  column->addSpacing(12);

  MyAlertFieldPage::Options options;
  options.fieldHeight = kRowHeight;
  options.fieldWidth = kFieldWidth;
  options.textWidth = kLabelWidth;
  options.textColor = CardFormParts::label();
  options.maxTextCount = 20;
  options.onValueChanged = std::move(actions.onCodeChanged);
  parts.code = new MyAlertFieldPage(CardFormParts::outline(), code, CardFormParts::inputText(), CardFormParts::hint(),
                                    tr8("请输入验证码"), tr8("验证码"), options, dialog);
  parts.code->setObjectName(QStringLiteral("emailCodeField"));
  // These starting values match a fresh EmailCodeCountdown, which may send and shows the same
  // label.
  parts.send = new MyEmailSendCodePage(true, tr8("获取验证码"), std::move(actions.onSend), dialog);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(parts.code, 0, Qt::AlignVCenter);
  row->addSpacing(kSendGap);
  row->addWidget(parts.send, 0, Qt::AlignVCenter);
  // Takes the spare width, so the field and button stay together at the left.
  row->addStretch(1);
  // The field takes only its own width; the button sits right after it.
  parts.code->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The row was made without a parent; adding it here passes its ownership to the column.
  column->addLayout(row);
  column->addStretch(1);

  parts.submit = new YouButtonPage(CardFormParts::submitButton(std::move(actions.onSubmit)), dialog);
  parts.submit->setObjectName(QStringLiteral("emailCodeSubmit"));
  parts.submit->setTitle(tr8("提交"));
  column->addWidget(parts.submit, 0, Qt::AlignHCenter);
  column->addSpacing(16);
  return parts;
}

}  // namespace EmailCodeForm
