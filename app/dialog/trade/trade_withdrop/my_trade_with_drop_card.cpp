/*
 * Passes cards and row size to the shared pop-up list and turns a clicked row into an
 * EventWithDropResult.
 */
#include "dialog/trade/trade_withdrop/my_trade_with_drop_card.h"

#include "utils/eventbus/event_finance_select_result.h"

MyTradeWithDropCard::MyTradeWithDropCard(QList<Card> cards, QSize rowSize, QWidget* parent)
    : BankCardPopList(std::move(cards), rowSize,
                      [](const Card& card) { eventFinanceBus().fire(EventWithDropResult{card}); }, parent) {
  setObjectName(QStringLiteral("withDropCardList"));
}
