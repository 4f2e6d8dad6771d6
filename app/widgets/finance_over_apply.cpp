/*
 * Builds the whole dialog in its constructor: head, notice, a grid of three labelled amounts, a
 * footnote, the question and two buttons. The amounts arrive as texts, are formatted once and are
 * not updated afterwards. Closing and confirming are separate paths: the cancel button and head
 * call closeDialog(), the confirm button runs the caller's callback.
 */
#include "widgets/finance_over_apply.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"

FinanceOverApply::FinanceOverApply(std::function<void()> confirmCallBack, const QString& currentMoney,
                                   const QString& penaltyInterest, const QString& drawTotal, QWidget* parent)
    : DialogFrame(QStringLiteral("financeOverApply"), parent) {
  setFixedSize(kWidth, kHeight);
  const TdColorConfig colors;
  DialogParts::logoHead(column(), QStringLiteral("financeOverApplyHead"), translate(QStringLiteral("融资终止申请")),
                        [this] { closeDialog(); }, this);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 12, 20, 0);
  body->setSpacing(8);
  body->addWidget(
      DialogParts::label(translate(QStringLiteral("融资提示2")), 13, colors.COLOR_EEEEEE_222222, this, {.wordWrap = true}));

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 4, 0, 4);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(6);
  // Keys are plain UTF-8 literals, turned into QString and translated in the loop. The order here
  // is the order of the grid rows and of values().
  const std::pair<const char*, QString> rows[] = {
      {"当前本金", currentMoney}, {"罚息", penaltyInterest}, {"可取资金", drawTotal}};
  int r = 0;
  for (const auto& [key, value] : rows) {
    QLabel* label = DialogParts::label(translate(QString::fromUtf8(key)) + QStringLiteral(": "), 14,
                                       colors.HASH_COLOR_C5CDD8_555555, this,
                                       {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    QLabel* shown = DialogParts::label(AppTool::formatMoney(value), 14, colors.COLOR_EEEEEE_222222, this);
    // The row number ends the object name, so the values are financeOverApplyValue0 to
    // financeOverApplyValue2 from top to bottom; reordering the rows moves the names to other
    // amounts.
    shown->setObjectName(QStringLiteral("financeOverApplyValue%1").arg(r));
    values_.append(shown);
    grid->addWidget(label, r, 0);
    grid->addWidget(shown, r, 1);
    ++r;
  }
  // The labels take four ninths of the width, the values five.
  grid->setColumnStretch(0, 4);
  grid->setColumnStretch(1, 5);
  body->addLayout(grid);
  body->addWidget(
      DialogParts::label(translate(QStringLiteral("*以上均为预估金额，仅供参考")), 12, colors.COLOR_8D9CAC_666666, this));
  body->addWidget(DialogParts::label(translate(QStringLiteral("是否确认提交融资提前终止申请？")), 14,
                                     colors.COLOR_EEEEEE_222222, this, {.wordWrap = true}));
  column()->addLayout(body);
  // The dialog's height is fixed, so this stretch takes up the spare height and keeps the buttons
  // at the bottom.
  column()->addStretch(1);

  const DialogParts::ButtonShape shape{.width = 100, .height = 32, .radius = 4, .fontSize = 14};
  cancel_ = button("financeOverApplyCancel", "取消", DialogParts::quietButton(shape, [this] { closeDialog(); }));
  confirm_ = button("financeOverApplyConfirm", "确定", DialogParts::accentButton(shape, std::move(confirmCallBack)));
  column()->addLayout(DialogParts::centredRow(cancel_, confirm_, 20));
  column()->addSpacing(18);
}

// Touches the confirm button alone; the cancel button and the close icon still work while it is
// disabled.
void FinanceOverApply::setConfirmEnabled(bool enabled) { confirm_->setEnabled(enabled); }
