/*
 * Connects the filter bar and the table to the controller and keeps no data of its own. Buttons,
 * pick lists and table links call logic_; its update() leads back to refresh(), which copies the
 * filter labels and the rows into the widgets. onLink() translates a clicked row, column and link
 * into the matching controller call, using the model's entries to tell enquiries from quotes.
 */
#include "pages/trade/option/option_query/option_query_page.h"

#include "pages/trade/option/option_common/option_filter_bar.h"
#include "pages/trade/option/option_query/option_query_model.h"
#include "platform/get.h"
#include "platform/translations.h"

namespace {

constexpr int kBarHeight = 46;
constexpr int kRowHeight = 40;
constexpr int kPickWidth = 120;
constexpr int kPickHeight = 90;

}  // namespace

OptionQueryPage::OptionQueryPage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::putIfAbsent<OptionQueryLogic>()),
      bar_(new OptionFilterBar(kBarHeight, this)),
      model_(new OptionQueryModel),
      table_(new OptionTableView(model_, kRowHeight, kRowHeight, this)) {
  setObjectName(QStringLiteral("optionQueryPage"));
  table_->setObjectName(QStringLiteral("optionQueryTable"));
  layOutOptionTab(this, bar_, table_);

  OptionQueryState& s = logic_.state();
  bar_->setSpacing(10);
  bar_->addField(QStringLiteral("名称/代码"), 80, &s.codeOrNameController, QStringLiteral("请输入名称/代码"),
                 QSize(150, 28));
  // The lambda captures this and not the box, because statusBox_ is assigned only when
  // addDropDown() returns. By the time of a click it is set, and the list opens at the box's lower
  // edge.
  statusBox_ = bar_->addDropDown(QStringLiteral("状态"), 40, 120, [this] {
    OptionPickList::open(statusBox_, QPoint(0, statusBox_->height()), QSize(kPickWidth, kPickHeight),
                         logic_.state().statusList, [this](int i) { logic_.selectStatus(i); });
  });
  timeBox_ = bar_->addDropDown(QStringLiteral("询价时间"), 70, 120, [this] {
    OptionPickList::open(timeBox_, QPoint(0, timeBox_->height()), QSize(kPickWidth, kPickHeight),
                         logic_.state().timeList, [this](int i) { logic_.selectTime(i); });
  });
  bar_->addButton(QStringLiteral("查询"), QSize(50, 26), [this] { logic_.search(); });
  bar_->addButton(QStringLiteral("重置"), QSize(50, 26), [this] { logic_.reset(); });
  bar_->addButton(QStringLiteral("询价模板下载"), QSize(110, 26), [this] { logic_.templateDownload(); }, true);
  bar_->addButton(QStringLiteral("询价EXCEL导入"), QSize(120, 26), [this] { logic_.excelImport(); }, true);
  bar_->onRetranslate = [this] { refresh(); };
  statusBox_->setObjectName(QStringLiteral("optionQueryStatus"));
  timeBox_->setObjectName(QStringLiteral("optionQueryTime"));


  connect(table_, &OptionTableView::linkActivated, this, &OptionQueryPage::onLink);
  // The controller may already hold filters and rows from an earlier page, so the direct refresh()
  // shows them without waiting for the next change.
  logic_.watch(this, {}, [this] { refresh(); });
  refresh();
}

void OptionQueryPage::refresh() {
  const OptionQueryState& s = logic_.state();
  // QList::value() gives an empty string for an index outside the list, where the index operator
  // would be invalid.
  statusBox_->setText(translate(s.statusList.value(s.statusIndex)));
  timeBox_->setText(translate(s.timeList.value(s.timeIndex)));
  model_->setRows(s.enquiryRows);
}

void OptionQueryPage::onLink(int row, int column, int link) {
  // A copy, not a reference: chooseExpand() calls update(), which can run refresh() and clear the
  // model's entries while the row is still in use. The copy keeps the shared pointer valid until
  // the call returns.
  const OptionQueryModel::Entry entry = model_->entry(row);
  if (entry.quote >= 0) {
    if (column == OptionQueryModel::kQuoteOrderCell) logic_.order(entry.enquiry->itemList[entry.quote]);
    return;
  }
  // Leaves out the title line, whose quote value is -2; from here on the row is an enquiry.
  if (entry.quote != -1) return;
  if (column == OptionQueryModel::Arrow) return logic_.chooseExpand(entry.enquiry);
  if (column != OptionQueryModel::Operation) return;
  if (link == 0) return logic_.reEnquiry(entry.enquiry);
  // Any link other than the first is the refresh, which the model adds only when
  // OptionTexts::canRefresh() allows it.
  logic_.reloadOneData(entry.enquiry);
}
