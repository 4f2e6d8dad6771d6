/*
 * Builds a fixed-size dialog from one bank-card record: a head bar whose callback closes it, a
 * divider, then a loop that turns a table of label keys and record fields into read-only rows. The
 * record is moved into the dialog first and the rows are filled from it once, in the constructor;
 * nothing here redraws them later.
 */
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_organ_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_head_page.h"

namespace {

constexpr int kLabelWidth = 100;
constexpr int kRowGap = 14;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

}  // namespace

CardCheckOrganPage::CardCheckOrganPage(BankCardListModel card, QWidget* parent)
    : DialogFrame(QStringLiteral("cardCheckOrganDialog"), parent), card_(std::move(card)) {
  setFixedSize(kWidth, kHeight);
  auto* head = new MyAlertHeadPage(tr8("查看银行卡"), [this] { closeDialog(); }, this);
  head->setObjectName(QStringLiteral("cardCheckOrganHead"));
  column()->addWidget(head);
  column()->addWidget(DividerLine::horizontal(this));
  column()->addSpacing(kRowGap);
  // The pointers lead into card_, not into the parameter `card`, which was already moved from in
  // the initialiser list.
  const std::pair<const char*, const QString*> rows[] = {
      {"银行账户名", &card_.bankAccount}, {"银行账号", &card_.cardNoEdit},     {"银行名称", &card_.bankName},
      {"SWIFT代码", &card_.swiftCode},    {"汇款路径号码", &card_.pathCode}, {"银行地址", &card_.bankAddress}};
  for (const auto& [key, value] : rows) {
    auto* row = new FieldDisablePage(CardFormParts::inputText(), *value, CardFormParts::label(), tr8(key),
                                     {.isBorder = false, .textWidth = kLabelWidth}, this);
    CardFormParts::fitLabel(row->label(), 28);
    rows_.append(row);
    column()->addWidget(row);
    column()->addSpacing(kRowGap);
  }
  // The height is fixed, so the stretch takes what the rows leave over and keeps them together at
  // the top.
  column()->addStretch(1);
}
