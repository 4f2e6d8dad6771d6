// The application's translation maps: every user-visible text is looked up by
// its Chinese key in the map of the current language (see platform/translations.h
// for the lookup, the fallback to Chinese and the "%s" filling).
//
// The maps are data, kept as resources (":/translation/zh_CN.json" and
// ":/translation/en_US.json", each a JSON array of [key, text] pairs). Each is
// read once, at its first use, and never changes afterwards.
#pragma once

#include <QHash>
#include <QString>

#include "platform/translations.h"

class Messages {
 public:
  using Map = platform::Translations::Map;

  // Language tag -> map, exactly {"zh_CN" -> translationChinese(),
  // "en_US" -> translationEnglish()}. The outer map is built anew at each
  // call; the inner maps are shared, process-wide constants.
  static QHash<QString, Map> keys();

  // Chinese texts: a phrase maps to itself, a short label (such as "价格2" or
  // "融资合同到期1") to the text it stands for.
  static const Map& translationChinese();
  // English texts. Holds "涨停:" and "跌停:" but not the bare "涨停"/"跌停",
  // which therefore show in Chinese in either language.
  static const Map& translationEnglish();

  // Hands the maps to the translation runtime. Called once by the root
  // application when it is built; calling it again changes nothing.
  static void install();
};
