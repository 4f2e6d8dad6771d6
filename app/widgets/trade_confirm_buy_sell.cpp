/*
 * Shows an order in labelled rows and runs a stored callback when the confirm button is pressed.
 * The constructor makes the row labels empty and lists them in rowLabels_ with their translation
 * keys; retranslate() then fills them, so the first texts and later ones come the same way. The
 * values are taken from the model once, during construction. The title bar closes the dialog,
 * while confirm() leaves the closing to the callback.
 */
#include "widgets/trade_confirm_buy_sell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kLeft = 62;
constexpr int kLinesGap = 28;
constexpr int kRowGap = 8;
constexpr int kPriceGap = 56;
constexpr int kTextSize = 14;
constexpr int kAmountLines = 3;
constexpr int kButtonGap = 16;
constexpr int kButtonSide = 95;
// The two buttons share what the side margins and the gap leave of the width: (380 - 2 * 95 - 16)
// / 2 = 87 px each.
constexpr int kButtonWidth = (TradeConfirm::kWidth - 2 * kButtonSide - kButtonGap) / 2;
constexpr int kButtonHeight = 26;
}  // namespace

TradeConfirm::TradeConfirm(const TradeOrderModel& model, const QString& sideText, const QColor& sideColor,
                           std::function<void()> onConfirm, QWidget* parent)
    : DialogFrame(QStringLiteral("tradeConfirm"), parent), onConfirm_(std::move(onConfirm)) {
  const TdColorConfig colors;
  const QColor labelColor = colors.HASH_COLOR_C5CDD8_555555;
  const QColor valueColor = colors.HASH_COLOR_FFFFFF_222222;
  setFixedSize(kWidth, kHeight);
  head_ = new BaseDialogTitleBar(translate(QStringLiteral("交易确认")), [this] { closeDialog(); }, this);

  auto* lines = new QVBoxLayout;
  lines->setContentsMargins(kLeft, kLinesGap, kLeft / 2, kLinesGap);
  lines->setSpacing(kRowGap);

  QHBoxLayout* security = DialogParts::row();
  rowLabels_.append({text("confirmSecurityLabel", QString(), labelColor), "交易品种"});
  security->addWidget(rowLabels_.last().label);
  // The rows, not the record's field names, tell what a value is shown as: id and bankUser make up
  // the security, bankAccount the price, bankName the shares and swiftCode the amount. A field
  // without a value shows as empty text.
  security->addWidget(text("confirmSecurity", model.id.value_or(QString()) + QLatin1Char(' ') +
                                                 model.bankUser.value_or(QString()), valueColor));
  security->addWidget(text("confirmSide", sideText, sideColor));
  security->addStretch(1);
  lines->addLayout(security);

  QHBoxLayout* priceAndShares = DialogParts::row();
  rowLabels_.append({text("confirmPriceLabel", QString(), labelColor), "价格2"});
  priceAndShares->addWidget(rowLabels_.last().label);
  priceAndShares->addWidget(
      text("confirmPrice", model.bankAccount.value_or(QString()), TdFixedColors::of(TdFixedColors::kPriceGold)));
  priceAndShares->addSpacing(kPriceGap);
  rowLabels_.append({text("confirmSharesLabel", QString(), labelColor), "股数"});
  priceAndShares->addWidget(rowLabels_.last().label);
  priceAndShares->addWidget(text("confirmShares", model.bankName.value_or(QString()), valueColor));
  priceAndShares->addStretch(1);
  lines->addLayout(priceAndShares);

  QHBoxLayout* amount = DialogParts::row();
  rowLabels_.append({text("confirmAmountLabel", QString(), labelColor), "金额2"});
  amount->addWidget(rowLabels_.last().label, 0, Qt::AlignTop);
  QLabel* amountValue = text("confirmAmount", model.swiftCode.value_or(QString()), valueColor);
  amountValue->setWordWrap(true);
  amountValue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Caps the wrapped text at three line heights, so that a long amount cannot take the buttons'
  // room in the fixed-size panel.
  amountValue->setMaximumHeight(kAmountLines * amountValue->fontMetrics().lineSpacing());
  amount->addWidget(amountValue, 1);
  lines->addLayout(amount);

  column()->addWidget(head_);
  column()->addLayout(lines);
  column()->addStretch(1);
  column()->addLayout(cancelConfirmRow({kButtonWidth, kButtonHeight}, kButtonGap, [this] { confirm(); }));
  column()->addSpacing(kLinesGap / 2);
  // Has to follow the creation of head_ and of the last rowLabels_ entry, because it writes to
  // them; until this call the row labels are blank.
  retranslate();
}

TradeConfirm* TradeConfirm::open(const TradeOrderModel& model, const QString& sideText, const QColor& sideColor,
                                 std::function<void()> onConfirm) {
  auto* dialog = new TradeConfirm(model, sideText, sideColor, std::move(onConfirm));
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false, TdDialogLayer::Entrance::Slide) ? dialog : nullptr;
}

QString TradeConfirm::sideText(bool buy) {
  return QStringLiteral("（") + translate(buy ? QStringLiteral("买") : QStringLiteral("卖")) + QStringLiteral("）");
}

void TradeConfirm::retranslate() {
  head_->setTitle(translate(QStringLiteral("交易确认")));
  // The keys are kept as bare pointers to UTF-8 text, so a key added to rowLabels_ must outlive
  // the dialog, as a string literal does.
  for (const RowLabel& row : rowLabels_) row.label->setText(translate(QString::fromUtf8(row.key)));
}

QLabel* TradeConfirm::text(const char* objectName, const QString& value, const QColor& color) {
  return DialogParts::value(objectName, value, kTextSize, color, this);
}

// Moves the callback out of the member before calling it. The local variable keeps the function
// object alive even if the callback destroys this dialog, and no member is touched after the call.
// An empty callback is skipped.
void TradeConfirm::confirm() {
  // A second click before the send action closed the dialog sends nothing.
  if (std::function<void()> onConfirm = std::exchange(onConfirm_, nullptr)) onConfirm();
}
