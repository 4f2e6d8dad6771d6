/*
 * Lays out the filter bar, the order table and the pager row, and passes presses on to the
 * controller. Data comes back one way: the controller updates, refresh() runs and copies its state
 * into the widgets. The page keeps no filters of its own, so a choice shows once the state holds
 * it. The controller comes from putIfAbsent() and can outlive this page, so a new page may start
 * with orders already loaded.
 */
#include "pages/trade/option/option_order_list/option_order_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "pages/trade/option/option_common/option_filter_bar.h"
#include "pages/trade/option/option_order_list/option_order_list_model.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/date_range_picker.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/pager.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kBarHeight = 60;
constexpr int kRowHeight = 40;
constexpr int kPagerRowHeight = 50;
constexpr int kPickRowHeight = 30;

// Text that doesn't fit the format, such as an empty one, gives an invalid date.
QDate dateOf(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

}  // namespace

OptionOrderListPage::OptionOrderListPage(QWidget* parent)
    : QWidget(parent),
      logic_(platform::Get::putIfAbsent<OptionOrderListLogic>()),
      bar_(new OptionFilterBar(kBarHeight, this)),
      model_(new OptionOrderListModel),
      table_(new OptionTableView(model_, kRowHeight, kRowHeight, this)),
      pagerRow_(new QWidget(this)),
      total_(new QLabel(pagerRow_)) {
  setObjectName(QStringLiteral("optionOrderListPage"));
  table_->setObjectName(QStringLiteral("optionOrderTable"));
  QVBoxLayout* column = layOutOptionTab(this, bar_, table_);

  OptionOrderListState& s = logic_.state();
  bar_->setSpacing(10);
  // The two text fields are bound to the state's own controllers, so getList() reads what was
  // typed and no edit handler is needed here.
  bar_->addField(QStringLiteral("订单编号"), 60, &s.orderNoController, QStringLiteral("请输入"), QSize(100, 28));
  bar_->addField(QStringLiteral("名称/代码"), 70, &s.codeOrNameController, QStringLiteral("请输入"), QSize(100, 28));
  // Its label is 13 px outside Chinese.
  orderTypeBox_ = bar_->addDropDown(
      QStringLiteral("订单类型"), 65, 80,
      [this] {
        // Three keys at 30 px each make a list 90 px high.
        const QStringList& keys = logic_.state().orderList;
        OptionPickList::open(orderTypeBox_, QPoint(0, orderTypeBox_->height()),
                             QSize(orderTypeBox_->width(), kPickRowHeight * int(keys.size())), keys,
                             [this](int i) { logic_.selectOrderType(i); });
      },
      true);
  // The list's height is fixed at 120 px, where its eight keys at 30 px each would take 240.
  statusBox_ = bar_->addDropDown(QStringLiteral("状态"), 35, 80, [this] {
    OptionPickList::open(statusBox_, QPoint(0, statusBox_->height()), QSize(statusBox_->width(), 120),
                         logic_.state().statusList,
                         [this](int i) { logic_.selectStatus(i); });
  });
  bar_->addText(QStringLiteral("日期范围"), 60);
  dateBox_ = bar_->addBox(QSize(180, 26), QStringLiteral("请选择日期"), [this] { showDataRangeDialog(); });
  bar_->addButton(QStringLiteral("查询"), QSize(50, 26), [this] { logic_.lookUp(); });
  bar_->addButton(QStringLiteral("重置"), QSize(50, 26), [this] { logic_.resetCondition(); });
  // The choices, the box texts and the total are translated in refresh(), so a language switch has
  // to run it again.
  bar_->onRetranslate = [this] { refresh(); };
  orderTypeBox_->setObjectName(QStringLiteral("optionOrderType"));
  statusBox_->setObjectName(QStringLiteral("optionOrderStatus"));
  dateBox_->setObjectName(QStringLiteral("optionOrderDates"));

  const TradeColorTool colors;
  total_->setFont(TdFonts::font(16));
  QPalette totalPalette = total_->palette();
  totalPalette.setColor(QPalette::WindowText, colors.titleColor());
  total_->setPalette(totalPalette);
  // The pager starts as page 1 of 1; refresh() sets the real numbers.
  pager_ = new Pager(1, 1, [this](int page) { logic_.choosePage(page); },
                     {.currentNumberColor = TdFixedColors::textOnAccent(),
                      .numberColor = colors.titleColor(),
                      .iconColor = colors.leftTextColor()},
                     pagerRow_);
  pager_->setObjectName(QStringLiteral("optionOrderPager"));
  pagerRow_->setFixedHeight(kPagerRowHeight);
  auto* pagerLine = new QHBoxLayout(pagerRow_);
  pagerLine->setContentsMargins(20, 0, 20, 0);
  pagerLine->addWidget(total_);
  // With a stretch on both sides, the pager is centred in the space to the right of the total.
  pagerLine->addStretch(1);
  pagerLine->addWidget(pager_);
  pagerLine->addStretch(1);

  column->addWidget(pagerRow_);

  connect(table_, &OptionTableView::linkActivated, this, &OptionOrderListPage::onLink);
  logic_.watch(this, {}, [this] { refresh(); });
  // The first drawing is done here, since the watch above is for later updates and the controller
  // may already hold rows.
  refresh();
}

void OptionOrderListPage::setOptionExpanded(bool expanded) {
  optionExpanded_ = expanded;
  refresh();
}

void OptionOrderListPage::refresh() {
  const OptionOrderListState& s = logic_.state();
  const auto shown = [](const QStringList& keys) {
    QStringList texts;
    for (const QString& key : keys) texts << translate(key);
    return texts;
  };
  // The box is given every translated choice, not just the chosen one, and again on each refresh
  // because the texts change with the language.
  orderTypeBox_->fitChoices(shown(s.orderList));
  statusBox_->fitChoices(shown(s.statusList));
  orderTypeBox_->setText(translate(s.orderList.value(s.orderTypeIndex)));
  statusBox_->setText(translate(s.statusList.value(s.statusIndex)));
  dateBox_->setText(s.startDate.isEmpty() ? QString() : s.startDate + QLatin1Char('~') + s.endDate);
  model_->setRows(s.rows);
  total_->setText(translate(QStringLiteral("共")) + QString::number(s.total) + translate(QStringLiteral("条")));
  // The pager is left alone when its numbers already match, as after a filter pick.
  if (pager_->currentPage() != s.currentPage || pager_->totalPages() != s.pages)
    pager_->setPages(s.currentPage, s.pages);
  // The total sits in this row too, so a result of one page hides it along with the pager.
  pagerRow_->setVisible(optionExpanded_ && s.pages >= 2);
}

void OptionOrderListPage::showDataRangeDialog() {
  const OptionOrderListState& s = logic_.state();
  const QDate today = QDate::currentDate();
  // The order list's calendar is always in Chinese.
  platform::DateRangePicker::open({.firstDate = platform::firstPickableDate(today),
                                   .lastDate = today,
                                   .initial = {dateOf(s.startDate), dateOf(s.endDate)},
                                   .locale = QLocale(QLocale::Chinese, QLocale::China)},
                                  [this](const platform::DateRange& range) { logic_.updateTime(range); });
}

void OptionOrderListPage::onLink(int row, int column, int link) {
  if (column != OptionOrderListModel::kOperation) return;
  const UnderlyingListItem& order = model_->order(row);
  if (link == 0) return logic_.orderDetail(order);
  // Just the id is handed over, because the rows may be replaced while the confirmation is open.
  logic_.revokeOrder(order.id.value_or(0));
}
