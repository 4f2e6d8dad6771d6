// The change of an open order, "订单修改": its notional, way and price or
// window. The page registers its BuildModifyLogic while it lives; the order
// detail opens it with TdDialogLayer::open(page, false).
#pragma once

#include "pages/trade/option/build_modify/build_modify_logic.h"
#include "pages/trade/option/option_order/open_order_dialog.h"
#include "services/bean/underlying_list_item.h"

class BuildModifyPage : public OpenOrderDialog {
  Q_OBJECT
 public:
  explicit BuildModifyPage(const UnderlyingListItem& order, QWidget* parent = nullptr);
  ~BuildModifyPage() override;

 protected:
  QString accountCurrency() const override;
  QString applicableNotional() const override;

 private:
  BuildModifyLogic& logic_;
};
