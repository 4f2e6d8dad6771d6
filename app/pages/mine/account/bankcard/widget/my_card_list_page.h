// The bank-card tab's table: a box with a 1-wide rounded outline filling the
// tab below the bar; a 32-high header ("卡号/账号" in a 500-wide column, then
// "所属银行") and one 32-high row per card below it, scrolling: a divider, the
// card's number as shown, the bank's logo (16 x 16, or a placeholder while it
// has not arrived or cannot be had) and the bank's name. The row at
// `selectIndex` is highlighted; a click on a row hands its index to
// `onSelect`.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "services/bean/resp_bankcard_list.h"

class QLabel;
class QListView;
class MyCardListModel;

class MyCardListPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 32;
  static constexpr int kNumberColumn = 500;
  static constexpr int kLogoSide = 16;

  using Card = std::shared_ptr<const BankCardListModel>;

  MyCardListPage(std::function<void(int)> onSelect, int selectIndex, QList<Card> cardList,
                 QWidget* parent = nullptr);

  // A rebuild with other cards or another selection.
  void setCards(int selectIndex, QList<Card> cardList);

  QListView* list() const { return list_; }
  int selectIndex() const;
  // Where row `index` is drawn, in the list's viewport.
  QRect rowRect(int index) const;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void retranslate();

  MyCardListModel* model_;
  QLabel* numberHead_;
  QLabel* bankHead_;
  QListView* list_;
};
