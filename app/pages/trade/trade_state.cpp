/*
 * Supplies the trade screen's title keys and option page kinds; the lists are built on first call
 * and handed out by reference, so callers share one copy.
 */
#include "pages/trade/trade_state.h"

TradeState::TradeState(OptionalState* optionalState) : optionalState(optionalState) {}

QString TradeState::titleOf(ListPage page) {
  switch (page) {
    case ListPage::Positions: return QStringLiteral("持仓");
    case ListPage::Orders: return QStringLiteral("委托");
    case ListPage::Algorithms: return QStringLiteral("算法单");
    case ListPage::History: return QStringLiteral("历史");
    case ListPage::LendingPool: return QStringLiteral("券池");
  }
  // Reached only for a value that is no enumerator.
  return {};
}

// The position is the tab number held in kChartSelectedType: 0 is 分时, 6 is 日K.
const QStringList& TradeState::chartTabs() {
  static const QStringList tabs{QStringLiteral("分时"),   QStringLiteral("1分钟"),  QStringLiteral("5分钟"),
                                QStringLiteral("10分钟"), QStringLiteral("30分钟"), QStringLiteral("1小时"),
                                QStringLiteral("日K")};
  return tabs;
}

const QStringList& TradeState::optionTitles() {
  static const QStringList titles{QStringLiteral("持仓合约"), QStringLiteral("询价"), QStringLiteral("订单"),
                                  QStringLiteral("历史合约")};
  return titles;
}

// Runs parallel to optionTitles(): entry 1 is Enquiries here and 询价 there, so both lists must
// change together.
const QList<TradeState::OptionPage>& TradeState::optionPageKinds() {
  static const QList<OptionPage> kinds{OptionPage::Positions, OptionPage::Enquiries, OptionPage::Orders,
                                       OptionPage::History};
  return kinds;
}
