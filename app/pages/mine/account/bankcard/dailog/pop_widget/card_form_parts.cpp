#include "pages/mine/account/bankcard/dailog/pop_widget/card_form_parts.h"

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"

namespace CardFormParts {

bool chinese() {
  const QString locale = platform::Translations::instance().localeName();
  return locale.isEmpty() || locale == QLatin1String("zh_CN");
}

QColor outline() { return TdColorConfig().HASH_COLOR_4F535A_B9B9B9; }
QColor inputText() { return TdColorConfig().COLOR_EEEEEE_222222; }
QColor hint() { return TdColorConfig().HASH_COLOR_67737D_A5ADB5; }
QColor label() { return TdColorConfig().HASH_COLOR_C5CDD8_555555; }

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
