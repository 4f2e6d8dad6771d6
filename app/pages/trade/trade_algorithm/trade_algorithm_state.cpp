/*
 * Sets up the refresh button's title, its plain and hover images and its square size; the other
 * state keeps its declared defaults.
 */
#include "pages/trade/trade_algorithm/trade_algorithm_state.h"

namespace {
constexpr int kRefreshWidth = 18;
}  // namespace

TradeAlgorithmState::TradeAlgorithmState() {
  refreshBtn.title = QStringLiteral("刷新");
  refreshBtn.image = QStringLiteral("assets/images/list_icon_refresh.png");
  refreshBtn.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
  refreshBtn.size = QSize(kRefreshWidth, kRefreshWidth);
}
