/*
 * Connects the filter bar and the table to two controllers: the filters live in the
 * OptionTradeLogic, the rows in the main controller's state. A query goes from the button through
 * getList to the main controller and comes back as an option list update that refills the model. A
 * link click goes from the row number through the model to a contract for the logic.
 */
#include "pages/trade/option/option_trade/option_trade_page.h"

#include "pages/main/main_logic.h"
#include "pages/trade/option/option_common/option_filter_bar.h"
#include "pages/trade/option/option_trade/option_trade_model.h"
#include "platform/get.h"
#include "platform/translations.h"

namespace {

constexpr int kBarHeight = 60;
constexpr int kRowHeight = 32;
constexpr int kTitleHeight = 40;

}  // namespace

// Members are initialised in the order the class declares them, so model_ exists when table_ takes
// it.
OptionTradePage::OptionTradePage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::putIfAbsent<OptionTradeLogic>()),
      main_(platform::Get::find<MainLogic>()),
      bar_(new OptionFilterBar(kBarHeight, this)),
      model_(new OptionTradeModel),
      table_(new OptionTableView(model_, kRowHeight, kTitleHeight, this)) {
  setObjectName(QStringLiteral("optionTradePage"));
  table_->setObjectName(QStringLiteral("optionTradeTable"));
  layOutOptionTab(this, bar_, table_);

  OptionTradeState& s = logic_.state();
  bar_->addField(QStringLiteral("合约编号"), 70, &s.contractNoController, QStringLiteral("请输入合约编号"),
                 QSize(150, 28));
  bar_->addSpacing(30);
  bar_->addField(QStringLiteral("名称/代码"), 80, &s.codeOrNameController, QStringLiteral("请输入名称/代码"),
                 QSize(150, 28));
  bar_->addSpacing(30);
  // The callback reads statusBox_ at the click, when the assignment is long done; the list opens
  // at the box's lower left corner.
  statusBox_ = bar_->addDropDown(QStringLiteral("状态"), 50, 180, [this] {
    OptionPickList::open(statusBox_, QPoint(0, statusBox_->height()), QSize(180, 120), logic_.state().statusList,
                         [this](int i) { logic_.selectStatus(i); });
  });
  statusBox_->setObjectName(QStringLiteral("optionTradeStatus"));
  bar_->addSpacing(20);
  bar_->addButton(QStringLiteral("查询"), QSize(50, 26), [this] { logic_.getList(); });
  bar_->addSpacing(10);
  bar_->addButton(QStringLiteral("重置"), QSize(50, 26), [this] { logic_.resetCondition(); });
  bar_->onRetranslate = [this] { refreshFilters(); };


  connect(table_, &OptionTableView::linkActivated, this, &OptionTradePage::onLink);
  logic_.watch(this, {}, [this] { refreshFilters(); });
  main_.watch(this, {main_update::kOptionList}, [this] { model_->setRows(main_.state().optionList); });
  // The filters and contracts may already be there from an earlier load, so the page fills itself
  // once without waiting for an update.
  refreshFilters();
  model_->setRows(main_.state().optionList);
}

void OptionTradePage::refreshFilters() {
  const OptionTradeState& s = logic_.state();
  // Translated at each refresh, because statusList holds keys and the language may have changed.
  statusBox_->setText(translate(s.statusList.value(s.statusIndex)));
}

void OptionTradePage::onLink(int row, int column, int link) {
  if (column != OptionTradeModel::kOperation) return;
  const TradeOptionModel& contract = model_->contract(row);
  // A link other than 0 can only be "行权". The detail needs just the id, as the contract is fetched
  // anew.
  if (link == 0) return logic_.optionDetail(contract.id);
  logic_.exciseOrder(contract);
}
