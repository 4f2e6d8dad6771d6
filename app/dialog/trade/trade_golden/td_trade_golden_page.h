// The deposit list dialog, 360 x 320: the head bar "入金", a divider, the
// "发起入金" banner (which replaces this dialog by the deposit notice), and
// the list area: the hint "入金记录请至[我的资金流水]中查看" while the list is
// empty, else a table (currency, amount, state) whose rows scroll within 160
// px. State 1 shows the tag "入金"; any other state the gold text "入账中".
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used); registering loads the list. A dialog closed
// another way still takes its controller with it.
#pragma once

#include <QPointer>

#include "dialog/trade/trade_golden/td_trade_golden_logic.h"
#include "widgets/dialog_frame.h"

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QTableWidget;

class TdTradeGoldenPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 320;
  static constexpr int kRowHeight = 32;
  static constexpr int kListHeight = 160;

  explicit TdTradeGoldenPage(QWidget* parent = nullptr);
  ~TdTradeGoldenPage() override;

  // An amount as the list writes it: the shortest text that reads back as
  // the number, with ".0" when it has no fraction (1000 -> "1000.0",
  // 1234.5 -> "1234.5").
  static QString priceText(double price);

  TdTradeGoldenLogic* logic() const { return logic_; }
  QAbstractButton* banner() const { return banner_; }
  QLabel* hint() const { return hint_; }
  // The header and the rows; hidden while the list is empty.
  QWidget* table() const { return table_; }
  QTableWidget* rows() const { return rows_; }

  QSize sizeHint() const override { return {kWidth, kHeight}; }

 protected:
  void retranslate() override;

 private:
  void redrawList();

  QPointer<TdTradeGoldenLogic> logic_;
  QAbstractButton* banner_ = nullptr;
  QStackedWidget* area_ = nullptr;
  QLabel* hint_ = nullptr;
  QWidget* table_ = nullptr;
  QList<QLabel*> headers_;
  QTableWidget* rows_ = nullptr;
};
