/*
 * The base list runs the click handler; the handler fires an event holding the card, so this
 * pop-up needs no pointer to the controller that opened it.
 */
#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"

#include "utils/eventbus/event_finance_select_result.h"

MyTradeStartGoldenCard::MyTradeStartGoldenCard(QList<Card> cards, QSize rowSize, QWidget* parent)
    : BankCardPopList(std::move(cards), rowSize,
                      [](const Card& card) { eventFinanceBus().fire(EventStartGoldenResult{card}); }, parent) {
  setObjectName(QStringLiteral("startGoldenCardList"));
}
