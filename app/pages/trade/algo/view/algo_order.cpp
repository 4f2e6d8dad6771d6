/*
 * Builds the dialog that shows an algorithmic order for a last check and runs a callback once the
 * user confirms. The constructor lays out one row per fact from the model, whose texts are shown
 * as they come. Row captions are created empty by rowLabel, which also records their keys in
 * rowLabels_; retranslate then fills them in. Confirming closes the dialog first and calls back
 * afterwards, while closing from the head just closes it.
 */
#include "pages/trade/algo/view/algo_order.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kTopGap = 30;
constexpr int kRowGap = 8;
constexpr int kSide = 30;
constexpr int kTextSize = 14;
constexpr int kAmountLines = 3;
constexpr int kButtonGap = 16;
constexpr int kButtonSide = 95;
// The two buttons and the gap between them fill the width that is left inside the side margins of
// 95.
constexpr int kButtonWidth = (AlgoOrderDialog::kWidth - 2 * kButtonSide - kButtonGap) / 2;
constexpr int kButtonHeight = 36;
constexpr int kBottomGap = 20;
}  // namespace

AlgoOrderDialog::AlgoOrderDialog(const AlgoDialogModel& model, const QColor& sideColor,
                                 std::function<void()> onConfirm, QWidget* parent)
    : DialogFrame(QStringLiteral("algoOrderDialog"), parent), onConfirm_(std::move(onConfirm)) {
  const TradeColorTool colors;
  setFixedWidth(kWidth);
  head_ = new MyAlertHeadPage(translate(QStringLiteral("交易确认")), [this] { closeDialog(); }, this);

  auto* lines = new QVBoxLayout;
  lines->setContentsMargins(kSide, 0, kSide, 0);
  lines->setSpacing(kRowGap);

  QHBoxLayout* security = DialogParts::row();
  // This caption's translation brings its own separator, so retranslate adds no " : " to it.
  security->addWidget(rowLabel("algoSecurityLabel", "交易品种", /*ownSeparator=*/true));
  security->addWidget(value("algoSecurity", model.stockName + QLatin1Char(' ') + model.stockCode, colors.titleColor()));
  security->addWidget(value("algoSide", model.sideText, sideColor));
  security->addStretch(1);
  lines->addLayout(security);

  QHBoxLayout* kind = DialogParts::row();
  kind->addWidget(rowLabel("algoTypeLabel", "算法类型", false));
  kind->addWidget(value("algoType", model.algoName, colors.titleColor()));
  kind->addStretch(1);
  lines->addLayout(kind);

  QHBoxLayout* priceAndShares = DialogParts::row();
  priceAndShares->addWidget(rowLabel("algoPriceLabel", "价格", false));
  priceAndShares->addWidget(value("algoPrice", model.priceText, TdFixedColors::of(TdFixedColors::kPriceGold)));
  priceAndShares->addStretch(1);
  priceAndShares->addWidget(rowLabel("algoSharesLabel", "股2", false));
  priceAndShares->addWidget(value("algoShares", model.numText, colors.titleColor()));
  lines->addLayout(priceAndShares);

  QHBoxLayout* amount = DialogParts::row();
  // Kept at the top so that the caption stays beside the first line when the amount wraps.
  amount->addWidget(rowLabel("algoAmountLabel", "预估金额", false), 0, Qt::AlignTop);
  QLabel* amountValue = value("algoAmount", model.amountText, colors.titleColor());
  amountValue->setWordWrap(true);
  // Caps the wrapped amount at three lines of its own font, so a long text cannot stretch the
  // dialog further.
  amountValue->setMaximumHeight(kAmountLines * amountValue->fontMetrics().lineSpacing());
  amount->addWidget(amountValue, 1);
  lines->addLayout(amount);

  // The condition and trigger price are filled for trigger orders only; other kinds get no such
  // row.
  if (model.algoType == AlgoTool::kTrigger) {
    QHBoxLayout* condition = DialogParts::row();
    condition->addWidget(rowLabel("algoConditionLabel", "触发条件", false));
    condition->addWidget(value("algoCondition", model.conditionText, colors.titleColor()));
    condition->addStretch(1);
    condition->addWidget(rowLabel("algoTriggerPriceLabel", "触发价格", false));
    condition->addWidget(value("algoTriggerPrice", model.triggerPriceText, colors.titleColor()));
    lines->addLayout(condition);
  }

  column()->addWidget(head_);
  column()->addSpacing(kTopGap);
  column()->addLayout(lines);
  column()->addSpacing(kTopGap);
  column()->addLayout(cancelConfirmRow({kButtonWidth, kButtonHeight}, kButtonGap, [this] { confirm(); }));
  column()->addSpacing(kBottomGap);
  // Has to come after all rowLabel calls: it fills only the captions already in rowLabels_, and
  // they are empty until then.
  retranslate();
}

AlgoOrderDialog* AlgoOrderDialog::open(const AlgoDialogModel& model, const QColor& sideColor,
                                       std::function<void()> onConfirm) {
  auto* dialog = new AlgoOrderDialog(model, sideColor, std::move(onConfirm));
  // Gives null when the layer does not open the dialog, so a caller must check the result before
  // using it.
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false, TdDialogLayer::Entrance::Slide) ? dialog : nullptr;
}

// Works from the stored keys, so it can run again after a language change. The values keep the
// text the model gave them.
void AlgoOrderDialog::retranslate() {
  head_->setTitle(translate(QStringLiteral("交易确认")));
  for (const RowLabel& row : rowLabels_) {
    const QString text = translate(QString::fromUtf8(row.key));
    row.label->setText(row.ownSeparator ? text : text + QStringLiteral(" : "));
  }
}

// Every translated caption must be made here, not through value() directly, or retranslate will
// not know it.
QLabel* AlgoOrderDialog::rowLabel(const char* objectName, const char* key, bool ownSeparator) {
  QLabel* label = value(objectName, QString(), TradeColorTool().leftTextColor());
  rowLabels_.append({label, key, ownSeparator});
  return label;
}

QLabel* AlgoOrderDialog::value(const char* objectName, const QString& text, const QColor& color) {
  return DialogParts::value(objectName, text, kTextSize, color, this);
}

// Calls a local copy of the callback, since closing may destroy the dialog and onConfirm_ with it.
// No member may be used after closeDialog().
void AlgoOrderDialog::confirm() {
  // The form's send action may open the loading indicator or another
  // dialog: the confirmation is gone before it runs.
  const std::function<void()> onConfirm = onConfirm_;
  closeDialog();
  // An empty callback is skipped, because calling an empty std::function throws.
  if (onConfirm) onConfirm();
}
