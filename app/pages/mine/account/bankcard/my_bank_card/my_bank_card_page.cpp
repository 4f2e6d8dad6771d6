/*
 * Builds the bank-card tab out of an operation bar above a card table and ties both to one
 * MyBankCardLogic. Presses and row clicks go to the controller; its state comes back through the
 * kTab watch, which makes redraw() push the counts, the selection and the cards into both widgets.
 * The page itself holds no card data.
 */
#include "pages/mine/account/bankcard/my_bank_card/my_bank_card_page.h"

#include <QVBoxLayout>

#include "pages/mine/account/bankcard/widget/my_card_list_page.h"
#include "pages/mine/account/bankcard/widget/my_card_operate_page.h"
#include "platform/get.h"

namespace {

constexpr int kMargin = 15;

}  // namespace

MyBankCardPage::MyBankCardPage(QWidget* parent)
    : QWidget(parent), logic_(&platform::Get::putIfAbsent<MyBankCardLogic>()) {
  setObjectName(QStringLiteral("myBankCardPage"));
  // Turns a controller method into a button callback. logic_ is tested at each press because the
  // controller can go before the page does.
  const auto run = [this](void (MyBankCardLogic::*action)()) {
    return [this, action] {
      if (logic_) (logic_.data()->*action)();
    };
  };
  const MyBankCardState& s = logic_->state();
  operate_ = new MyCardOperatePage(int(s.cardList.size()), s.organUserType, run(&MyBankCardLogic::addCard),
                                   run(&MyBankCardLogic::modifyCard), run(&MyBankCardLogic::deleteCard),
                                   run(&MyBankCardLogic::initBankCardListData), run(&MyBankCardLogic::checkCard),
                                   this);
  table_ = new MyCardListPage(
      [this](int index) {
        if (logic_) logic_->clickBankIndex(index);
      },
      s.selectIndex, s.cardList, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, 0, kMargin, kMargin);
  column->setSpacing(0);
  column->addWidget(operate_);
  column->addWidget(table_, 1);
  logic_->watch(this, {MyBankCardLogic::kTab}, [this] { redraw(); });
}

void MyBankCardPage::redraw() {
  if (!logic_) return;
  const MyBankCardState& s = logic_->state();
  operate_->setCounts(int(s.cardList.size()), s.organUserType);
  table_->setCards(s.selectIndex, s.cardList);
}
