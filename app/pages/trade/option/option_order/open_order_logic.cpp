#include "pages/trade/option/option_order/open_order_logic.h"

#include <cmath>

#include "common/tool/decimal_format.h"
#include "pages/trade/option/option_order/option_figures.h"
#include "platform/overlay.h"
#include "platform/translations.h"
#include "widgets/custom_you_dialog.h"

void OpenOrderLogic::reprice(const QString& text, const QString& optionRate, const QString& cny,
                             const QString& account, const QString& innerCode) {
  base().notional.setText(OptionFigures::regroup(text));
  const double notional = OptionFigures::wholeOf(base().notional.text());
  const auto premium =
      OptionFigures::premium(optionRate, notional, OptionFigures::exchangeRate(cny, account, QStringLiteral("BUY"), rates()));
  figures_.premiumValue = premium ? std::optional<double>(decimal::roundTo(*premium, 2)) : std::nullopt;
  figures_.premiumText = OptionFigures::money(premium);
  base().stockType = stockTypeOf(innerCode, base().stockType);
  initStartAndEndTime(base().stockType);
  update();
}

void OpenOrderLogic::askPremiumThen(std::function<void()> send) const {
  // Whether the premium is covered cannot be known without the rate that
  // values it, nor against a principal valued at a rate the house did not
  // give: such an order is refused, never sent without its premium.
  if (!figures_.premiumValue || !std::isfinite(figures_.availableValue)) {
    toast(translate(QStringLiteral("缺少汇率，暂不能提交")));
    return;
  }
  if (*figures_.premiumValue <= figures_.availableValue) {
    send();
    return;
  }
  const auto closeQuestion = [] {
    if (auto* overlay = platform::Overlay::instance()) overlay->closeTop();
  };
  CustomYouDialog::open(translate(QStringLiteral("期权费提示")), closeQuestion, [closeQuestion, send] {
    closeQuestion();
    send();
  });
}

std::optional<QString> OpenOrderLogic::frozenFee() const {
  if (!figures_.premiumValue) return std::nullopt;
  return OptionFigures::frozenFeeText(*figures_.premiumValue);
}
