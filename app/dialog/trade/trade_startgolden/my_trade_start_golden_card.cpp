#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"

#include "utils/eventbus/event_finance_select_result.h"

MyTradeStartGoldenCard::MyTradeStartGoldenCard(QList<Card> cards, QSize row, QWidget* parent)
    : BankCardPopList(std::move(cards), row,
                      [](const Card& card) { eventFinanceBus().fire(EventStartGoldenResult{card}); }, parent) {
  setObjectName(QStringLiteral("startGoldenCardList"));
}
