/*
 * Builds the quick-order dialog and keeps its chosen side in QuickNewTradeLogic. A click on the
 * switch goes to switchSeg, whose update makes the page call showIndex, which marks the switch and
 * brings up that side's form, building it on first use. The close icon takes the same road:
 * closePop sends the kClose update and the page closes itself. The destructor then takes the
 * controllers out of the registry.
 */
#include "pages/trade/quick_new_trade/quick_new_trade_page.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "pages/trade/quick_new_trade/quick_new_side.h"
#include "pages/trade/trade_new/view/order_side_switch.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/button_switch_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kTopGap = 10;
constexpr int kSwitchGap = 20;
constexpr int kSwitchLeft = 20;
}  // namespace

QuickNewBuyPage::QuickNewBuyPage(QWidget* parent)
    : OrderFormPage(platform::Get::putIfAbsent<QuickNewBuyLogic>(), parent) {}

QuickNewSellPage::QuickNewSellPage(QWidget* parent)
    : OrderFormPage(platform::Get::putIfAbsent<QuickNewSellLogic>(), parent) {}

void QuickNewTradeLogic::switchSeg(int index) {
  state_.index = index;
  update();
}

// The dialog closes on it; its destruction removes the three controllers.
void QuickNewTradeLogic::closePop() { update({kClose}); }

// switch_ reads its labels and index from logic_ while it is initialised, so logic_ must stay
// declared before it.
QuickNewTradePage::QuickNewTradePage(std::shared_ptr<StockInfo> stock, QWidget* parent)
    : DialogFrame(QStringLiteral("quickNewTradePage"), parent),
      logic_(platform::Get::putIfAbsent<QuickNewTradeLogic>()),
      head_(new MyAlertHeadPage(translate(QStringLiteral("快速下单")), [this] { logic_.closePop(); }, this)),
      switch_(OrderSideSwitch::create(logic_.state().buttonList, logic_.state().index,
                                      [this](int index) { logic_.switchSeg(index); }, this)),
      pager_(new QStackedWidget(this)) {
  setFixedSize(kWidth, kHeight);
  // Must come before showIndex below, which builds the first form and hands it this stock.
  logic_.state().stockInfo = std::move(stock);
  column()->addWidget(head_);
  column()->addSpacing(kTopGap);
  auto* switchRow = new QHBoxLayout;
  switchRow->setContentsMargins(kSwitchLeft, 0, 0, 0);
  switchRow->addWidget(switch_);
  switchRow->addStretch(1);
  column()->addLayout(switchRow);
  column()->addSpacing(kSwitchGap);
  column()->addWidget(pager_, 1);
  logic_.watch(this, {}, [this] { showIndex(logic_.index()); });
  logic_.watch(this, {QuickNewTradeLogic::kClose}, [this] { closeDialog(); });
  showIndex(logic_.index());
}

QuickNewTradePage::~QuickNewTradePage() {
  // However the dialog closed (its close icon, or the shell closing the
  // overlays), its controllers go with it.
  platform::Get::removeIfSame(platform::Get::tryFind<QuickNewBuyLogic>());
  // Created by the sell form, so there may be none if that side was never shown.
  platform::Get::removeIfSame(platform::Get::tryFind<QuickNewSellLogic>());
  platform::Get::removeIfSame(&logic_);
}

QuickNewTradePage* QuickNewTradePage::open(std::shared_ptr<StockInfo> stock) {
  auto* dialog = new QuickNewTradePage(std::move(stock));
  // When the layer does not take the dialog, the caller gets null.
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false) ? dialog : nullptr;
}

QWidget* QuickNewTradePage::page(int index) {
  // Index 0 is the buy form and 1 the sell form; pages_ has no third slot. A QPointer turns null
  // when its form is destroyed, so the form would then be built again.
  if (!pages_[index]) {
    OrderFormPage* form = index == 0 ? static_cast<OrderFormPage*>(new QuickNewBuyPage) : new QuickNewSellPage;
    pages_[index] = form;
    pager_->addWidget(form);
    // Each form loads the dialog's stock when it is first shown.
    if (const std::shared_ptr<StockInfo>& stock = logic_.state().stockInfo) form->logic().getStockData(stock);
  }
  return pages_[index];
}

void QuickNewTradePage::showIndex(int index) {
  switch_->setSelected(index);
  pager_->setCurrentWidget(page(index));
}

void QuickNewTradePage::retranslate() { head_->setTitle(translate(QStringLiteral("快速下单"))); }
