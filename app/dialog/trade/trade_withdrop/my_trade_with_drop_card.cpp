#include "dialog/trade/trade_withdrop/my_trade_with_drop_card.h"

#include "dialog/trade/trade_withdrop/trade_with_drop_logic.h"
#include "utils/eventbus/event_finance_select_result.h"

MyTradeWithDropCard::MyTradeWithDropCard(QList<Card> cards, QWidget* parent)
    : BankCardPopList(std::move(cards), QSize(TradeWithDropLogic::kPopWidth, TradeWithDropLogic::kRowHeight),
                      [](const Card& card) { eventFinanceBus().fire(EventWithDropResult{card}); }, parent) {
  setObjectName(QStringLiteral("withDropCardList"));
}
