/*
 * Lays out the read-only view of one card and keeps two of its rows up to date. The constructor
 * registers the controller, reads its state straight into the rows and chooses between the area
 * rows and a free-text block by isOtherBank. Province and city can arrive later, so it also
 * watches kView, and redraw() writes those two names into the rows it finds by key. Either the
 * head bar's close callback or the destructor takes the controller out of the registry.
 */
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kRowGap = 14;
constexpr int kDetailsLabel = 86;
constexpr int kDetailsWidth = 220;
constexpr int kDetailsHeight = 150;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

}  // namespace

// The controller is registered in the initialiser list because the body reads its state for every
// row it builds.
CardCheckPopPage::CardCheckPopPage(const BankCardDialogInput& input, QWidget* parent)
    : DialogFrame(QStringLiteral("cardCheckPopDialog"), parent), logic_(&platform::Get::put<CardCheckPopLogic>(input)) {
  setFixedWidth(kWidth);
  const CardCheckPopState& s = logic_->state();
  auto* head = new MyAlertHeadPage(tr8("查看银行卡"), [this] {
    // logic_ is a QPointer and turns null once the controller is destroyed, so a late click does
    // nothing.
    if (logic_) logic_->closeDialog(this);
  }, this);
  head->setObjectName(QStringLiteral("cardCheckHead"));
  column()->addWidget(head);
  column()->addWidget(DividerLine::horizontal(this));
  column()->addSpacing(kRowGap);

  const auto addRow = [this](const char* key, const QString& value, int fieldHeight) {
    auto* row = new FieldDisablePage(CardFormParts::inputText(), value, CardFormParts::label(), tr8(key),
                                     {.fieldHeight = fieldHeight, .isBorder = false,
                                      .textWidth = CardFormParts::byLanguage(80, 110)},
                                     this);
    CardFormParts::fitLabel(row->label(), fieldHeight);
    // The untranslated key is stored beside the row, so row() finds it whatever language the label
    // is shown in.
    rows_.append({QString::fromUtf8(key), row});
    column()->addWidget(row);
    column()->addSpacing(kRowGap);
  };
  addRow("姓名", s.realName, 28);
  addRow("卡号/账号", s.cardNumber, 28);
  addRow("开户行", s.bankName, 28);
  // For the other bank the branch name field carries free text of several possible lines, so it
  // gets a text block instead of a row, and no area rows exist.
  if (s.isOtherBank) {
    auto* block = new QWidget(this);
    block->setFixedHeight(kDetailsHeight);
    auto* line = new QHBoxLayout(block);
    line->setContentsMargins(20, 0, 0, 0);
    line->setSpacing(0);
    auto* label = new QLabel(tr8("详细信息"), block);
    label->setFont(TdFonts::font(14));
    label->setFixedWidth(kDetailsLabel);
    QPalette palette = label->palette();
    // QLabel draws its text with the WindowText role, while the text edit below uses Text; hence
    // the two different roles.
    palette.setColor(QPalette::WindowText, CardFormParts::label());
    label->setPalette(palette);
    line->addWidget(label, 0, Qt::AlignTop);
    details_ = new QPlainTextEdit(block);
    details_->setObjectName(QStringLiteral("cardCheckDetails"));
    details_->setReadOnly(true);
    details_->setFixedSize(kDetailsWidth, kDetailsHeight);
    details_->setFont(TdFonts::font(14));
    details_->setFrameShape(QFrame::NoFrame);
    details_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    details_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    QPalette text = details_->palette();
    text.setColor(QPalette::Text, CardFormParts::inputText());
    details_->setPalette(text);
    details_->setPlainText(s.kfBankName);
    line->addWidget(details_, 0, Qt::AlignTop);
    line->addStretch(1);
    column()->addWidget(block);
    column()->addSpacing(kRowGap);
  } else {
    addRow("国家/地区", s.country, 30);
    addRow("开户省", s.province, 28);
    addRow("开户市", s.city, 28);
    addRow("开户支行", s.kfBankName, 30);
  }
  // The last row or block already added 14 below itself, so this makes a bottom margin of 20.
  column()->addSpacing(6);
  logic_->watch(this, {CardCheckPopLogic::kView}, [this] { redraw(); });
}

CardCheckPopPage::~CardCheckPopPage() {
  // Covers a dialog destroyed without closeDialog(). After a normal close logic_ is null once the
  // controller is destroyed, and nothing is left to remove.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

// Compares with the Chinese key, not the translated label. The caller must expect null, as the
// area rows are absent for the other bank.
FieldDisablePage* CardCheckPopPage::row(const QString& labelKey) const {
  for (const auto& [key, row] : rows_)
    if (key == labelKey) return row;
  return nullptr;
}

// Only province and city are rewritten: the other values were final when the controller's
// constructor returned.
void CardCheckPopPage::redraw() {
  if (!logic_) return;
  const CardCheckPopState& s = logic_->state();
  if (FieldDisablePage* province = row(QStringLiteral("开户省"))) province->setValue(s.province);
  if (FieldDisablePage* city = row(QStringLiteral("开户市"))) city->setValue(s.city);
}
