/*
 * Builds the dialog's fixed rows once and rebuilds the rows below the card number each time the
 * controller signals kPicks. Presses and typed text go out through callbacks to the controller,
 * which holds the state; its updates come back through the two watches, and the redraw functions
 * read that state afresh. The callbacks test the QPointer first, because the controller can be
 * gone while the widgets still exist.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_page.h"

#include <QVBoxLayout>

#include "common/color/account_colors.h"
#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"
#include "platform/get.h"
#include "platform/translations.h"
#include <QLabel>

#include "widgets/divider_line.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/my_bank_other_page.h"
#include "widgets/outlined_box.h"

namespace {

constexpr int kRowGap = 12;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// The fixed rows and the rebuilt ones both take their label width from here, so their fields start
// at the same x.
int labelWidth() { return CardFormParts::byLanguage(76, 110); }

}  // namespace

// The title and the holder's name are read from the state once, right after put() returns, so both
// must be settled by then. A later change of cardId or realName would not reach the screen, since
// neither row is part of redrawPicks().
MyCardPopPage::MyCardPopPage(const BankCardDialogInput& input, QWidget* parent)
    : DialogFrame(QStringLiteral("myCardPopDialog"), parent), logic_(&platform::Get::put<MyCardPopLogic>(input)) {
  setFixedSize(kWidth, kHeight);
  MyCardPopState& s = logic_->state();
  const bool modify = s.cardId.has_value();
  head_ = new MyAlertHeadPage(tr8(modify ? "修改银行卡" : "添加银行卡"), [this] {
    if (logic_) logic_->closeDialog(this);
  }, this);
  head_->setObjectName(QStringLiteral("cardPopHead"));
  column()->addWidget(head_);
  column()->addWidget(DividerLine::horizontal(this));
  column()->addSpacing(14);

  auto* name = new FieldDisablePage(CardFormParts::inputText(), s.realName, CardFormParts::label(), tr8("姓名"),
                                    {.textWidth = labelWidth()}, this);
  name->setObjectName(QStringLiteral("cardPopName"));
  CardFormParts::fitLabel(name->label(), 28);
  column()->addWidget(name);
  column()->addSpacing(kRowGap);

  MyAlertFieldPage::Options numberOptions;
  numberOptions.textWidth = labelWidth();
  numberOptions.textColor = CardFormParts::label();
  numberOptions.maxTextCount = CardFormParts::kCardNumberLength;
  numberOptions.allowPattern = CardFormParts::kCardNumberChars;
  numberOptions.onValueChanged = [this](const QString& text) {
    if (logic_) logic_->changeCardNumber(text);
  };
  // Counterpart of the details box in redrawPicks(), which passes true: a tap on the card number
  // takes the highlight off the other-bank details.
  numberOptions.onTapBlock = [this] {
    if (logic_) logic_->changeOtherInfoBorderColor(false);
  };
  cardNumber_ = new MyAlertFieldPage(CardFormParts::outline(), &s.accountController, CardFormParts::inputText(),
                                     CardFormParts::hint(), tr8("请输入卡号/账号"), tr8("卡号/账号"), numberOptions,
                                     this);
  cardNumber_->setObjectName(QStringLiteral("cardPopNumber"));
  CardFormParts::fitLabel(cardNumber_->label(), 28);
  // This is only a hint to input methods such as an on-screen keyboard; the character pattern and
  // length are given separately in the options above.
  cardNumber_->input()->setInputMethodHints(Qt::ImhDigitsOnly);
  column()->addWidget(cardNumber_);
  column()->addSpacing(kRowGap);

  // The changing rows get a container of their own, so redrawPicks() can empty its whole layout
  // without touching the name, the number or the submit button.
  picks_ = new QWidget(this);
  picksColumn_ = new QVBoxLayout(picks_);
  picksColumn_->setContentsMargins(0, 0, 0, 0);
  picksColumn_->setSpacing(kRowGap);
  column()->addWidget(picks_);
  // The dialog's height is fixed, so this stretch takes up what shorter content leaves over and
  // keeps the submit button at the foot.
  column()->addStretch(1);

  submit_ = new YouButtonPage(CardFormParts::submitButton([this] {
    if (logic_) logic_->submitCard(this);
  }), this);
  submit_->setObjectName(QStringLiteral("cardPopSubmit"));
  submit_->setTitle(tr8("提交"));
  column()->addWidget(submit_, 0, Qt::AlignHCenter);
  column()->addSpacing(20);

  // The first draw is called by hand below, as the watches answer later updates. The highlight
  // needs no first call: redrawPicks() passes the current value to the details box.
  logic_->watch(this, {MyCardPopLogic::kPicks}, [this] { redrawPicks(); });
  logic_->watch(this, {MyCardPopLogic::kHighlight}, [this] { redrawHighlight(); });
  redrawPicks();
}

MyCardPopPage::~MyCardPopPage() {
  // A null logic_ means the controller has already gone. Otherwise the pointer is passed along, so
  // the removal concerns this dialog's own controller and not just whichever one is registered.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

// One key does three jobs: it is the button's location key, its object name, and the argument
// given back to the opener, which ties a picker to the button that was pressed. The member pointer
// selects the opener, so the four drop-downs share this code.
MyAlertButtonPage* MyCardPopPage::dropDown(const char* labelKey, const QString& value, const QString& key,
                                           void (MyCardPopLogic::*open)(QWidget*, const QString&)) {
  auto* button = new MyAlertButtonPage(
      [this, key, open] {
        if (logic_) (logic_.data()->*open)(this, key);
      },
      CardFormParts::outline(), CardFormParts::inputText(), CardFormParts::hint(), value, CardFormParts::label(),
      tr8(labelKey), {.locationKey = key, .textWidth = labelWidth()}, picks_);
  button->setObjectName(key);
  CardFormParts::fitLabel(button->label(), 26);
  return button;
}

void MyCardPopPage::redrawPicks() {
  if (!logic_) return;
  MyCardPopState& s = logic_->state();
  // Rebuilt from the state: the fields are bound to the state's controllers,
  // so typed texts survive.
  while (QLayoutItem* item = picksColumn_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // deleteLater() works only once control is back in the event loop, so the old row is hidden
      // now or it would still show beside the new ones. The delay also keeps a row alive if its
      // own callback led to this redraw.
      widget->hide();
      widget->setObjectName(QString());
      // The anchors are looked up by name: only the new ones may carry it.
      for (auto* box : widget->findChildren<OutlinedBox*>()) box->setObjectName(QString());
      widget->deleteLater();
    }
    // takeAt() hands the layout item to the caller. Deleting it frees only the item; the widget is
    // released separately above.
    delete item;
  }
  // The old widgets are about to be deleted, so no pointer may keep them. The early return below
  // relies on this too: with the other bank, the country, province, city and branch getters stay
  // null.
  country_ = province_ = city_ = nullptr;
  branch_ = nullptr;
  other_ = nullptr;

  bank_ = dropDown("开户行", s.bankName, MyCardPopLogic::kBankKey, &MyCardPopLogic::showBankList);
  picksColumn_->addWidget(bank_);
  if (s.isOtherBank) {
    other_ = new MyBankOtherPage(
        &s.detailController, s.otherInfoHighlight,
        [this] {
          if (logic_) logic_->showOtherDetail(this);
        },
        [this] {
          if (logic_) logic_->changeOtherInfoBorderColor(true);
        },
        [this](const QString& text) {
          // The details and the branch field report through the same method, yet each is bound to
          // its own text controller, so switching banks does not mix the two texts on screen.
          if (logic_) logic_->changeBranchNameValue(text);
        },
        picks_);
    other_->setObjectName(QStringLiteral("cardPopOther"));
    picksColumn_->addWidget(other_);
    return;
  }
  country_ = dropDown("国家/地区", s.country, MyCardPopLogic::kCountryKey, &MyCardPopLogic::showCountryList);
  province_ = dropDown("开户省", s.province, MyCardPopLogic::kProvinceKey, &MyCardPopLogic::showProvinceList);
  city_ = dropDown("开户市", s.city, MyCardPopLogic::kCityKey, &MyCardPopLogic::showCityList);
  MyAlertFieldPage::Options branchOptions;
  branchOptions.textWidth = labelWidth();
  branchOptions.textColor = CardFormParts::label();
  branchOptions.maxTextCount = CardFormParts::kBranchLength;
  branchOptions.onValueChanged = [this](const QString& text) {
    if (logic_) logic_->changeBranchNameValue(text);
  };
  branch_ = new MyAlertFieldPage(CardFormParts::outline(), &s.bankController, CardFormParts::inputText(),
                                 CardFormParts::hint(), tr8("请输入开户支行"), tr8("开户支行"), branchOptions, picks_);
  branch_->setObjectName(QStringLiteral("cardPopBranch"));
  CardFormParts::fitLabel(branch_->label(), 28);
  // The casts give the braced list a single element type, as the branch is of another class than
  // the drop-downs. The list order is the order on screen.
  for (QWidget* row : {static_cast<QWidget*>(country_), static_cast<QWidget*>(province_),
                       static_cast<QWidget*>(city_), static_cast<QWidget*>(branch_)})
    picksColumn_->addWidget(row);
}

// Recolours the existing outline without a rebuild, so the details box keeps its focus and cursor
// while the user types. Nothing happens for a bank of the list, where other_ is null.
void MyCardPopPage::redrawHighlight() {
  if (!logic_ || !other_) return;
  other_->box()->setOutline(logic_->state().otherInfoHighlight
                                ? TdAccountColors::of(TdAccountColors::kFocusedBorder)
                                : CardFormParts::outline());
}
