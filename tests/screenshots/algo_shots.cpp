#include "screenshots/algo_shots.h"

#include <QApplication>

#include "common/color/fixed_colors.h"
#include "my_app.h"
#include "pages/trade/algo/tool/algo_tool.h"
#include "pages/trade/algo/view/algo_order.h"
#include "pages/trade/algo/view/order_num_warn.h"
#include "pages/trade/algo/view/select_pop.h"
#include "pages/trade/trade_new/manager/order_rules.h"
#include "platform/overlay.h"
#include "screenshots/shot_support.h"

namespace {

using shots::save;
using shots::tr;

// A limit TWAP buy as the buy form confirms it.
AlgoDialogModel twapBuy() {
  AlgoDialogModel model;
  model.algoType = AlgoTool::kTwap;
  model.algoName = QStringLiteral("TWAP");
  model.stockName = QStringLiteral("港湾银行");
  model.stockCode = QStringLiteral("600001");
  model.sideText = QStringLiteral("（") + tr("买") + QStringLiteral("）");
  model.priceText = QStringLiteral("12.50");
  model.numText = OrderRules::sharesText(QStringLiteral("120,000"), tr("股"));
  model.amountText = QStringLiteral("1,500,000.00 CNY ≈ 1,650,000.00 HKD");
  return model;
}

// A trigger sell at the rival price.
AlgoDialogModel triggerSell() {
  AlgoDialogModel model = twapBuy();
  model.algoType = AlgoTool::kTrigger;
  model.algoName = QStringLiteral("Trigger");
  model.sideText = QStringLiteral("（") + tr("卖") + QStringLiteral("）");
  model.priceText = tr("对手一档");
  model.conditionText = tr("大于等于");
  model.triggerPriceText = QStringLiteral("12.30");
  return model;
}

}  // namespace

int renderAlgoShots(MyApp& root, const QString& out, const QString& language) {
  const QSize before = root.size();
  root.resize(1000, 640);
  // A toast of an earlier screen runs out first, so it does not cover the shots.
  shots::waitOutToasts(0, 10000);
  const shots::Dialog dialogs[] = {
      {"algo_order_twap", [] { AlgoOrderDialog::open(twapBuy(), TdFixedColors::rise(), {}); }},
      {"algo_order_trigger",
       [] { AlgoOrderDialog::open(triggerSell(), TdFixedColors::of(TdFixedColors::kSellSide), {}); }},
      {"algo_num_warn", [] { TradeNumWarn::open(AlgoTool::subOrderLimit(std::nullopt, AlgoTool::kTwap)); }},
  };
  // Each slides in and comes to rest in its place.
  const int written = shots::shootDialogs(root, out, language, dialogs, /*slide=*/true);
  if (written < 0) return -1;

  // The kinds of an order form, as the pick list shows them under the field.
  AlgoSelectPop pop({QStringLiteral("大于"), QStringLiteral("大于等于"), QStringLiteral("小于"), QStringLiteral("小于等于")},
                    {});
  pop.resize(200, 120);
  pop.show();
  const bool ok = save(&pop, out, QStringLiteral("algo_select_pop"), language);
  pop.hide();
  root.resize(before);
  shots::settle();
  return ok ? written + 1 : -1;
}
