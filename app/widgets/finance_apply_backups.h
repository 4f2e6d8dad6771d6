// The confirmation of a change of a financing contract: what a change means
// for the contract, the question, and "确定", whose action is the opener's.
// 390 wide, as tall as its content; only the close icon closes it by itself
// (the opener closes it after acting).
#pragma once

#include <functional>

#include "widgets/dialog_frame.h"

class FinanceApplyBackups : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 390;

  explicit FinanceApplyBackups(std::function<void()> confirm, QWidget* parent = nullptr);

  YouButtonPage* confirmButton() const { return confirm_; }
  QAbstractButton* closeButton() const;

 private:
  YouButtonPage* confirm_ = nullptr;
};
