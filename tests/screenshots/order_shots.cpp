/*
 * Puts made-up orders straight into the state of the buy and sell forms of two trade pages and
 * saves a picture after each change. One stock is shared by the forms; fill() writes it together
 * with rules, typed text and amounts, then asks the form to redraw. A page is built before its
 * logics are looked up, and the sell side is switched to before it is filled. The first page and
 * its logics are gone before the second page is built.
 */
#include "screenshots/order_shots.h"

#include <QApplication>

#include "common/tool/app_tool.h"
#include "my_app.h"
#include "pages/trade/quick_new_trade/quick_new_side.h"
#include "pages/trade/quick_new_trade/quick_new_trade_page.h"
#include "pages/trade/trade_new/trade_new_buy_logic.h"
#include "pages/trade/trade_new/trade_new_page.h"
#include "pages/trade/trade_new/trade_new_sell_logic.h"
#include "platform/get.h"
#include "screenshots/shot_support.h"

namespace {

using shots::save;
using shots::settle;

// A Hong Kong stock with a full book, as a tick leaves it.
std::shared_ptr<StockInfo> demoStock() {
  auto stock = std::make_shared<StockInfo>();
  stock->id = 100001;
  stock->name = QStringLiteral("港湾银行");
  stock->code = QStringLiteral("00388");
  stock->innerCode = QStringLiteral("00388_HK");
  stock->marketNo = QStringLiteral("103");
  stock->type = 1;
  stock->lastPrice = 22.95;
  stock->preClosePrice = 22.80;
  // Index 0 is the best level: asks rise from 22.95 and bids fall from 22.9. The bid quantity of
  // 160000000 is far longer than its neighbours and shows how the column copes with it.
  stock->askPrices = {22.95, 23.0, 23.05, 23.1, 23.15};
  stock->askQtys = {12000, 8600, 245000, 3000, 1500};
  stock->bidPrices = {22.9, 22.85, 22.8, 22.75, 22.7};
  stock->bidQtys = {5400, 18800, 1200, 160000000, 700};
  // Ten percent either side of the previous close: 22.80 x 1.1 = 25.08 and 22.80 x 0.9 = 20.52.
  stock->limitUpPrice = 25.08;
  stock->limitDownPrice = 20.52;
  return stock;
}

// The quantities typed below, 2,000 and 20,000, are multiples of handsNum and lie between minValue
// and maxValue.
MinChangeModel demoRules() {
  MinChangeModel rules;
  rules.currency = QStringLiteral("HKD");
  rules.handsNum = 100;
  rules.minValue = 100;
  rules.maxValue = 100000;
  rules.isTradeTime = 1;
  rules.rate = 0.5;
  return rules;
}

// The form as a loaded stock and typed order leave it.
void fill(OrderFormLogic& logic, const std::shared_ptr<StockInfo>& stock) {
  OrderFormState& s = logic.state();
  s.stockInfo = stock;
  s.changeModel = demoRules();
  s.currency = QStringLiteral("HKD");
  // Matches the three decimals of the price typed below, "22.950".
  s.digitInt = 3;
  s.stockCodeVC.setText(stock->name);
  s.showCode = true;
  s.tradePriceVC.setText(QStringLiteral("22.950"));
  s.tradeNumVC.setText(QStringLiteral("2,000"));
  s.partIndex = 1;
  s.canBuyCount = 4000;
  s.marginRatio = 50;
  // The amounts are written by hand, not calculated here: 2,000 x 22.95 = 45900 is the estimate
  // and 50 % of it, 22950, the margin. Change the price, quantity or ratio and these must follow.
  s.marginAmount = 22950;
  s.availableCount = 2350;
  s.lendingCount = 500;
  s.estimateAmount = 45900;
  s.accountNo = QStringLiteral("88000001");
  logic.update();
}

}  // namespace

int renderOrderShots(MyApp& root, const QString& out, const QString& language) {
  Q_UNUSED(root);
  const std::shared_ptr<StockInfo> stock = demoStock();
  int written = 0;

  auto* box = new TradeNewPage;
  box->resize(TradeNewPage::kWidth, 560);
  box->show();
  auto& buy = platform::Get::find<TradeNewBuyLogic>();
  fill(buy, stock);
  if (!save(box, out, QStringLiteral("order_box_buy"), language)) return -1;
  ++written;
  buy.state().algorithmOn = true;
  buy.selectTradeType(1);
  buy.state().tradeNumVC.setText(QStringLiteral("20,000"));
  // Raised from the 4000 set by fill(), so that the 20,000 just typed stays within what can be
  // bought.
  buy.state().canBuyCount = 40000;
  buy.update();
  if (!save(box, out, QStringLiteral("order_box_buy_twap"), language)) return -1;
  ++written;
  // The switch comes before the lookup, so the sell form is the one on show when it is filled.
  platform::Get::find<TradeNewLogic>().switchSeg(1);
  fill(platform::Get::find<TradeNewSellLogic>(), stock);
  if (!save(box, out, QStringLiteral("order_box_sell"), language)) return -1;
  ++written;
  // The page goes before the logics it works with; removing those afterwards keeps the typed order
  // out of whatever asks for them next.
  delete box;
  platform::Get::remove<TradeNewBuyLogic>();
  platform::Get::remove<TradeNewSellLogic>();
  platform::Get::remove<TradeNewLogic>();

  auto* quick = new QuickNewTradePage;
  quick->show();
  fill(platform::Get::find<QuickNewBuyLogic>(), stock);
  if (!save(quick, out, QStringLiteral("quick_order_buy"), language)) return -1;
  ++written;
  platform::Get::find<QuickNewTradeLogic>().switchSeg(1);
  fill(platform::Get::find<QuickNewSellLogic>(), stock);
  if (!save(quick, out, QStringLiteral("quick_order_sell"), language)) return -1;
  ++written;
  delete quick;
  settle();
  return written;
}
