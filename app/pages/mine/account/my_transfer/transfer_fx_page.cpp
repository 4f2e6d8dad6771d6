/*
 * Builds the confirmation dialog for a transfer that carries penalty interest and sends that
 * transfer once the user agrees. The constructor works out the five figures from the request and
 * the record it is given, lays the dialog out from top to bottom and lets retranslate() fill in
 * the wording. submit() then sends the stored request, with two flags deciding whether a press
 * counts.
 */
#include "pages/mine/account/my_transfer/transfer_fx_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/account_transfer_api.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

namespace {

// The order is that of `values` in the constructor, since both are read by the same row index;
// move an entry in one and the other must follow.
constexpr const char* kRowKeys[TransferFxPage::kRows] = {"当前可转金额", "申请转账金额", "罚息2", "实际转账金额",
                                                        "剩余本金"};
constexpr const char* kTitle = "转账罚息提示";
constexpr const char* kExplanation =
    "按照合约，您申请的金额转账后，会产生罚息。本次转账审核通过后，罚息从您的提现金额中扣除";
constexpr const char* kNote = "*以上均为预估金额，以审核结果为准";
constexpr const char* kQuestion = "确认后，将为您转账。\n是否确认提交?";

// The keys are Chinese literals in UTF-8, so they are decoded as such before the lookup.
QString said(const char* key) { return translate(QString::fromUtf8(key)); }

QLabel* text(int size, const QColor& color, QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(TdFonts::font(size));
  // Keeps a translated string or a currency with markup characters from being rendered as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace

// With 1234.5 and "HKD" the result is "1,234.50", two blanks and "HKD"; an empty currency leaves
// the two blanks at the end.
QString TransferFxPage::figureText(double value, const QString& currency) {
  return AppTool::formatMoney(value, 2) + QStringLiteral("  ") + currency;
}

TransferFxPage::TransferFxPage(ReqAccountTransfer request, FxCashModel record, std::function<void()> onSubmitted,
                               QWidget* parent)
    : DialogFrame(QStringLiteral("transferFxDialog"), parent),
      request_(std::move(request)),
      record_(record),
      onSubmitted_(std::move(onSubmitted)) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  auto* head = new MyAlertHeadPage(said(kTitle), [this] { closeDialog(); }, this);
  head->setObjectName(QStringLiteral("transferFxHead"));
  column()->addWidget(head);

  explanation_ = DialogParts::message(QString(), 14, colors.HASH_COLOR_C5CDD8_555555, Qt::AlignLeft, this);
  explanation_->setObjectName(QStringLiteral("transferFxExplanation"));
  column()->addLayout(DialogParts::messageBox(explanation_, QMargins(20, 12, 20, 12)));

  // An absent amount counts as 0, which makes the penalty and the moved amount 0 and leaves the
  // principal equal to the transferable amount.
  const double amount = request_.money.value_or(0);
  const double rate = record_.interest;
  // With 10000 transferable, an amount of 2000 and a rate of 0.05 the rows read 10000, 2000, 100,
  // 1900 and 8000. The rate is used as a fraction, not as a percentage.
  const double values[kRows] = {record_.currentCash, amount, rate * amount, amount - amount * rate,
                                record_.currentCash - amount};
  const QString currency = request_.currency.value_or(QString());
  auto* rows = new QVBoxLayout;
  // The labels keep to the left half and the amounts to the right half.
  rows->setContentsMargins(20, 0, 30, 0);
  rows->setSpacing(8);
  for (int row = 0; row < kRows; ++row) {
    labels_[row] = text(14, colors.HASH_COLOR_C5CDD8_555555, this, "transferFxLabel");
    labels_[row]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The dialog is as wide in every language: a long English label takes a
    // second line rather than be cut.
    labels_[row]->setWordWrap(true);
    figures_[row] = text(14, colors.COLOR_EEEEEE_222222, this, "transferFxFigure");
    figures_[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures_[row]->setText(figureText(values[row], currency));
    auto* line = DialogParts::row();
    line->addWidget(labels_[row], 1);
    line->addWidget(figures_[row], 1);
    rows->addLayout(line);
  }
  column()->addLayout(rows);

  note_ = DialogParts::message(QString(), 12, colors.COLOR_8D9CAC_666666, Qt::AlignLeft, this);
  note_->setObjectName(QStringLiteral("transferFxNote"));
  column()->addLayout(DialogParts::messageBox(note_, QMargins(20, 12, 20, 0)));
  question_ = DialogParts::message(QString(), 14, colors.COLOR_EEEEEE_222222, Qt::AlignLeft, this);
  question_->setObjectName(QStringLiteral("transferFxQuestion"));
  column()->addLayout(DialogParts::messageBox(question_, QMargins(20, 12, 20, 20)));

  const DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = 4, .fontSize = 14};
  cancel_ = button("transferFxCancel", "取消", DialogParts::quietButton(shape, [this] { closeDialog(); }));
  submit_ = button("transferFxSubmit", "提交申请", DialogParts::accentButton(shape, [this] { submit(); }));
  column()->addLayout(DialogParts::centredRow(cancel_, submit_, 30));
  column()->addSpacing(20);
  // The row labels and messages were created without text, so this call gives them their first
  // wording. Being inside the constructor, it runs this class's version even if a subclass
  // overrides it.
  retranslate();
}

void TransferFxPage::retranslate() {
  // The head bar is not kept in a field, so it is looked up by type among the children.
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(said(kTitle));
  explanation_->setText(said(kExplanation));
  for (int row = 0; row < kRows; ++row) labels_[row]->setText(said(kRowKeys[row]));
  note_->setText(said(kNote));
  question_->setText(said(kQuestion));
}

void TransferFxPage::submit() {
  // The first flag covers the time until the reply, the second the time after a success, when the
  // closed page may still exist. The check holds even if this is reached other than through the
  // disabled button.
  if (submitting_ || submitted_) return;
  submitting_ = true;
  submit_->setEnabled(false);
  AccountTransferApi::transferSubmit(
      this, request_,
      [this](const api::JsonValue&) {
        submitting_ = false;
        submitted_ = true;
        platform::Toaster::toast(said("提交成功"));
        // Closing hands this page to a later deletion; the callback goes
        // on from a copy all the same.
        const std::function<void()> done = onSubmitted_;
        closeDialog();
        if (done) done();
      },
      [this](const BaseResponse& reply) {
        // `submitted_` stays false here, so the next press passes the check in submit() and sends
        // the same stored request again.
        submitting_ = false;
        submit_->setEnabled(true);
        platform::Toaster::toast(reply.msg);
      });
}
