/*
 * Builds the watchlist's starting state and maps a market value to its row list. The constructor
 * fills the buttons and both title lists through static builders, while the row lists start empty.
 * Each panel title is translated for display but keeps an untranslated key in its value for the
 * sort.
 */
#include "pages/optional/optional_state.h"

#include "common/image/td_theme_image.h"
#include "pages/market/market_state.h"
#include "platform/translations.h"

namespace {

BtnInfo marketButton(const char* key, int value, const char* icon) {
  BtnInfo info;
  info.title = translate(QString::fromUtf8(key));
  info.value = value;
  info.image = TdThemeImage::instance().configImage(QString::fromLatin1(icon));
  return info;
}

}  // namespace

OptionalState::OptionalState(const SplashState& splash)
    : splashState(splash),
      marketBtn(buildMarketBtn()),
      listTitle(MarketState::buildListTitle()),
      panelTitle(buildPanelTitle()) {}

// The pointer leads to the member list itself, so changes through it change the state; callers
// must allow for null.
QList<std::shared_ptr<StockInfo>>* OptionalState::rowsOf(int market) {
  switch (market) {
    case kAll: return &stockAllListMaps;
    case kCn: return &stockHSListMaps;
    case kHk: return &stockHKListMaps;
    case kUs: return &stockUSListMaps;
    default: return nullptr;
  }
}

QList<BtnInfo> OptionalState::buildMarketBtn() {
  QList<BtnInfo> buttons = {marketButton("全部", kAll, "quotationlist_icon_all@2x"),
                            marketButton("沪深", kCn, "quotationlist_icon_hs@2x"),
                            marketButton("港股", kHk, "quotationlist_icon_hk@2x"),
                            marketButton("美股", kUs, "quotationlist_icon_us@2x")};
  // This is the button for kAll, matching marketType's initial value. Positions are not market
  // values: position 1 holds kCn, which is 3.
  buttons.first().isSelected = true;
  return buttons;
}

QList<BtnInfo> OptionalState::buildPanelTitle() {
  QList<BtnInfo> titles = MarketState::buildListTitle();
  // Replaces text and key in place, so the panel keeps the market list's column positions.
  auto retitle = [&titles](int column, const char* title, const char* key) {
    titles[column].title = translate(QString::fromUtf8(title));
    titles[column].value = QString::fromUtf8(key);
  };
  retitle(MarketState::kName, "名称代码", "代码");
  retitle(MarketState::kLastPrice, "最新价", "最新价");
  retitle(MarketState::kRisePercent, "涨跌幅", "涨跌幅");
  return titles;
}
