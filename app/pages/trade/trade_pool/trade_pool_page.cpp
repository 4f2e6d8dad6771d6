/*
 * Shows the lending pool as a notice, a refresh button and a table, with the page itself as the
 * table's source. The table asks rowCount(), cell(), isRowHighlighted() and sortMark() for what it
 * draws, and they read straight from the controller's state, so no copy has to be kept in step.
 * Clicks and refreshes go to TradePoolLogic, whose updates come back through watch() and reload
 * the table.
 */
#include "pages/trade/trade_pool/trade_pool_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/tool/app_tool.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "pages/trade/trade_list/trade_list_title_clicks.h"
#include "pages/trade/trade_pool/trade_pool_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_icon_button.h"

namespace {
const QString kNoticeKey = QStringLiteral("以下券池为融券可卖量，不包含自己融资持仓的可卖出数量");
}  // namespace

TradePoolPage::TradePoolPage(QWidget* parent) : QWidget(parent), logic_(platform::Get::putIfAbsent<TradePoolLogic>()) {
  // The cast relies on noticeBar() returning a QLabel; changeEvent() needs that type to set the
  // text.
  notice_ = static_cast<QLabel*>(trade_list::noticeBar(translate(kNoticeKey), this));
  auto* tools = new QHBoxLayout;
  tools->addStretch(1);
  tools->addWidget(new TdIconButton(
      trade_list::refreshButtonInfo(), [this] { logic_.getPoolList(); }, this));

  const Qt::Alignment centred = Qt::AlignCenter;
  // The columns have to stand in the order of the values that cell() switches on, or texts would
  // appear under the wrong titles.
  table_ = new TradeListView(*this,
                             {{.titleKey = QStringLiteral("名称"), .weight = 2},
                              {.titleKey = QStringLiteral("代码"), .weight = 2, .sortable = true},
                              {.titleKey = QStringLiteral("币种2"), .weight = 2},
                              {.titleKey = QStringLiteral("融券总数"), .weight = 2},
                              {.titleKey = QStringLiteral("当前可用"), .weight = 2},
                              {.titleKey = QStringLiteral("有效日期"), .weight = 4, .alignment = centred}},
                             this);
  connect(table_, &TradeListView::rowClicked, this, [this](int row) { logic_.onPoolClick(row); });
  trade_list::onTitleClicks(table_, this, logic_, {{kCode, &TradePoolLogic::sortCode}});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(5, 5, 5, 10);
  column->setSpacing(4);
  column->addWidget(notice_);
  column->addLayout(tools);
  column->addWidget(table_, 1);

  // The titles are repainted as well, since an update may have changed the sort mark that
  // sortMark() reports.
  logic_.watch(this, {}, [this] {
    table_->reload();
    table_->repaintTitles();
  });
  // putIfAbsent() may have returned a controller that already holds lines; this shows them without
  // waiting for an update.
  table_->reload();
}

void TradePoolPage::changeEvent(QEvent* event) {
  // The label holds text that is already translated, so a new language needs it looked up again
  // from the key.
  if (event->type() == QEvent::LanguageChange) notice_->setText(translate(kNoticeKey));
  QWidget::changeEvent(event);
}

int TradePoolPage::rowCount() const { return int(logic_.state().lines.size()); }

// The row is not checked here, nor in cell(), so it has to be below rowCount().
bool TradePoolPage::isRowHighlighted(int row) const { return logic_.state().lines[row].selected; }

TradeListCell TradePoolPage::cell(int row, int column) const {
  const TradePoolList& line = logic_.state().lines[row];
  switch (column) {
    case kName: return {.text = line.stockname};
    case kCode: return {.text = line.stockcode};
    case kCurrency: return {.text = line.currency};
    case kTotal: return {.text = AppTool::formatMoney(line.totalCredit)};
    case kAvailable: return {.text = AppTool::formatMoney(line.availableCredit)};
    case kValidity: return {.text = line.startdate + QStringLiteral(" ~ ") + line.enddate};
    default: return {};
  }
}

// Only the code column can be sorted; the others report 0, no mark.
int TradePoolPage::sortMark(int column) const { return column == kCode ? logic_.state().sortType() : 0; }
