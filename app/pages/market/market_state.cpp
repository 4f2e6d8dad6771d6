/*
 * Builds the starting state of the quote list and holds the table that turns a market value into
 * its rows, business type and limit columns. The constructor and MarketLogic::changeMarket() both
 * take their rows from rowsOf(), and the descriptors are built again when the language changes.
 */
#include "pages/market/market_state.h"

#include "common/image/td_theme_image.h"
#include "pages/splash/splash_state.h"
#include "platform/translations.h"

namespace {

BtnInfo entry(const char* key, int value, bool selected = false) {
  BtnInfo info;
  info.title = translate(QString::fromUtf8(key));
  // For a button the value is the market number; for a column it is the untranslated key, which
  // stays the same in every language.
  info.value = value;
  info.isSelected = selected;
  return info;
}

BtnInfo column(const char* key, int width, Qt::Alignment alignment) {
  BtnInfo info;
  info.title = translate(QString::fromUtf8(key));
  info.value = QString::fromUtf8(key);
  info.size = QSize(width, MarketState::kTitleHeight);
  info.alignment = alignment | Qt::AlignVCenter;
  return info;
}

}  // namespace

MarketState::MarketState(const SplashState& splash)
    : splashState(splash),
      stockListMaps(rowsOf(splashState, kCn)),
      listTitle(buildListTitle()),
      marketBtn(buildMarketBtn()) {
  listCount = static_cast<int>(stockListMaps->size());
}

const StockMap* MarketState::rowsOf(const SplashState& splash, int market) {
  switch (market) {
    case kShanghai: return &splash.hStockListMaps;
    case kShenzhen: return &splash.sStockListMaps;
    case kHk: return &splash.hkStockListMaps;
    case kUs: return &splash.usStockListMaps;
    case kAmex: return &splash.mStockListMaps;
    case kNyse: return &splash.nyStockListMaps;
    case kNasdaq: return &splash.naStockListMaps;
    // kCn arrives here too, as does a value not listed above. The pointer leads into splash, so it
    // is valid only as long as splash is.
    default: return &splash.hsStockListMaps;
  }
}

int MarketState::businTypeOf(int market) {
  if (market == kHk) return 5;
  // The three mainland values give 2; the US values 104, 105, 106 and 108 give 6.
  return showsLimitsOf(market) ? 2 : 6;
}

bool MarketState::showsLimitsOf(int market) { return market == kCn || market == kShanghai || market == kShenzhen; }

QList<BtnInfo> MarketState::buildListTitle() {
  constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centre = Qt::AlignHCenter;
  // The two limit-price columns stand at positions 15 and 16, counted from 0.
  return {column("序号", 60, centre),    column("代码", 70, left),     column("名称", 112, left),
          column("最新价", 98, right),   column("涨跌", 108, right),   column("涨跌幅", 78, right),
          column("买价", 98, right),     column("买量", 80, right),    column("卖价", 98, right),
          column("卖量", 70, right),     column("总成交量", 88, right), column("昨收", 98, right),
          column("开盘", 98, right),     column("最高", 98, right),    column("最低", 98, right),
          column("涨停", 98, right),     column("跌停", 98, right),    column("交易市场", 134, left),
          column("更新时间", 190, left)};
}

QList<BtnInfo> MarketState::buildMarketBtn() {
  const TdThemeImage& images = TdThemeImage::instance();
  BtnInfo cn = entry("沪深", kCn, true);
  cn.image = images.configImage(QStringLiteral("quotationlist_icon_hs@2x"));
  cn.hasDropDown = true;
  // The first entry repeats the button's own value and starts selected, so button and list agree.
  // MarketLogic::changeLanguage() copies state by position, so the order and number of buttons and
  // entries must not depend on the language.
  cn.subItems = {entry("沪深", kCn, true), entry("上海主板", kShanghai), entry("深证主板", kShenzhen)};
  BtnInfo hk = entry("港股", kHk);
  hk.image = images.configImage(QStringLiteral("quotationlist_icon_hk@2x"));
  BtnInfo us = entry("美股", kUs);
  us.image = images.configImage(QStringLiteral("quotationlist_icon_us@2x"));
  us.hasDropDown = true;
  us.subItems = {entry("美股", kUs, true), entry("美交所", kAmex), entry("纽交所", kNyse), entry("纳斯达克", kNasdaq)};
  return {cn, hk, us};
}
