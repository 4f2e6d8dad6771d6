/*
 * Shows what a withdrawal costs before it is sent, then sends it. The constructor works out the
 * figures from the cash model, the amount and the currency index, builds the labels without
 * wording and leaves texts and width to retranslate(), which can run again for another language.
 * submitApply() posts the same amount and currency that the rows show. On success it closes this
 * dialog before it runs the caller's callback; on failure it stays open for another press.
 */
#include "dialog/trade/trade_withdrop/cash_fx_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "common/tool/app_tool.h"
#include "dialog/trade/trade_withdrop/trade_with_drop_state.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/trade_submit_api.h"
#include "widgets/dialog_parts.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

// Listed in row order. The constructor's values follow the same order and both are read by row
// index, so a key moved here alone would label the wrong figure.
constexpr const char* kFigureKeys[CashFxPage::kFigureCount] = {"当前可提金额", "申请可提金额", "罚息2", "实际提现金额",
                                                               "剩余本金"};
constexpr const char* kTitle = "提现罚息提示";
constexpr const char* kExplanation =
    "按照合约，您申请的金额提现后，会产生罚息。本次出金审核通过后，罚息从您的提现金额中扣除";
constexpr const char* kNote = "*以上均为预估金额，以审核结果为准";
constexpr const char* kQuestion = "确认后，将为您提现，并根据您的剩余本金变更融资合同。\n是否确认提交?";
constexpr int kMargin = 20;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// Makes a label without text. PlainText keeps Qt from reading a translation or a message that
// looks like markup as rich text.
QLabel* text(int size, const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(TdFonts::font(size));
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

QString CashFxPage::figureText(double value, const QString& currency) {
  return AppTool::formatMoney(value, 2) + QStringLiteral("  ") + currency;
}

CashFxPage::CashFxPage(FxCashModel model, QString accountNo, double amount, int bankId, int cashIndex,
                       std::function<void()> onSubmitted, QWidget* parent)
    : DialogFrame(QStringLiteral("cashFxDialog"), parent),
      model_(model),
      accountNo_(std::move(accountNo)),
      amount_(amount),
      bankId_(bankId),
      cashIndex_(cashIndex),
      onSubmitted_(std::move(onSubmitted)) {
  const TdColorConfig colors;
  auto* head = new MyAlertHeadPage(tr8(kTitle), [this] { closeDialog(); }, this);
  head->setObjectName(QStringLiteral("cashFxHead"));
  head->useHouseLogo();
  column()->addWidget(head);
  column()->addWidget(DividerLine::horizontal(this));

  explanation_ = text(14, colors.COLOR_EEEEEE_222222, this);
  explanation_->setObjectName(QStringLiteral("cashFxExplanation"));
  explanation_->setWordWrap(true);
  column()->addLayout(DialogParts::messageBox(explanation_, QMargins(kMargin, 16, kMargin, 8)));

  const QString currency = TradeWithDropState::currencyOf(cashIndex_);
  // The interest is used as a fraction of the amount, not as a percentage. With 5000 available,
  // 1000 asked and an interest of 0.02, the penalty is 20, 980 is paid out and 4000 remains: the
  // penalty comes out of the payout, so the remainder drops by the amount asked and no more.
  const double penalty = model_.interest * amount_;
  const std::array<double, kFigureCount> values = {model_.currentCash, amount_, penalty, amount_ - penalty,
                                                  model_.currentCash - amount_};
  auto* grid = new QGridLayout;
  grid->setContentsMargins(kMargin, 4, kMargin, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  for (int row = 0; row < kFigureCount; ++row) {
    labels_[row] = text(14, colors.HASH_COLOR_C5CDD8_555555, this);
    labels_[row]->setObjectName(QStringLiteral("cashFxLabel%1").arg(row));
    figures_[row] = text(14, colors.COLOR_EEEEEE_222222, this);
    figures_[row]->setObjectName(QStringLiteral("cashFxFigure%1").arg(row));
    figures_[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures_[row]->setText(figureText(values[row], currency));
    grid->addWidget(labels_[row], row, 0);
    grid->addWidget(figures_[row], row, 1);
  }
  // The figures' column takes the spare width, so the right-aligned numbers end at the right
  // margin however long the labels are.
  grid->setColumnStretch(1, 1);
  column()->addLayout(grid);

  note_ = text(12, colors.COLOR_67737D_8D9CAC, this);
  note_->setObjectName(QStringLiteral("cashFxNote"));
  note_->setWordWrap(true);
  column()->addLayout(DialogParts::messageBox(note_, QMargins(kMargin, 12, kMargin, 0)));
  question_ = text(14, colors.COLOR_EEEEEE_222222, this);
  question_->setObjectName(QStringLiteral("cashFxQuestion"));
  question_->setWordWrap(true);
  column()->addLayout(DialogParts::messageBox(question_, QMargins(kMargin, 12, kMargin, 20)));

  const DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = 2, .fontSize = 14};
  cancel_ = button("cashFxCancel", "取消", DialogParts::quietButton(shape, [this] { closeDialog(); }));
  submit_ = button("cashFxSubmit", "提交申请", DialogParts::accentButton(shape, [this] { submitApply(); }));
  column()->addLayout(DialogParts::centredRow(cancel_, submit_, 16));
  column()->addSpacing(20);

  // Comes last because it writes into the labels made above and would meet null pointers any
  // earlier.
  retranslate();
}

void CashFxPage::fitWidth() {
  // The whole locale name is compared, so another Chinese locale such as zh_TW gets the wider
  // dialog.
  setFixedWidth(platform::Translations::instance().localeName() == QLatin1String("zh_CN") ? kWidthZh : kWidthOther);
}

// The figures are left out: they hold numbers and a currency code, which no language changes.
void CashFxPage::retranslate() {
  fitWidth();
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(tr8(kTitle));
  explanation_->setText(tr8(kExplanation));
  for (int row = 0; row < kFigureCount; ++row) labels_[row]->setText(tr8(kFigureKeys[row]));
  note_->setText(tr8(kNote));
  question_->setText(tr8(kQuestion));
}

void CashFxPage::submitApply() {
  // The button's enabled state doubles as the record that a request is running, so a second call
  // ends here even if it did not come from a click.
  if (!submit_->isEnabled()) return;
  submit_->setEnabled(false);
  api::JsonValue map = api::JsonValue::object();
  map["accountNo"] = accountNo_.toStdString();
  map["money"] = amount_;
  map["bankId"] = bankId_;
  map["currency"] = TradeWithDropState::currencyOf(cashIndex_).toStdString();
  TradeSubmitApi::cash(
      this, map,
      [this](const BaseResponse&) {
        platform::Toaster::toast(translate(QStringLiteral("提交成功")));
        // The callback closes the withdrawal dialog; this one goes first.
        const std::function<void()> done = onSubmitted_;
        // The callback was copied to a local first, so the call after this line reads no member of
        // a dialog that is already closing.
        closeDialog();
        if (done) done();
      },
      [this](const QString& msg) {
        // The success path has no counterpart to this: there the button stays disabled until the
        // dialog is gone.
        submit_->setEnabled(true);
        platform::Toaster::toast(msg);
      });
}
