/*
 * Builds the transfer form once, from top to bottom, and from then on only copies the controller's
 * state into it. Input goes the other way: each callback hands its value to the controller, whose
 * kForm update runs redraw(). Widths and translated texts are set in retranslate(), which ends in
 * a full redraw, so the constructor calls it last to finish the form. Callbacks test logic_ first,
 * because the controller can be deleted while the dialog still exists.
 */
#include "pages/mine/account/my_transfer/my_transfer_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/choose_box_page.h"
#include "widgets/dialog_parts.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

// The left margin and the label width add up to 96, the controller's kPickerXOffset, which places
// a picker list when no row is found to measure.
constexpr int kLeftMargin = 20;
constexpr int kLabelWidth = 76;
constexpr int kRowGap = 12;
constexpr int kRowHeight = 28;
constexpr int kFieldWidth = 220;

QString said(const char* key) { return translate(QString::fromUtf8(key)); }

QColor labelColor() { return TdAccountColors::of(TdAccountColors::kFormLabel); }

// A widget that only holds one row, so the row can be built again in place.
QWidget* holder(const QString& name, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(name);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return box;
}

QString securitiesValue(const QString& accountNo) { return said("证券") + QLatin1Char(' ') + accountNo; }

// The label column holds the longest label of the current language in one
// line ("Receiving account" does not fit the 76 of the Chinese labels); the
// dialog keeps its width, so the boxes give up what the column takes.
int labelColumnWidth() {
  // Size 14 is the size the currency label is made with; measuring at another size would give a
  // column that does not fit the text.
  const QFontMetrics metrics(TdFonts::font(14));
  int width = kLabelWidth;
  // These are the labels that get the common width; the reference amount's label is not among them
  // and keeps its own. The 8 is air before the box: a text 120 wide makes the column 128, while
  // one of 60 gives 68 and leaves it at 76.
  for (const char* key : {"姓名", "转出账号", "转出币种", "转出金额", "转入账号", "备注"})
    width = std::max(width, metrics.horizontalAdvance(said(key)) + 8);
  return width;
}

}  // namespace

// A controller that is already registered is used as it stands, so the form may open with accounts
// and a currency already chosen. That is why the widgets below start from its state and not from
// fixed defaults.
MyTransferPage::MyTransferPage(QWidget* parent)
    : DialogFrame(QStringLiteral("myTransferDialog"), parent),
      logic_(&platform::Get::putIfAbsent<MyTransferLogic>()) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  MyTransferState& state = logic_->state();

  DialogParts::logoHead(column(), QStringLiteral("myTransferHead"), said("机构内转"), [this] {
    if (logic_) logic_->closeTransferDialog(this);
  }, this, DialogParts::Divider::kNone);
  column()->addSpacing(16);

  FieldDisablePage::Options accountOptions;
  accountOptions.textWidth = kLabelWidth;
  account_ = new FieldDisablePage(colors.COLOR_EEEEEE_222222, securitiesValue(state.accountNo), labelColor(),
                                  said("姓名"), accountOptions, this);
  account_->setObjectName(QStringLiteral("transferAccountNo"));
  column()->addWidget(account_);
  column()->addSpacing(kRowGap);

  // Only the empty holder is placed here; redraw() puts the row into it, as it does for the target
  // further down.
  sourceHolder_ = holder(MyTransferLogic::kAccountKey, this);
  column()->addWidget(sourceHolder_);
  column()->addSpacing(kRowGap);

  auto* currencyRow = new QHBoxLayout;
  currencyRow->setContentsMargins(kLeftMargin, 0, 0, 0);
  currencyRow->setSpacing(0);
  currencyLabel_ = DialogParts::label(QString(), 14, labelColor(), this, {.objectName = "transferCurrencyLabel"});
  currencyLabel_->setFixedWidth(kLabelWidth);
  currencyRow->addWidget(currencyLabel_);
  // Both tiles share this callback and tell themselves apart by the value they pass. A different
  // currency clears the amount and the figures; the same one again only repeats the query.
  const auto choose = [this](int value) {
    if (logic_) logic_->getTransferIndex(value);
  };
  hkd_ = new ChooseBoxPage(QStringLiteral("HKD"), MyTransferState::kHkd, state.transferIndex, choose, this);
  hkd_->setObjectName(QStringLiteral("transferHkd"));
  cnh_ = new ChooseBoxPage(QStringLiteral("CNH"), MyTransferState::kCnh, state.transferIndex, choose, this);
  cnh_->setObjectName(QStringLiteral("transferCnh"));
  currencyRow->addWidget(hkd_);
  currencyRow->addWidget(cnh_);
  currencyRow->addStretch(1);
  column()->addLayout(currencyRow);
  column()->addSpacing(kRowGap - 4);

  auto* referenceRow = new QHBoxLayout;
  referenceRow->setContentsMargins(kLeftMargin, 0, kLeftMargin, 0);
  referenceRow->setSpacing(10);
  referenceLabel_ = DialogParts::label(QString(), 14, labelColor(), this, {.objectName = "transferReferenceLabel"});
  reference_ = DialogParts::label(QString(), 14, colors.HASH_COLOR_FCBD31_DD8A06, this,
                                  {.objectName = "transferReferenceAmount"});
  referenceRow->addWidget(referenceLabel_);
  referenceRow->addWidget(reference_, 1);
  column()->addLayout(referenceRow);
  column()->addSpacing(kRowGap);

  MyAlertFieldPage::Options money;
  money.fieldHeight = kRowHeight;
  money.isNumber = true;
  money.isSuffer = true;
  money.sufferName = MyTransferState::currencyCode(state.transferIndex);
  money.onValueChanged = [this](const QString& value) {
    if (logic_) logic_->changeMoneyValue(value);
  };
  // The field works on the controller's own moneyController, the text that the checks and the
  // request read. redraw() therefore has no amount to copy.
  amount_ = new MyAlertFieldPage(colors.HASH_COLOR_4F535A_B9B9B9, &state.moneyController, colors.COLOR_EEEEEE_222222,
                                 colors.COLOR_67737D_8D9CAC, said("请输入"), said("转出金额"), money, this);
  amount_->setObjectName(QStringLiteral("transferAmount"));
  column()->addWidget(amount_);
  column()->addSpacing(kRowGap);

  targetHolder_ = holder(MyTransferLogic::kTargetKey, this);
  column()->addWidget(targetHolder_);
  column()->addSpacing(kRowGap);

  MyAlertFieldPage::Options remark;
  remark.fieldHeight = kRowHeight;
  // The request takes the remark from state.remark, which this callback fills, and not from
  // optionController.
  remark.onValueChanged = [this](const QString& value) {
    if (logic_) logic_->changeRemarkValue(value);
  };
  remark_ = new MyAlertFieldPage(colors.HASH_COLOR_4F535A_B9B9B9, &state.optionController, colors.COLOR_EEEEEE_222222,
                                 colors.COLOR_67737D_8D9CAC, said("选填"), said("备注"), remark, this);
  remark_->setObjectName(QStringLiteral("transferRemark"));
  column()->addWidget(remark_);

  note_ = DialogParts::message(QString(), 12, colors.COLOR_8D9CAC_666666, Qt::AlignLeft, this);
  note_->setObjectName(QStringLiteral("transferNote"));
  column()->addLayout(DialogParts::messageBox(note_, QMargins(kLeftMargin, 14, kLeftMargin, 16)));

  submit_ = button("transferSubmit", "提交",
                   DialogParts::accentButton({.width = 80, .height = 26, .radius = 3, .fontSize = 14}, [this] {
                     if (logic_) logic_->subMit(this);
                   }));
  column()->addWidget(submit_, 0, Qt::AlignHCenter);
  column()->addSpacing(20);

  // The watch covers later updates only. The first filling comes from retranslate(), which touches
  // nearly every widget made above and so has to stay after them.
  logic_->watch(this, {MyTransferLogic::kForm}, [this] { redraw(); });
  retranslate();
}

MyTransferPage::~MyTransferPage() {
  // After closeTransferDialog() the controller is already gone and logic_ is null, so nothing
  // happens here. On any other way out the controller is still registered and has to be removed,
  // or the next dialog would take over its old choices.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

// Builds a row from the state and the widths of this moment; later changes reach it only by
// building it again. The caller makes sure that logic_ is set. The holder is the parent, which
// lets transferClick() find the row below it and measure its box.
MyAlertButtonPage* MyTransferPage::accountRow(bool isOut) {
  const TdColorConfig colors;
  const MyTransferState& state = logic_->state();
  MyAlertButtonPage::Options options;
  options.fieldHeight = kRowHeight;
  options.textWidth = labelWidth_;
  options.fieldWidth = fieldWidth_;
  auto* row = new MyAlertButtonPage(
      [this, isOut] {
        if (logic_) logic_->transferClick(isOut, this);
      },
      colors.HASH_COLOR_4F535A_B9B9B9, colors.COLOR_EEEEEE_222222, colors.COLOR_67737D_8D9CAC,
      isOut ? state.outAccountText : state.inAccountText, labelColor(), said(isOut ? "转出账号" : "转入账号"), options,
      isOut ? sourceHolder_ : targetHolder_);
  row->setObjectName(QString::fromLatin1(isOut ? "transferSourceRow" : "transferTargetRow"));
  return row;
}

// Runs on each kForm update, also while an amount is typed, so the account rows are replaced only
// when needed. A click on a row causes an update too, but leaves its text alone, so the row is not
// deleted inside its own callback.
void MyTransferPage::redraw(bool rebuildRows) {
  if (!logic_) return;
  const MyTransferState& state = logic_->state();
  // The test for a missing row is needed at the start: the shown text and the state's text are
  // then both empty, and comparing them alone would never build the row.
  if (rebuildRows || !sourceRow_ || sourceShown_ != state.outAccountText) {
    // Deleted at once, not later: the holder then has one row, and a search for the row cannot
    // return the old one. On the first run the pointer is null and the delete does nothing.
    delete sourceRow_;
    sourceRow_ = accountRow(true);
    sourceHolder_->layout()->addWidget(sourceRow_);
    sourceShown_ = state.outAccountText;
  }
  if (rebuildRows || !targetRow_ || targetShown_ != state.inAccountText) {
    delete targetRow_;
    targetRow_ = accountRow(false);
    targetHolder_->layout()->addWidget(targetRow_);
    targetShown_ = state.inAccountText;
  }
  // Both tiles get the same group value. Before a choice it is 0, which is neither tile's own
  // value (1 and 2).
  hkd_->setGroupValue(state.transferIndex);
  cnh_->setGroupValue(state.transferIndex);
  reference_->setText(state.canTransferMoney);
  if (amount_->suffix()) amount_->suffix()->setText(MyTransferState::currencyCode(state.transferIndex));
  // Off only while a transfer is under way or done. An incomplete form leaves it on, and subMit()
  // names the first failed check in a toast.
  submit_->setEnabled(state.canSubmit());
}

// The widths come first, because the account rows built at the end read labelWidth_ and
// fieldWidth_.
void MyTransferPage::retranslate() {
  labelWidth_ = labelColumnWidth();
  // Of the 360, two margins of 20 and the label column are taken off. A column of 76 leaves 244,
  // capped at 220; one of 128 leaves 192, and the boxes shrink to that.
  fieldWidth_ = std::min(kFieldWidth, kWidth - kLeftMargin - labelWidth_ - kLeftMargin);
  for (QLabel* label : {account_->label(), currencyLabel_, amount_->label(), remark_->label()})
    label->setFixedWidth(labelWidth_);
  for (QWidget* box : {static_cast<QWidget*>(account_->box()), static_cast<QWidget*>(amount_->box()),
                       static_cast<QWidget*>(remark_->box())})
    box->setFixedWidth(fieldWidth_);
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(said("机构内转"));
  account_->label()->setText(said("姓名"));
  if (logic_) account_->setValue(securitiesValue(logic_->state().accountNo));
  currencyLabel_->setText(said("转出币种"));
  referenceLabel_->setText(said("参考可转出金额"));
  amount_->label()->setText(said("转出金额"));
  amount_->input()->setPlaceholderText(said("请输入"));
  remark_->label()->setText(said("备注"));
  remark_->input()->setPlaceholderText(said("选填"));
  note_->setText(said("机构内转说明"));
  // The rows take their label text and widths only when built, so both are rebuilt even though
  // their account texts are the same.
  redraw(true);
}

// Reached by presses that no child widget has handled. Accepting the event keeps it from
// travelling on to the parent widget.
void MyTransferPage::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  event->accept();
}
