/*
 * Applies a language choice to the running application and reads back the stored one.
 */
#include "pages/setting/setting_display/setting_display/setting_display_logic.h"

#include "platform/translations.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

void SettingDisplayLogic::getLanguageButton(int index) {
  state_.languageIndex = index;
  // Any index other than kChinese selects English.
  platform::Translations::instance().setLocale(index == SettingDisplayState::kChinese ? QStringLiteral("zh_CN")
                                                                                      : QStringLiteral("en_US"));
  SharedPrefs::set(PrefKeys::language, index);
  // The locale is already set at this point, so listeners that fetch their texts again get the new
  // language.
  eventbus().fire(EventLanguage{});
  update();
}

int SettingDisplayLogic::storedLanguage() {
  return static_cast<int>(SharedPrefs::getInt(PrefKeys::language, SettingDisplayState::kChinese));
}
