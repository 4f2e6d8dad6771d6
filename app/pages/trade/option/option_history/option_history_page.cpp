/*
 * Shows the ended contracts as a table under a filter bar. The bar's fields write to the
 * controller's state and its buttons start a query or a reset; when the controller reports a
 * change, refresh() takes the date text and the rows from the state. A click on a detail link goes
 * from the table's row through the model to the contract's id, with which the controller opens the
 * detail.
 */
#include "pages/trade/option/option_history/option_history_page.h"

#include "pages/trade/option/option_common/option_contract_model.h"
#include "pages/trade/option/option_common/option_filter_bar.h"
#include "pages/trade/option/option_common/option_texts.h"
#include "platform/get.h"
#include "platform/translations.h"

namespace {

constexpr int kBarHeight = 60;
constexpr int kRowHeight = 32;
constexpr int kTitleHeight = 40;

// The link column must stay at position OptionHistoryPage::kOperation, since the page tells a
// detail click by that number. Nine columns are appended here, the link last, so 15 holds with
// seven leading columns; adding or removing one means changing the constant too.
OptionContractModel* historyModel() {
  using Column = OptionContractModel::Column;
  QList<Column> columns = OptionContractModel::leadingColumns();
  columns << OptionContractModel::openPriceColumn()
          << Column{{QStringLiteral("最终价"), 140},
                    [](const TradeOptionModel& c) {
                      return OptionCell{OptionTexts::groupedOrDash(c.lastPrice, 4, c.cny)};
                    }}
          << OptionContractModel::textColumn(QStringLiteral("交易日"), 100, &TradeOptionModel::tradeDate)
          << OptionContractModel::textColumn(QStringLiteral("期限"), 60, &TradeOptionModel::timeLimit)
          << OptionContractModel::textColumn(QStringLiteral("可行权日"), 100, &TradeOptionModel::canNominalDate)
          << OptionContractModel::textColumn(QStringLiteral("最终日期"), 100, &TradeOptionModel::dueDate)
          << Column{{QStringLiteral("结算金额"), 160},
                    [](const TradeOptionModel& c) {
                      return OptionCell{OptionTexts::grouped(c.settleMoney, 2, QString())};
                    }}
          << OptionContractModel::statusColumn()
          << Column{{QStringLiteral("操作"), 80},
                    [](const TradeOptionModel&) { return OptionCell{.linkKeys = {QStringLiteral("详情")}}; }};
  return new OptionContractModel(columns);
}

// Reads the format in which the controller's updateTime() stores a date; other text gives an
// invalid QDate.
QDate dateOf(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// The table is built from model_, so model_ must stay declared before table_ in the class: members
// are initialised in that order.
OptionHistoryPage::OptionHistoryPage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::putIfAbsent<OptionHistoryLogic>()),
      bar_(new OptionFilterBar(kBarHeight, this)),
      model_(historyModel()),
      table_(new OptionTableView(model_, kRowHeight, kTitleHeight, this)) {
  setObjectName(QStringLiteral("optionHistoryPage"));
  table_->setObjectName(QStringLiteral("optionHistoryTable"));
  layOutOptionTab(this, bar_, table_);

  OptionHistoryState& s = logic_.state();
  bar_->addField(QStringLiteral("合约编号"), 70, &s.nameTextController, QStringLiteral("请输入合约编号"),
                 QSize(150, 28));
  bar_->addSpacing(30);
  bar_->addField(QStringLiteral("名称/代码"), 80, &s.bdController, QStringLiteral("请输入名称/代码"), QSize(150, 28));
  bar_->addSpacing(30);
  bar_->addText(QStringLiteral("交易日范围"));
  bar_->addSpacing(20);
  dateBox_ = bar_->addBox(QSize(195, 26), QStringLiteral("请选择日期"), [this] { showDataRangeDialog(); });
  dateBox_->setObjectName(QStringLiteral("optionHistoryDates"));
  bar_->addSpacing(15);
  bar_->addButton(QStringLiteral("查询"), QSize(50, 26), [this] { logic_.queryHistoryOptionList(); });
  bar_->addSpacing(10);
  bar_->addButton(QStringLiteral("重置"), QSize(50, 26), [this] { logic_.resetCondition(); });


  connect(table_, &OptionTableView::linkActivated, this, [this](int row, int column, int) {
    // The row is looked up at the moment of the click, so it refers to the rows now in the model.
    if (column == kOperation) logic_.optionDetail(model_->contract(row).id);
  });
  logic_.watch(this, {}, [this] { refresh(); });
  // The controller may be older than this page, and its rows and dates then show at once, without
  // waiting for a change.
  refresh();
}

void OptionHistoryPage::refresh() {
  const OptionHistoryState& s = logic_.state();
  // With no start date the text stays empty and no lone dash is shown.
  dateBox_->setText(s.startDate.isEmpty() ? QString() : s.startDate + QStringLiteral(" - ") + s.endDate);
  model_->setRows(s.rows);
}

void OptionHistoryPage::showDataRangeDialog() {
  const OptionHistoryState& s = logic_.state();
  // The picker starts from the stored range. The picked one goes to updateTime(), which may refuse
  // it, and the box then keeps its old text.
  platform::DateRangePicker::open(platform::pastYearOptions({dateOf(s.startDate), dateOf(s.endDate)}),
                                  [this](const platform::DateRange& range) { logic_.updateTime(range); });
}
