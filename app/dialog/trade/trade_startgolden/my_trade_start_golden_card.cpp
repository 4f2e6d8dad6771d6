#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"

#include "dialog/trade/trade_startgolden/trade_start_golden_logic.h"
#include "utils/eventbus/event_finance_select_result.h"

MyTradeStartGoldenCard::MyTradeStartGoldenCard(QList<Card> cards, QWidget* parent)
    : BankCardPopList(std::move(cards),
                      QSize(TradeStartGoldenLogic::kPopWidth, TradeStartGoldenLogic::kRowHeight),
                      [](const Card& card) { eventFinanceBus().fire(EventStartGoldenResult{card}); }, parent) {
  setObjectName(QStringLiteral("startGoldenCardList"));
}
