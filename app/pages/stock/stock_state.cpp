/*
 * Builds the page's starting state and supplies the tables that tie a period tab to its title and
 * K-line code. Titles are translated when asked for and stored as plain text, so after a language
 * change they stay as they were until set again.
 */
#include "pages/stock/stock_state.h"

#include "platform/translations.h"

namespace {

QStringList translated(std::initializer_list<const char*> keys) {
  QStringList titles;
  for (const char* key : keys) titles.append(translate(QString::fromUtf8(key)));
  return titles;
}

}  // namespace

StockState::StockState()
    : showOptionalListBtn(toggle(QStringLiteral("left"), true)),
      showStockDetailBtn(toggle(QStringLiteral("right"), true)),
      isOptionalBtn(toggle(QStringLiteral("optional"), false)),
      fullScreenBtn(toggle(QStringLiteral("fullscreen"), false)),
      kChartType(stockTitles()) {
  // toggle() sets no title, so the titles are filled in here, once the selected flags stand.
  retitleToggles();
}

QStringList StockState::stockTitles() {
  return translated({"分时", "1分钟", "5分钟", "10分钟", "30分钟", "1小时", "日K"});
}

QStringList StockState::indexTitles() {
  return translated({"分时", "1分钟", "30分钟", "1小时", "日K", "周K", "月K"});
}

int StockState::kLineTypeOf(int tab, bool isIndex) {
  // A position in these arrays is the tab's position in the matching title list, so the two must
  // change together: tab 4 gives 30 for a stock but 24 for an index. Tab 0 and tabs out of range
  // give 0.
  static constexpr int kStock[] = {0, 1, 5, 10, 30, 60, 24};
  static constexpr int kIndex[] = {0, 1, 30, 60, 24, 168, 720};
  if (tab < 1 || tab > 6) return 0;
  return isIndex ? kIndex[tab] : kStock[tab];
}

BtnInfo StockState::toggle(const QString& image, bool selected) {
  const QString base = QStringLiteral("assets/images/kline_icon_") + image;
  BtnInfo info;
  info.image = base + QStringLiteral("@2x.png");
  info.selectedImage = base + QStringLiteral("_selected@2x.png");
  info.hoverImage = base + QStringLiteral("_hover@2x.png");
  info.hoverSelectedImage = base + QStringLiteral("_selected_hover@2x.png");
  info.size = QSize(20, 20);
  info.isSelected = selected;
  return info;
}

void StockState::retitleToggles() {
  const auto title = [](BtnInfo& button, const char* selected, const char* normal) {
    button.title = translate(QString::fromUtf8(button.isSelected ? selected : normal));
  };
  title(showOptionalListBtn, "收起左侧", "展开左侧");
  title(showStockDetailBtn, "收起右侧", "展开右侧");
  title(isOptionalBtn, "自选", "自选");
  title(fullScreenBtn, "收起全屏", "全屏");
}
