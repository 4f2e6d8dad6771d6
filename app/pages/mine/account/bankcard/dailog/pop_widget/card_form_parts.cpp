/*
 * Supplies the bank-card dialogs with shared colours, label fitting and the options of their
 * submit button. The colour functions build a new TdColorConfig on each call, so no colour is kept
 * here.
 */
#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/text_fit.h"

#include <QLabel>

namespace CardFormParts {

bool chinese() {
  const QString locale = platform::Translations::instance().localeName();
  // An empty locale name counts as Chinese, so byLanguage then picks the `zh` width.
  return locale.isEmpty() || locale == QLatin1String("zh_CN");
}

QColor outline() { return TdColorConfig().HASH_COLOR_4F535A_B9B9B9; }
QColor inputText() { return TdColorConfig().COLOR_EEEEEE_222222; }
QColor hint() { return TdColorConfig().HASH_COLOR_67737D_A5ADB5; }
QColor label() { return TdColorConfig().HASH_COLOR_C5CDD8_555555; }

void fitLabel(QLabel* label, int height) {
  if (!label) return;
  // A little room before the field's box.
  constexpr int kGap = 6;
  // The width is read at this moment, so the label must already have its column width; one 80 wide
  // leaves 74 for the text.
  const QSize box(label->width() - kGap, height);
  // Text that fits on one line keeps its font and stays unwrapped.
  if (TextFit::fits(label->font(), label->text(), QRect(QPoint(), box), TextFit::Wrap::None)) return;
  label->setWordWrap(true);
  label->setFont(TextFit::fitted(label->font(), label->text(), box, TextFit::Wrap::Words));
}

YouButtonPage::Options submitButton(std::function<void()> onPressed) {
  YouButtonPage::Options options;
  options.onPressed = std::move(onPressed);
  options.background = TdFixedColors::of(TdFixedColors::kPriceGold);
  options.textColor = TdFixedColors::of(TdFixedColors::kTextOnPriceGold);
  options.width = 80;
  options.height = 26;
  options.radius = 3;
  options.fontSize = 14;
  return options;
}

}  // namespace CardFormParts
