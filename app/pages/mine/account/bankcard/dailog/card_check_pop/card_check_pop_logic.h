// The personal card view's controller: it takes the card it is opened with and
// turns its stored area ids into names, asking for the area list of its
// country when it starts (nothing for the other bank).
#pragma once

#include "pages/mine/account/bankcard/dailog/bank_card_dialog_input.h"
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_state.h"
#include "platform/controller.h"

class QWidget;

class CardCheckPopLogic : public platform::Controller {
  Q_OBJECT
 public:
  static inline const QString kView = QStringLiteral("cardCheckView");

  explicit CardCheckPopLogic(const BankCardDialogInput& input);

  CardCheckPopState& state() { return state_; }

  void onInit() override { initModifyNormalBank(); }

  void initModifyNormalBank();
  void closeDialog(QWidget* context);

 private:
  CardCheckPopState state_;
};
