/*
 * Puts a buy/sell switch over a pager that holds one order form per side. A click on the switch
 * only changes the index in the registered controller; its update() runs the page's watch, and
 * showIndex then marks the side and raises its form. The constructor ends with a direct showIndex,
 * so the first side appears without waiting for a change.
 */
#include "pages/trade/trade_new/trade_new_page.h"

#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "pages/trade/trade_new/manager/color_tool.h"
#include "pages/trade/trade_new/trade_new_side_pages.h"
#include "pages/trade/trade_new/view/order_side_switch.h"
#include "platform/get.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/button_switch_page.h"

namespace {
constexpr int kTopGap = 10;
constexpr int kSwitchGap = 20;
}  // namespace

void TradeNewLogic::switchSeg(int index) {
  state_.index = index;
  state_.pageController.jumpToPage(index);
  update();
}

void TradeNewLogic::onInit() {
  // The box shown again opens on the side it had.
  streamTrade_ = eventbus().on<EventTradeTypeRefresh>(this, [this](const EventTradeTypeRefresh&) {
    state_.pageController.jumpToPage(state_.index);
    update();
  });
}

void TradeNewLogic::onClose() { streamTrade_.cancel(); }

// logic_ must be initialised before switch_, which reads its titles and index; the member order in
// the class ensures this.
TradeNewPage::TradeNewPage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::putIfAbsent<TradeNewLogic>()),
      switch_(OrderSideSwitch::create(logic_.state().buttonList, logic_.state().index,
                                      [this](int index) { logic_.switchSeg(index); }, this)),
      pager_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("tradeNewPage"));
  setFixedWidth(kWidth);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, TradeColorTool().bgColor());
  setPalette(palette);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, kTopGap, 0, 0);
  column->setSpacing(0);
  column->addWidget(switch_, 0, Qt::AlignLeft);
  // Gives way, as the form's own gaps, where the box is short.
  column->addSpacerItem(new QSpacerItem(0, kSwitchGap, QSizePolicy::Minimum, QSizePolicy::Preferred));
  column->addWidget(pager_, 1);
  logic_.watch(this, {}, [this] { showIndex(logic_.index()); });
  showIndex(logic_.index());
}

QWidget* TradeNewPage::page(int index) {
  // `index` must be 0 or 1, the two slots of pages_. A QPointer turns null when its page is
  // destroyed, so such a page is built anew.
  if (!pages_[index]) {
    pages_[index] = index == 0 ? static_cast<QWidget*>(new TradeNewBuyPage) : new TradeNewSellPage;
    // The page is created without a parent; addWidget makes the pager its owner.
    pager_->addWidget(pages_[index]);
  }
  return pages_[index];
}

void TradeNewPage::showIndex(int index) {
  switch_->setSelected(index);
  pager_->setCurrentWidget(page(index));
}
