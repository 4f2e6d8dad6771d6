// The view of an order form (full or quick, buy or sell): the form column,
// a 1 px separator and the five-level order book. Given less than its full
// height, the gaps between the rows and the book's rows draw closer, so that
// the whole form, its button included, stays in sight. The widgets are built
// once; every update of the controller refreshes what they show and which
// rows stand. A click on the page outside its controls gives the focus to
// the form; Tab does not walk the widgets, the controller moves the focus.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class AddSubButtonPage;
class OrderDropRow;
class OrderFormLogic;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;
class SearchCodePopView;
class TradeQuickNumPage;
class TradeSharesView;
class TradeTimeSelect;
class TradeWarnPage;
class YouButtonPage;

class OrderFormPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFormWidth = 325;
  static constexpr int kBookWidth = 260;
  static constexpr int kQuickBookWidth = 272;

  OrderFormLogic& logic() const { return logic_; }

  SearchCodePopView* search() const { return search_; }
  AddSubButtonPage* priceField() const { return price_; }
  AddSubButtonPage* numField() const { return num_; }
  TradeQuickNumPage* shortcuts() const { return shortcuts_; }
  TradeSharesView* book() const { return book_; }
  OrderDropRow* typeRow() const { return typeRow_; }
  OrderDropRow* priceTypeRow() const { return priceTypeRow_; }
  OrderDropRow* marketRow() const { return marketRow_; }
  OrderDropRow* conditionRow() const { return conditionRow_; }
  TradeTimeSelect* windowRow() const { return window_; }
  QLineEdit* triggerField() const { return trigger_; }
  QLabel* maximumLine() const { return maximum_; }
  QLabel* amountLine() const { return amount_; }
  QLabel* accountLine() const { return account_; }
  TradeWarnPage* warn() const { return warn_; }
  YouButtonPage* submitButton() const { return submit_; }

 protected:
  explicit OrderFormPage(OrderFormLogic& logic, QWidget* parent = nullptr);

  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  void refresh();
  // Adds a row of the form column, with the gap under it.
  void addRow(QWidget* row);
  // Gaps of `rowGap` under the rows shown, that give way where the form is
  // short.
  void spaceRows(int rowGap);
  void openPick(OrderDropRow* row, const QStringList& keys, QSize size, void (OrderFormLogic::*select)(int));
  void openTimePicker(int which);

  OrderFormLogic& logic_;
  // A page can outlive its controller briefly (a dialog closed and deleted
  // later): it then redraws nothing.
  QPointer<OrderFormLogic> alive_;
  QVBoxLayout* column_ = nullptr;
  QList<std::pair<QWidget*, QSpacerItem*>> rows_;
  TradeWarnPage* warn_ = nullptr;
  QLabel* accountLabel_ = nullptr;
  QLabel* account_ = nullptr;
  OrderDropRow* typeRow_ = nullptr;
  SearchCodePopView* search_ = nullptr;
  TradeTimeSelect* window_ = nullptr;
  OrderDropRow* conditionRow_ = nullptr;
  QLineEdit* trigger_ = nullptr;
  OrderDropRow* priceTypeRow_ = nullptr;
  OrderDropRow* marketRow_ = nullptr;
  QWidget* priceRow_ = nullptr;
  AddSubButtonPage* price_ = nullptr;
  QLabel* currency_ = nullptr;
  AddSubButtonPage* num_ = nullptr;
  QLabel* maximum_ = nullptr;
  TradeQuickNumPage* shortcuts_ = nullptr;
  QLabel* amount_ = nullptr;
  YouButtonPage* submit_ = nullptr;
  TradeSharesView* book_ = nullptr;
};
