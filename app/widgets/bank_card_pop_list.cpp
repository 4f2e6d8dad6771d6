/*
 * Builds one text per card for TextPopList and turns a picked row index back into the card at that
 * position.
 */
#include "widgets/bank_card_pop_list.h"

#include "platform/translations.h"
#include "services/bean/resp_bankcard_list.h"

QString BankCardPopList::rowText(const BankCardListModel& card) {
  return card.bankName + QStringLiteral("  ") + translate(QStringLiteral("尾号")) + card.cardNoTail;
}

namespace {

QStringList rowTexts(const QList<BankCardPopList::Card>& cards) {
  QStringList rows;
  rows.reserve(cards.size());
  for (const BankCardPopList::Card& card : cards) rows.append(BankCardPopList::rowText(*card));
  return rows;
}

}  // namespace

// The base is initialised before cards_, so rowTexts reads the list before it is moved; the row
// callback uses cards_ and must not run during base construction.
BankCardPopList::BankCardPopList(QList<Card> cards, QSize rowSize, std::function<void(const Card&)> onPick,
                                 QWidget* parent)
    : TextPopList(
          rowTexts(cards), rowSize, 14, 0,
          [this, onPick = std::move(onPick)](int row) {
            if (row < cards_.size() && onPick) onPick(cards_[row]);
          },
          parent),
      cards_(std::move(cards)) {}
