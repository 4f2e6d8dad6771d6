/*
 * Lays out the withdrawal form and mirrors the controller's state in it. Clicks and edits go to
 * the controller, which changes its state and announces kForm or kSubmit; the watchers set up in
 * the constructor then call redrawForm() or redrawSubmit(), which read that state afresh.
 * retranslate() supplies the wording, fits the columns and ends with a redraw, so it also does the
 * first drawing. The card selector is replaced at each form redraw, while the other widgets are
 * kept and updated.
 */
#include "dialog/trade/trade_withdrop/trade_with_drop_page.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "common/tool/input_format.h"
#include "dialog/trade/trade_withdrop/my_trade_with_drop_card.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/choose_box_page.h"
#include "widgets/dialog_parts.h"
#include "widgets/form_rows.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

// The form's rows: a label column a quarter of the dialog wide, then the
// fields, between margins of 15.
constexpr int kMargin = 15;
constexpr int kLabelGap = 6;
constexpr const char* kTitle = "提现";
constexpr const char* kBanner = "请确保收款账号可接收提现币种！";
constexpr const char* kSettleNote = "*资产需要进行清算后，次日才可发起提现";
constexpr const char* kPenaltyNote = "*若有融资合同，将根据合同剩余天数与提现金额产生罚息";

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

}  // namespace

// The controller is shared through the locator and may be removed while this dialog still exists,
// so logic_ is tested before it is used, also inside the callbacks.
TradeWithDropPage::TradeWithDropPage(QWidget* parent)
    : DialogFrame(QStringLiteral("tradeWithDropDialog"), parent),
      logic_(&platform::Get::putIfAbsent<TradeWithDropLogic>()) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);

  DialogParts::logoHead(column(), QStringLiteral("withDropHead"), tr8(kTitle), [this] {
    if (logic_) logic_->getCancelWithDrop(this);
  }, this);

  banner_ = DialogParts::label(QString(), 12, TdFixedColors::of(TdFixedColors::kNoticeAmber), this,
                               {.objectName = "withDropBanner", .wordWrap = true});
  // A label does not paint its palette's Window colour by itself; without this the banner would
  // have no background.
  banner_->setAutoFillBackground(true);
  QPalette bannerPalette = banner_->palette();
  bannerPalette.setColor(QPalette::Window, colors.HASH_COLOR_292623_FDF8F2);
  banner_->setPalette(bannerPalette);
  // Margins inside the label, not around it, so the background colour also fills the padding.
  banner_->setContentsMargins(kMargin, 6, kMargin, 6);
  column()->addWidget(banner_);
  column()->addSpacing(14);

  auto* form = new QVBoxLayout;
  form->setContentsMargins(kMargin, 0, kMargin, 0);
  form->setSpacing(12);

  account_ = FormRows::box(QString(), QSize(kFieldWidth, kFieldHeight), this);
  account_->setObjectName(QStringLiteral("withDropAccount"));
  form->addLayout(formRow("提现账户", account_));

  auto* tiles = new QWidget(this);
  auto* tileRow = new QHBoxLayout(tiles);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->setSpacing(0);
  // Read from the state because putIfAbsent() may hand back a controller that already holds a
  // choice.
  const int chosen = logic_ ? logic_->state().cashIndex : TradeWithDropState::kNone;
  const auto choose = [this](int value) {
    if (logic_) logic_->getCashIndex(value);
  };
  hkd_ = new ChooseBoxPage(QStringLiteral("HKD"), TradeWithDropState::kHkd, chosen, choose, tiles);
  hkd_->setObjectName(QStringLiteral("withDropHkd"));
  cnh_ = new ChooseBoxPage(QStringLiteral("CNH"), TradeWithDropState::kCnh, chosen, choose, tiles);
  cnh_->setObjectName(QStringLiteral("withDropCnh"));
  tileRow->addWidget(hkd_);
  tileRow->addWidget(cnh_);
  tileRow->addStretch(1);
  form->addLayout(formRow("提现币种", tiles));

  auto* money = new QWidget(this);
  auto* moneyRow = new QHBoxLayout(money);
  moneyRow->setContentsMargins(0, 0, 0, 0);
  moneyRow->setSpacing(8);
  withdrawable_ =
      DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, money, {.objectName = "withDropWithdrawable"});
  auto* all = new QPushButton(money);
  all->setObjectName(QStringLiteral("withDropAll"));
  all->setFlat(true);
  all->setCursor(Qt::PointingHandCursor);
  // A click on this button leaves the keyboard focus where it was.
  all->setFocusPolicy(Qt::NoFocus);
  all->setFont(TdFonts::font(14));
  all->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 0; }")
                         .arg(TdFixedColors::accent().name()));
  connect(all, &QPushButton::clicked, this, [this] {
    if (logic_) logic_->withdrawAll();
  });
  all_ = all;
  moneyRow->addWidget(withdrawable_, 1);
  moneyRow->addWidget(all_);
  money->setFixedHeight(kFieldHeight);
  form->addLayout(formRow("可提现金额", money));

  // The field is bound to the text controller in the state. That is how the text set by
  // moneyChanged(), withdrawAll() or a change of currency reaches the field without a call from
  // this page.
  amount_ = FormRows::field(logic_ ? &logic_->state().controller : nullptr, tr8("请输入提现金额"),
                            QSize(kFieldWidth, kFieldHeight), false, this, {InputFormat::create(2)});
  amount_->setObjectName(QStringLiteral("withDropAmount"));
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // After the formatter (installed with the field): the text the client now
  // sees is regrouped.
  connect(amount_, &QLineEdit::textEdited, this, [this] {
    // Qt emits textEdited for the client's own edits and not for setText(), so writing the
    // regrouped text back does not start this handler again.
    if (logic_) logic_->moneyChanged(amount_->text());
  });
  form->addLayout(formRow("提现金额", amount_));

  // The row starts with its label and a stretch; redrawCard() puts the selector between them.
  cardRow_ = formRow("银行卡", nullptr);
  form->addLayout(cardRow_);

  bank_ = DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, this, {.objectName = "withDropBank"});
  bank_->setFixedWidth(kFieldWidth);
  form->addLayout(formRow("开户行", bank_));

  settleNote_ = DialogParts::label(QString(), 12, colors.COLOR_67737D_8D9CAC, this, {.wordWrap = true});
  penaltyNote_ = DialogParts::label(QString(), 12, colors.COLOR_67737D_8D9CAC, this, {.wordWrap = true});
  auto* notes = new QVBoxLayout;
  notes->setContentsMargins(0, 2, 0, 0);
  notes->setSpacing(4);
  notes->addWidget(settleNote_);
  notes->addWidget(penaltyNote_);
  form->addLayout(notes);
  column()->addLayout(form);
  column()->addSpacing(20);

  const DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = 2, .fontSize = 14};
  cancel_ = button("withDropCancel", "取消", DialogParts::quietButton(shape, [this] {
                     if (logic_) logic_->getCancelWithDrop(this);
                   }));
  submit_ = button("withDropSubmit", "提交申请", DialogParts::accentButton(shape, [this] {
                     if (logic_) logic_->tradeSubmitApply(this);
                   }));
  column()->addLayout(DialogParts::centredRow(cancel_, submit_, 16));
  column()->addSpacing(20);

  // Both watchers are tied to this page and redraw from the state, so an announcement needs to
  // carry no data.
  if (logic_) {
    logic_->watch(this, {TradeWithDropLogic::kForm}, [this] { redrawForm(); });
    logic_->watch(this, {TradeWithDropLogic::kSubmit}, [this] { redrawSubmit(); });
  }
  // Needs all the widgets above. It sets the labels' texts, fits the widths and, through
  // redrawForm(), builds the first card selector.
  retranslate();
  redrawSubmit();
}

TradeWithDropPage::~TradeWithDropPage() {
  // Covers a dialog that is destroyed without going through getCancelWithDrop(), so that its
  // controller does not stay behind in the locator.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

ChooseBoxPage* TradeWithDropPage::currencyTile(int value) const {
  if (value == TradeWithDropState::kHkd) return hkd_;
  if (value == TradeWithDropState::kCnh) return cnh_;
  // Reached for kNone and for values without a tile; the caller has to expect null.
  return nullptr;
}

QHBoxLayout* TradeWithDropPage::formRow(const char* labelKey, QWidget* content) {
  QLabel* label = DialogParts::columnLabel(QString(), TdColorConfig().HASH_COLOR_C5CDD8_555555, kLabelWidth, this,
                                           kLabelGap, kFieldHeight);
  // The label is created empty and remembered with its key, so retranslate() can write it and
  // placeLabels() can measure it. A row built without this method would take part in neither.
  rowLabels_.append({label, labelKey});
  QHBoxLayout* row = DialogParts::labelRow(label, 0, Qt::AlignVCenter);
  // Null content leaves a gap at index 1 of the row, which the card row relies on.
  if (content) row->addWidget(content, 0, Qt::AlignVCenter);
  row->addStretch(1);
  return row;
}

void TradeWithDropPage::redrawForm() {
  if (!logic_) return;
  const TradeWithDropState& s = logic_->state();
  // A missing account and an account without a number both show as the bare word for securities.
  const QString accountNo = s.tradeAccount ? s.tradeAccount->accountNo.value_or(QString()) : QString();
  account_->setText(tr8("证券") + QStringLiteral("  ") + accountNo);
  // The tiles do not follow the state by themselves: both are told the chosen value, so that the
  // earlier choice is unmarked as the new one is marked.
  hkd_->setGroupValue(s.cashIndex);
  cnh_->setGroupValue(s.cashIndex);
  withdrawable_->setText(s.canWithDropMoney);
  const TdColorConfig colors;
  if (s.selectedCard) {
    bank_->setText(s.selectedCard->bankName);
    DialogParts::paintText(bank_, colors.COLOR_EEEEEE_222222);
  } else {
    // Without a card the row shows a placeholder in the muted colour. The branch above restores
    // the normal colour, which would otherwise stay muted after the first choice.
    bank_->setText(QStringLiteral("--"));
    DialogParts::paintText(bank_, colors.COLOR_67737D_8D9CAC);
  }
  redrawCard();
}

void TradeWithDropPage::redrawCard() {
  if (!logic_) return;
  const TradeWithDropState& s = logic_->state();
  const TdColorConfig colors;
  // The selector shows what it was built with: a choice builds it again.
  auto* fresh = new MyAlertButtonPage(
      [this] {
        if (logic_) logic_->showWithDropBankCard(this);
      },
      colors.COLOR_393F48_E3EDF5, colors.COLOR_EEEEEE_222222, colors.COLOR_67737D_8D9CAC,
      s.selectedCard ? MyTradeWithDropCard::rowText(*s.selectedCard) : QString(), colors.HASH_COLOR_C5CDD8_555555,
      QString(),
      {.fieldHeight = kFieldHeight,
       .fieldWidth = fieldWidth_,
       .leftMargin = 0,
       .locationKey = TradeWithDropLogic::kCardKey,
       .textWidth = 0},
      this);
  fresh->setObjectName(QStringLiteral("withDropCard"));
  fresh->setFixedWidth(fieldWidth_);
  // The old selector lives on until the event loop deletes it, and a lookup by name in between
  // could find it first. That is why its name is cleared. replaceWidget() gives up ownership of
  // the old layout item, so it is deleted here.
  if (card_) {
    // The pop-up finds the selector by its key: only the new one carries it.
    card_->box()->setObjectName(QString());
    // The row hands back the item that held the old selector.
    delete cardRow_->replaceWidget(card_, fresh);
    // Deletion is deferred, so without this the old selector could still be painted over the new
    // one for a moment.
    card_->hide();
    card_->deleteLater();
  } else {
    // First drawing: index 1 lies after the label and before the stretch, which keeps the selector
    // beside its label.
    cardRow_->insertWidget(1, fresh, 0, Qt::AlignVCenter);
  }
  card_ = fresh;
}

void TradeWithDropPage::redrawSubmit() {
  // Sending and Sent both disable the button. Without a controller it stays enabled, but its
  // callback then does nothing.
  const bool idle = !logic_ || logic_->state().submit == TradeWithDropState::Submit::Idle;
  submit_->setEnabled(idle);
}

void TradeWithDropPage::retranslate() {
  if (auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("withDropHead"))) head->setTitle(tr8(kTitle));
  banner_->setText(tr8(kBanner));
  for (const auto& [label, key] : rowLabels_) label->setText(tr8(key));
  // The order matters on both sides: the labels must hold their new texts before their column is
  // fitted, and redrawForm() below builds the selector with the fieldWidth_ found here.
  placeLabels();
  amount_->setPlaceholderText(tr8("请输入提现金额"));
  all_->setText(tr8("全部"));
  settleNote_->setText(tr8(kSettleNote));
  penaltyNote_->setText(tr8(kPenaltyNote));
  redrawForm();
}

// A press on the dialog's empty area takes the focus out of the amount field. Accepting the event
// keeps it from going on to the parent widget.
void TradeWithDropPage::mousePressEvent(QMouseEvent* event) {
  if (logic_) logic_->keyBoardDisappear();
  event->accept();
}

void TradeWithDropPage::placeLabels() {
  QList<QLabel*> labels;
  for (const auto& [label, key] : rowLabels_) labels.append(label);
  const int labelWidth = FormRows::fitLabelColumn(labels, kLabelWidth, kLabelGap);
  // The fields give way when translated labels need a wider column. Were kWidth 400 and the column
  // 130, then 400 - 30 - 130 = 240 would remain, and the fields would take the smaller of that and
  // kFieldWidth.
  fieldWidth_ = std::min(kFieldWidth, kWidth - 2 * kMargin - labelWidth);
  account_->setFixedWidth(fieldWidth_);
  amount_->setFixedWidth(fieldWidth_);
  bank_->setFixedWidth(fieldWidth_);
  // Null on the first pass, because the constructor's retranslate() fits the labels before the
  // selector exists; the selector then takes the width when it is built.
  if (card_) card_->setFixedWidth(fieldWidth_);
}
