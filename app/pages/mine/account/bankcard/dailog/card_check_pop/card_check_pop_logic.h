// The personal card view's controller: it takes the tab's selected card and
// turns its stored area ids into names, asking for the area list of its
// country when it starts (nothing for the other bank).
#pragma once

#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_state.h"
#include "platform/controller.h"

class QWidget;

class CardCheckPopLogic : public platform::Controller {
  Q_OBJECT
 public:
  static inline const QString kView = QStringLiteral("cardCheckView");

  CardCheckPopLogic();

  CardCheckPopState& state() { return state_; }

  void onInit() override { initModifyNormalBank(); }

  void initModifyNormalBank();
  void closeDialog(QWidget* context);

 private:
  CardCheckPopState state_;
};
