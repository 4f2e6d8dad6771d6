// The state of one order form: the full buy and sell forms of the order-entry
// box and the quick buy and sell forms of the quick-order dialog all keep the
// same record. The quick forms leave the order kinds, the window, the trigger
// and the rival levels alone (a limit price only).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "pages/trade/trade_new/manager/order_rules.h"
#include "platform/focus_node.h"
#include "platform/text_controller.h"
#include "services/bean/min_change_model.h"
#include "services/bean/resp_algo_time_configure.h"
#include "services/bean/stock_info.h"
#include "utils/database/db_user.h"

struct OrderFormState {
  // Order kinds: the limit order and the three algorithmic kinds (the last
  // three are shown as written).
  const QStringList typeList{QStringLiteral("限价单"), QStringLiteral("TWAP"), QStringLiteral("VWAP"),
                             QStringLiteral("Trigger")};
  const QStringList priceList{QStringLiteral("限价"), QStringLiteral("市价")};
  const QStringList marketList{QStringLiteral("对手一档"), QStringLiteral("对手二档")};
  const QStringList conditionList{QStringLiteral("大于"), QStringLiteral("大于等于"), QStringLiteral("小于"),
                                  QStringLiteral("小于等于")};

  int typeIndex = 0;
  int priceIndex = 0;
  int marketIndex = 0;
  int conditionIndex = 0;
  QString startTime;  // "yyyy-MM-dd HH:mm"
  QString endTime;
  bool algorithmOn = false;
  int partIndex = -1;  // the quantity shortcut chosen; -1 none
  bool isWarn = false;  // the stock trades through the QFII channel
  QString currency;
  QString accountNo;  // quick forms: the stock trading account

  platform::TextController stockCodeVC;
  platform::TextController tradeNumVC;
  platform::TextController tradePriceVC;
  platform::TextController triggerPriceVC;

  // HKD per unit of `currency`, for this side; none when the house gave no
  // usable rate, and then every HKD figure of the form is unknown ("--").
  std::optional<double> rate = 1.0;
  int digitInt = 2;
  std::optional<MinChangeModel> changeModel;
  std::shared_ptr<StockInfo> stockInfo;
  QList<std::shared_ptr<StockInfo>> searchList;
  bool showCode = false;
  std::optional<DBUser> dbUser;
  std::optional<AlgoTimeInfo> algoTimeInfo;
  double rivalPrice1 = 0;
  double rivalPrice2 = 0;

  // Buy side; the quantity and the margin are unknown without the rate or
  // the available principal.
  std::optional<qint64> canBuyCount = 0;
  std::optional<double> marginAmount = 0.0;
  double marginRatio = 0;  // per cent
  // Sell side.
  qint64 availableCount = 0;
  qint64 lendingCount = 0;
  std::optional<double> estimateAmount = 0.0;  // in HKD

  // Focus: the form as a whole, its fields, the four shortcuts and the
  // submit button.
  platform::FocusNode rootFocusNode;
  platform::FocusNode typeFocusNode;
  platform::FocusNode codeFocusNode;
  platform::FocusNode triggerFocusNode;
  platform::FocusNode priceFocusNode;
  platform::FocusNode numFocusNode;
  std::array<platform::FocusNode, 4> partFocusNodes;
  platform::FocusNode submitFocusNode;

  bool isAlgorithmic() const { return typeIndex != 0; }
  OrderFigures figures() const {
    return {changeModel, tradePriceVC.text(), tradeNumVC.text(), priceIndex, marketIndex,
            rivalPrice1, rivalPrice2,         digitInt};
  }
};
