// The expiry-way dialog, fixed 390 x 330: the head "选择到期方式", the two
// ways with the shown one selected, and "确定".
//
// Constructing the view registers a fresh controller (one left by an earlier
// opening is replaced), so the dialog always opens on the contract's own
// way; the dialog removes its controller however it closes. A tap beside it
// does not close it.
#pragma once

#include <QPointer>
#include <functional>

#include "dialog/finance/finance_expire_way/finance_expire_way_logic.h"
#include "services/bean/resp_finance_record.h"
#include "widgets/dialog_frame.h"

class ExpireRadioButton;

class FinanceExpireWayPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;
  static constexpr int kHeight = 330;

  FinanceExpireWayPage(std::function<void(int way)> renewalCallBack, RespFinanceRecord financeRecord,
                       QWidget* parent = nullptr);
  ~FinanceExpireWayPage() override;

  FinanceExpireWayLogic* logic() const { return logic_; }
  ExpireRadioButton* ways() const { return ways_; }
  YouButtonPage* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  std::function<void(int)> renewalCallBack_;
  RespFinanceRecord record_;
  QPointer<FinanceExpireWayLogic> logic_;
  ExpireRadioButton* ways_ = nullptr;
  YouButtonPage* confirm_ = nullptr;
};
