// The open-order dialog "订单申请": an order opening a position at the terms
// of one quote of an enquiry. The page registers its BuildStoreLogic while it
// lives; the enquiry list opens it with TdDialogLayer::open(page, false).
#pragma once

#include "pages/trade/option/build_store/build_store_logic.h"
#include "pages/trade/option/option_order/open_order_dialog.h"
#include "services/bean/enquiry_list.h"

class BuildStorePage : public OpenOrderDialog {
  Q_OBJECT
 public:
  explicit BuildStorePage(const EnquiryList& quote, QWidget* parent = nullptr);
  ~BuildStorePage() override;

 protected:
  QString accountCurrency() const override;
  QString applicableNotional() const override;
  void refresh() override;

 private:
  BuildStoreLogic& logic_;
  OptionDropButton* currency_;
};
