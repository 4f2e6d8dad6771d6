// The withdrawal dialog's card pop-up: one row 30 high per card, "<bank>
// 尾号<last four>", on the panel background; the list scrolls when the
// pop-up is lower than its rows. A click on a row fires EventWithDropResult
// with that card on the finance bus; the dialog's controller hears it,
// closes the pop-up and takes the card.
#pragma once

#include <QList>
#include <QListWidget>
#include <memory>

struct BankCardListModel;

class MyTradeWithDropCard : public QListWidget {
  Q_OBJECT
 public:
  explicit MyTradeWithDropCard(QList<std::shared_ptr<const BankCardListModel>> cards, QWidget* parent = nullptr);

  // The text of a card's row (and of the dialog's card selector).
  static QString rowText(const BankCardListModel& card);

 private:
  QList<std::shared_ptr<const BankCardListModel>> cards_;
};
