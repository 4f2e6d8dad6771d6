/*
 * Supplies the object name, title and message for stopping with cancellation; layout, buttons and
 * closing come from AlgorithmStopDialog.
 */
#include "dialog/trade/trade_algorithm/trade_algorithm_over_and_revoke.h"

TradeOverAndRevocation::TradeOverAndRevocation(std::function<void()> onConfirm, QWidget* parent)
    : AlgorithmStopDialog(QStringLiteral("tradeOverAndRevocation"), QStringLiteral("终止并撤单"),
                          QStringLiteral("终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?"),
                          std::move(onConfirm), parent) {}
