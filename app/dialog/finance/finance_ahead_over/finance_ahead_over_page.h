// The signing dialog of an early termination, 390 wide: the head "签署融资
// 提前终止协议", the greeting, a box "the letter was read" with the link to
// the letter "融资提前终止确认书", the agreement's explanation, a box
// "withdraw afterwards" and "同意并确认".
//
// Constructing the view registers a fresh controller (one left by an earlier
// opening is replaced), so the boxes start unticked; the dialog removes its
// controller however it closes. A tap beside it does not close it.
#pragma once

#include <QPointer>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_logic.h"
#include "widgets/dialog_frame.h"

class QCheckBox;
class QLabel;

class FinanceAheadOverPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;

  explicit FinanceAheadOverPage(qint64 applyId, QWidget* parent = nullptr);
  ~FinanceAheadOverPage() override;

  FinanceAheadOverLogic* logic() const { return logic_; }
  qint64 applyId() const { return applyId_; }

  QCheckBox* readBox() const { return read_; }
  QCheckBox* withdrawBox() const { return withdraw_; }
  QLabel* letterLink() const { return link_; }
  YouButtonPage* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  void redrawProtocol();

  qint64 applyId_;
  QPointer<FinanceAheadOverLogic> logic_;
  QCheckBox* read_ = nullptr;
  QCheckBox* withdraw_ = nullptr;
  QLabel* link_ = nullptr;
  YouButtonPage* confirm_ = nullptr;
};
