// The financing contract list, the second tab of the "me" page: a head bar
// 46 high (the note bar, the action bar with three buttons, or the
// confirmation-letter bar, by the selected row's status), the column header
// and the rows, which fill the rest and scroll.
//
// The view registers its controller the first time it is shown (the tab
// was opened), unless one is registered (which then stays and is used), so
// the list loads and announces the contract in force only from then on; the
// view removes only the controller it registered.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/mine/mine_finance_record/finance_record_logic.h"
#include "pages/mine/mine_finance_record/finance_record_rules.h"

class FinanceRecordModel;
class FinanceRecordRows;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class TdIconButton;

class FinanceRecordPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kBarHeight = 46;

  explicit FinanceRecordPage(QWidget* parent = nullptr);
  ~FinanceRecordPage() override;

  FinanceRecordLogic* logic() const { return logic_; }

  // The bar shown now, and its parts (nullptr where the bar has none).
  finance_record_rules::HeadBar getStatus() const;
  TdIconButton* refreshButton() const { return refresh_; }
  QLabel* noteText() const { return note_; }
  // Action bar: 0, 1, 2; letter bar: 0 is "查看确认书".
  QAbstractButton* barButton(int index) const;
  FinanceRecordRows* rows() const { return rows_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void redrawBar();
  void attach();

  bool ownsLogic_ = false;
  QPointer<FinanceRecordLogic> logic_;
  QWidget* bar_ = nullptr;
  QHBoxLayout* barRow_ = nullptr;
  TdIconButton* refresh_ = nullptr;
  QLabel* note_ = nullptr;
  QList<QAbstractButton*> buttons_;
  FinanceRecordModel* model_ = nullptr;
  FinanceRecordRows* rows_ = nullptr;
};
