/*
 * Builds the exchange form and connects it to its controller. The two text fields edit text
 * objects inside the controller's state directly, while the choice boxes, the principal, the
 * received currency and the submit button are refreshed by redraw after a form update. A choice
 * goes to changeIndex, an edit of the amount to moneyChanged and the submit button to submitApply.
 * The label column is measured first, because the rows and the width of the fields depend on it.
 */
#include "dialog/trade/exchange/exchange_page.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "common/color/account_colors.h"
#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/choose_box_page.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kGap = 20;
// The least width of the label column; labelWidth can only raise it.
constexpr int kLabelWidth = 76;
constexpr int kFieldWidth = 220;

// The keys that are measured for the column. A label added to the form belongs here too, or a long
// translation of it may be cut.
constexpr const char* kLabels[] = {"换出币种", "可用本金", "换汇换出", "换入币种", "备注"};

// The label column: its usual width, or as wide as the longest label of the
// current language so that no label is cut.
int labelWidth() {
  // Measured in size 14 with 4 pixels to spare: a translation 100 wide makes the column 104, one
  // of 60 leaves it at 76.
  const QFontMetrics metrics(TdFonts::font(14));
  int widest = kLabelWidth;
  for (const char* key : kLabels)
    widest = qMax(widest, metrics.horizontalAdvance(translate(QString::fromUtf8(key))) + 4);
  return widest;
}

// A row of the form: the gap, the label in its column, then the content.
QHBoxLayout* formRow(const char* key, int width, QWidget* parent) {
  // The caller appends the content to the returned row and adds the row to the dialog's column.
  return DialogParts::labelRow(DialogParts::columnLabel(translate(QString::fromUtf8(key)),
                                                       TdAccountColors::of(TdAccountColors::kFormLabel), width, parent),
                               kGap);
}

}  // namespace

ExchangePage::ExchangePage(ExchangeLogic::AvailablePrincipal available, QWidget* parent)
    : DialogFrame(QStringLiteral("exchangeDialog"), parent),
      logic_(&platform::Get::putIfAbsent<ExchangeLogic>(std::move(available))) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  // One width for all rows, so that their contents start at the same place.
  const int labels = labelWidth();
  // A wider label column takes its width from the fields: they keep 220 while it fits between the
  // label and the right gap, and shrink below that.
  const int fieldWidth = qMin(kFieldWidth, kWidth - kGap - labels - kGap);

  auto* head = new MyAlertHeadPage(translate(QStringLiteral("换汇")), [this] {
    if (logic_) logic_->closeDialog(this);
  }, this);
  head->setObjectName(QStringLiteral("exchangeHead"));
  column()->addWidget(head);

  QLabel* notice = DialogParts::label(translate(QStringLiteral("换汇金额会在审核后到账，具体汇率以实际到账为准。")), 12,
                                      TdFixedColors::of(TdFixedColors::kNoticeAmber), this,
                                      {.objectName = "exchangeNotice", .wordWrap = true});
  column()->addLayout(DialogParts::messageBox(notice, QMargins(kGap, 10, kGap, 6)));

  // Shared by both boxes; each passes its own value, 0 or 1, which changeIndex reads as the
  // currency given away.
  const auto choose = [this](int value) {
    if (logic_) logic_->changeIndex(value);
  };
  QHBoxLayout* currencies = formRow("换出币种", labels, this);
  // The -1 is the value submitApply treats as nothing chosen; redraw at the end of the constructor
  // sets the state's real value.
  hkd_ = new ChooseBoxPage(QStringLiteral("HKD"), 0, -1, choose, this);
  hkd_->setObjectName(QStringLiteral("exchangeOutHkd"));
  cnh_ = new ChooseBoxPage(QStringLiteral("CNH"), 1, -1, choose, this);
  cnh_->setObjectName(QStringLiteral("exchangeOutCnh"));
  currencies->addWidget(hkd_);
  currencies->addWidget(cnh_);
  currencies->addStretch(1);
  column()->addLayout(currencies);

  QHBoxLayout* availableRow = formRow("可用本金", labels, this);
  available_ = DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, this, {.objectName = "exchangeAvailable"});
  availableRow->addWidget(available_, 1);
  column()->addSpacing(6);
  column()->addLayout(availableRow);
  column()->addSpacing(14);

  // Taken by reference because the fields below keep pointers to its text objects. That is why
  // clearing the amount in changeIndex reaches the field, and why submitApply needs no text passed
  // to it.
  ExchangeState& state = logic_->state();
  MyAlertFieldPage::Options amount;
  amount.isNumber = true;
  amount.textWidth = labels;
  amount.fieldWidth = fieldWidth;
  // Each edit goes through the controller, which writes the regrouped text back to the same text
  // object.
  amount.onValueChanged = [this](const QString& typed) {
    if (logic_) logic_->moneyChanged(typed);
  };
  amount_ = new MyAlertFieldPage(colors.HASH_COLOR_4F535A_B9B9B9, &state.moneyController, colors.COLOR_EEEEEE_222222,
                                 colors.COLOR_67737D_8D9CAC, translate(QStringLiteral("请输入")),
                                 translate(QStringLiteral("换汇换出")), amount, this);
  amount_->setObjectName(QStringLiteral("exchangeAmount"));
  column()->addWidget(amount_);
  column()->addSpacing(14);

  QHBoxLayout* inRow = formRow("换入币种", labels, this);
  // A label and not a choice, since the received currency follows from the one given away.
  inCurrency_ =
      DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, this, {.objectName = "exchangeInCurrency"});
  inRow->addWidget(inCurrency_, 1);
  column()->addLayout(inRow);
  column()->addSpacing(14);

  MyAlertFieldPage::Options remark;
  // The remark is limited to 50 and, unlike the amount, has no change handler: it is read only
  // when the form is submitted.
  remark.maxTextCount = 50;
  remark.textWidth = labels;
  remark.fieldWidth = fieldWidth;
  remark_ = new MyAlertFieldPage(colors.HASH_COLOR_4F535A_B9B9B9, &state.remarkController, colors.COLOR_EEEEEE_222222,
                                 colors.COLOR_67737D_8D9CAC, translate(QStringLiteral("选填")),
                                 translate(QStringLiteral("备注")), remark, this);
  remark_->setObjectName(QStringLiteral("exchangeRemark"));
  column()->addWidget(remark_);
  column()->addSpacing(24);

  const DialogParts::ButtonShape shape{.width = 80, .height = 26, .radius = 2, .fontSize = 14};
  YouButtonPage* cancel = button("exchangeCancel", "取消", DialogParts::quietButton(shape, [this] {
                                   if (logic_) logic_->closeDialog(this);
                                 }));
  // The dialog passes itself along so that the controller can close it once the server has
  // accepted the application.
  submit_ = button("exchangeSubmit", "提交申请", DialogParts::accentButton(shape, [this] {
                     if (logic_) logic_->submitApply(this);
                   }));
  column()->addLayout(DialogParts::centredRow(cancel, submit_, 16));
  column()->addSpacing(20);

  // Placed after the last widget is built, because redraw writes to all of them. The identifier is
  // the one the controller names in its updates.
  logic_->watch(this, {ExchangeLogic::kForm}, [this] { redraw(); });
  // Shows the state at once, without waiting for the first update.
  redraw();
}

ExchangePage::~ExchangePage() {
  // Takes the controller along when the dialog is destroyed without closeDialog; otherwise it
  // would stay registered with the old entries.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void ExchangePage::redraw() {
  if (!logic_) return;
  const ExchangeState& state = logic_->state();
  // Both boxes get the same value and compare it with their own: an outIndex of 1 selects CNH and
  // clears HKD.
  hkd_->setGroupValue(state.outIndex);
  cnh_->setGroupValue(state.outIndex);
  available_->setText(state.availableMoney);
  inCurrency_->setText(state.inCurrency);
  // Mirrors the guard in submitApply, and makes the button usable again after a failed request.
  submit_->setEnabled(!state.submitting);
}

void ExchangePage::mousePressEvent(QMouseEvent* event) {
  // A tap beside the fields ends the typing.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  // Ends the press here, so it does not travel on to the parent widget.
  event->accept();
}
