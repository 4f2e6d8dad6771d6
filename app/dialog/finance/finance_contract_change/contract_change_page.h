// The ratio-change dialog, fixed 390 x 330: the head "融资比例变更申请",
// the current ratio, the ratio box, the closing and warning lines of the
// picked ratio, the explanation and "提交".
//
// Constructing the view registers a fresh controller (one left by an earlier
// opening is replaced); the dialog removes its controller however it
// closes. A tap beside it does not close it.
#pragma once

#include <QPointer>

#include "dialog/finance/finance_contract_change/contract_change_logic.h"
#include "services/bean/resp_finance_record.h"
#include "widgets/dialog_frame.h"

class QLabel;
class OutlinedBox;

class ContractChangePage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 330;

  explicit ContractChangePage(const RespFinanceRecord& record, QWidget* parent = nullptr);
  ~ContractChangePage() override;

  ContractChangeLogic* logic() const { return logic_; }

  QLabel* currentRatio() const { return current_; }
  QWidget* ratioBox() const { return ratioBox_; }
  QLabel* ratioText() const { return ratioText_; }
  QLabel* closeLine() const { return closeLine_; }
  QLabel* warnLine() const { return warnLine_; }
  YouButtonPage* submitButton() const { return submit_; }
  QAbstractButton* closeButton() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void redraw();

  QPointer<ContractChangeLogic> logic_;
  QLabel* current_ = nullptr;
  QWidget* ratioBox_ = nullptr;
  QLabel* ratioText_ = nullptr;
  QLabel* closeLine_ = nullptr;
  QLabel* warnLine_ = nullptr;
  YouButtonPage* submit_ = nullptr;
};
