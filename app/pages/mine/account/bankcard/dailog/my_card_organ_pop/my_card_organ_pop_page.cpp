/*
 * Builds the form for adding or changing an institutional account. A table describes the six
 * fields, and one loop turns each entry into an input bound to the matching text controller in the
 * logic's state, so the logic reads typed text without the page copying it. The submit button and
 * the close callback both go through logic_, checking first that it still exists. The logic must
 * be registered before the fields, as they take addresses inside its state.
 */
#include "pages/mine/account/bankcard/dailog/my_card_organ_pop/my_card_organ_pop_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"

namespace {

constexpr int kLabelWidth = 100;
constexpr int kRowGap = 14;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// One line of the form table. `controller` is a pointer to a member of the state, so the table
// names a field without needing a state object; the loop joins it with the live state.
struct FieldSpec {
  const char* name;
  const char* label;
  const char* hint;
  platform::TextController MyCardOrganPopState::*controller;
  int maxLength;
  QString allowPattern;
};

}  // namespace

MyCardOrganPopPage::MyCardOrganPopPage(const BankCardDialogInput& input, QWidget* parent)
    : DialogFrame(QStringLiteral("myCardOrganPopDialog"), parent),
      logic_(&platform::Get::put<MyCardOrganPopLogic>(input)) {
  setFixedWidth(CardFormParts::byLanguage(360, 385));
  MyCardOrganPopState& s = logic_->state();
  // The title follows cardId, not input.isModify: the logic sets the id only when changing and a
  // card was given, so a change request without a card shows the add title.
  head_ = new MyAlertHeadPage(tr8(s.cardId ? "修改银行卡" : "添加银行卡"), [this] {
    if (logic_) logic_->closeDialog(this);
  }, this);
  head_->setObjectName(QStringLiteral("cardOrganHead"));
  column()->addWidget(head_);
  column()->addWidget(DividerLine::horizontal(this));
  column()->addSpacing(kRowGap);

  // Form order, the same as the order in which submit() checks for blanks. Only the account number
  // has an allowPattern; the others pass an empty one.
  const FieldSpec specs[] = {
      {"organBankUser", "银行账户名", "请输入银行账户名", &MyCardOrganPopState::bankAccountVC,
       CardFormParts::kNameLength, {}},
      {"organBankAccount", "银行账号", "请输入银行账号", &MyCardOrganPopState::bankNumberVC,
       CardFormParts::kAccountNumberLength, CardFormParts::kAccountNumberChars},
      {"organBankName", "银行名称", "请输入银行名称", &MyCardOrganPopState::bankNameVC, CardFormParts::kNameLength,
       {}},
      {"organSwiftCode", "SWIFT代码", "请输入SWIFT代码", &MyCardOrganPopState::swiftCodeVC, 20, {}},
      {"organPathCode", "汇款路径号码", "请输入汇款路径号码", &MyCardOrganPopState::routeVC, 20, {}},
      {"organBankAddress", "银行地址", "请输入银行地址", &MyCardOrganPopState::bankAddressVC,
       CardFormParts::kAddressLength, {}},
  };
  for (const FieldSpec& spec : specs) {
    MyAlertFieldPage::Options options;
    options.textWidth = kLabelWidth;
    options.fieldWidth = CardFormParts::byLanguage(220, 245);
    options.textColor = CardFormParts::label();
    options.maxTextCount = spec.maxLength;
    options.allowPattern = spec.allowPattern;
    // The field receives the address of the text controller inside the logic's state, not a copy
    // of its text.
    auto* field = new MyAlertFieldPage(CardFormParts::outline(), &(s.*spec.controller), CardFormParts::inputText(),
                                       CardFormParts::hint(), tr8(spec.hint), tr8(spec.label), options, this);
    field->setObjectName(QString::fromLatin1(spec.name));
    CardFormParts::fitLabel(field->label(), 28);
    fields_.append(field);
    column()->addWidget(field);
    column()->addSpacing(kRowGap);
  }
  // The loop left 14 after the last field, so adding 30 - 14 = 16 puts the button 30 below it.
  column()->addSpacing(30 - kRowGap);
  submit_ = new YouButtonPage(CardFormParts::submitButton([this] {
    if (logic_) logic_->submit(this);
  }), this);
  submit_->setObjectName(QStringLiteral("cardOrganSubmit"));
  submit_->setTitle(tr8("提交"));
  column()->addWidget(submit_, 0, Qt::AlignHCenter);
  column()->addSpacing(20);
}

MyCardOrganPopPage::~MyCardOrganPopPage() {
  // Reached with a live logic_ when the dialog goes away without closeDialog(), for example when
  // its parent deletes it; the registry entry must not outlive the form.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}
