// The deposit notice's card pop-up: one row 30 high per card, "<bank>  尾号
// <last four>", on the head bar's background; the list scrolls when the
// pop-up is lower than its rows. A click on a row fires EventStartGoldenResult
// with that card on the finance bus; the notice's controller hears it,
// closes the pop-up and takes the card.
#pragma once

#include <QList>
#include <QListWidget>
#include <memory>

struct BankCardListModel;

class MyTradeStartGoldenCard : public QListWidget {
  Q_OBJECT
 public:
  explicit MyTradeStartGoldenCard(QList<std::shared_ptr<const BankCardListModel>> cards, QWidget* parent = nullptr);

  // The text of a card's row and of the notice's card field.
  static QString rowText(const BankCardListModel& card);

 private:
  QList<std::shared_ptr<const BankCardListModel>> cards_;
};
