/*
 * Builds the history tab's widgets once and keeps them in step with TradeHistoryLogic. Input goes
 * to the logic, and its update() comes back through watch() to rebuild(), which sets what depends
 * on the state; retranslate() sets what depends on the language. The fields and buttons live in
 * one container that placeControls() moves between two rows, so there is a single set of them. The
 * sub-tab pages replace empty placeholders in a stack when they are first needed.
 */
#include "pages/trade/trade_history/trade_history_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/trade/trade_history/order_deal_history.h"
#include "pages/trade/trade_history/order_hz_record.h"
#include "pages/trade/trade_history/order_record_history.h"
#include "pages/trade/trade_history/trade_history_logic.h"
#include "pages/trade/trade_list/trade_list_filter_bar.h"
#include "pages/trade/trade_list/trade_list_support.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/you_button_page.h"

namespace {

constexpr int kFieldWidth = 180;
constexpr int kFieldHeight = 26;
constexpr int kGap = 10;
// Two rows (the radios, then the controls) each keep a little more than
// their 26 px tiles and fields, so the list under them still shows three
// rows at the smallest window.
constexpr int kTwoRowsBarHeight = 34;
// With the 34 px of the radios above it, the two-row form takes 66 px, against 46 px when
// everything shares one row.
constexpr int kControlsLineHeight = 32;

// An empty key means that the sub-tab has no notice, and rebuild() then hides the label. Of the
// three sub-tabs this is the case for the order records.
QString noticeKey(int subTab) {
  switch (subTab) {
    case TradeHistoryState::kDeals: return QStringLiteral("以下数据仅供参考，具体以结算单为准");
    case TradeHistoryState::kSummary: return QStringLiteral("以下数据仅供参考，盈亏未考虑手续费，具体以结算单为准");
    default: return {};
  }
}

}  // namespace

TradeHistoryPage::TradeHistoryPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::putIfAbsent<TradeHistoryLogic>()) {
  TradeHistoryState& state = logic_.state();
  const TdColorConfig colors;
  const QString labelStyle = QStringLiteral("color: %1; font-size: 14px;").arg(colors.HASH_COLOR_C5CDD8_222222.name());
  const QString boxStyle = QStringLiteral(
                               "color: %1; background: transparent; border: 1px solid %2; font-size: 13px;"
                               " padding: 0 3px; text-align: left;")
                               .arg(colors.COLOR_EEEEEE_222222.name(), colors.HASH_COLOR_4F535A_B9B9B9.name());

  // The cast holds because noticeBar() creates a QLabel and returns it as a plain QWidget; it has
  // to change if that function ever returns something else.
  notice_ = static_cast<QLabel*>(trade_list::noticeBar(QString(), this));
  // The tiles are valued by their position, so their order must follow kDeals 0, kSummary 1 and
  // kOrders 2.
  filterBar_ = new TradeListFilterBar(
      {{QStringLiteral("成交记录"), 110}, {QStringLiteral("成交汇总"), 110}, {QStringLiteral("委托记录"), 110}},
      state.historyListType(), this);
  connect(filterBar_, &TradeListFilterBar::chosen, this, [this](int index) { logic_.changeHistoryListType(index); });

  // The labels, the placeholder and the buttons get no text here; retranslate() fills them at the
  // end of the constructor.
  codeLabel_ = new QLabel(this);
  codeLabel_->setStyleSheet(labelStyle);
  codeField_ = new QLineEdit(state.codeOrName, this);
  codeField_->setObjectName(QStringLiteral("historyCodeField"));
  codeField_->setFixedSize(kFieldWidth, kFieldHeight);
  codeField_->setStyleSheet(boxStyle);
  // Typing goes straight into the state without update(), so it neither rebuilds the page nor
  // starts a query. The text is read when one of the buttons is pressed.
  connect(codeField_, &QLineEdit::textChanged, this, [this](const QString& text) { logic_.state().codeOrName = text; });
  dateLabel_ = new QLabel(this);
  dateLabel_->setStyleSheet(labelStyle);
  dateBox_ = new QPushButton(this);
  dateBox_->setObjectName(QStringLiteral("historyDateBox"));
  dateBox_->setFixedSize(kFieldWidth, kFieldHeight);
  dateBox_->setStyleSheet(boxStyle);
  connect(dateBox_, &QPushButton::clicked, this, [this] { logic_.showDateRangePicker(); });
  const auto button = [&](const char* name, std::function<void()> onPressed) {
    auto* b = new YouButtonPage({.onPressed = std::move(onPressed),
                                 .background = TdFixedColors::accent(),
                                 .textColor = TdFixedColors::textOnAccent()},
                                this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  query_ = button("historyQueryButton", [this] { logic_.query(); });
  export_ = button("historyExportButton", [this] { logic_.exportRecords(); });
  controls_ = new QWidget(this);
  controls_->setObjectName(QStringLiteral("historyFilterControls"));
  auto* controlsRow = new QHBoxLayout(controls_);
  controlsRow->setContentsMargins(kGap, 0, 0, 0);
  controlsRow->setSpacing(0);
  controlsRow->addWidget(codeLabel_);
  controlsRow->addSpacing(kGap / 2);
  controlsRow->addWidget(codeField_);
  controlsRow->addSpacing(kGap);
  controlsRow->addWidget(dateLabel_);
  controlsRow->addSpacing(kGap / 2);
  controlsRow->addWidget(dateBox_);
  controlsRow->addSpacing(kGap);
  controlsRow->addWidget(query_);
  controlsRow->addSpacing(kGap);
  controlsRow->addWidget(export_);
  // The row under the radios that takes the controls where they do not fit
  // beside them.
  controlsLine_ = new QWidget(this);
  controlsLine_->setObjectName(QStringLiteral("historyControlsLine"));
  controlsLine_->setFixedHeight(kControlsLineHeight);
  auto* line = new QHBoxLayout(controlsLine_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  // The controls are later inserted at index 0, before this stretch, which keeps them at the left
  // of their row.
  line->addStretch(1);

  subTabs_ = new QStackedWidget(this);
  // Three bare widgets fill the slots so that a stack index equals a sub-tab index from the start,
  // whichever page is built first.
  for (int i = 0; i < 3; ++i) subTabs_->addWidget(new QWidget(subTabs_));
  connect(&state.focusNode, &platform::FocusNode::focusRequested, this, [this] { setFocus(); });
  setFocusPolicy(Qt::StrongFocus);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(5, 5, 5, 10);
  column->setSpacing(0);
  column->addWidget(notice_);
  column->addWidget(filterBar_);
  column->addWidget(controlsLine_);
  column->addWidget(subTabs_, 1);

  logic_.watch(this, {}, [this] { rebuild(); });
  // Both run once by hand to complete the first display: retranslate() also gives the controls
  // their first place, and rebuild() creates the first sub-tab page.
  retranslate();
  rebuild();
}

QWidget* TradeHistoryPage::subTabPage(int index) {
  // A placeholder stands in each slot until the sub-tab first shows.
  QWidget* slot = subTabs_->widget(index);
  // A placeholder is a bare QWidget and so has QWidget's own meta-object, while a page declared
  // with Q_OBJECT has another. A page class without that macro could be taken for a placeholder
  // and be replaced on a later call.
  if (slot->metaObject() != &QWidget::staticMetaObject) return slot;
  QWidget* page = nullptr;
  switch (index) {
    case TradeHistoryState::kDeals: page = new OrderDealHistoryPage(subTabs_); break;
    case TradeHistoryState::kSummary: page = new OrderHzRecordPage(subTabs_); break;
    default: page = new OrderRecordHistoryPage(subTabs_); break;
  }
  // Removing the slot moves the later ones down by one, and inserting at the same index moves them
  // back. For index 1, slot 2 becomes 1 and then 2 again. The caller selects the current widget
  // afterwards, since the removal can change it.
  subTabs_->removeWidget(slot);
  slot->deleteLater();
  subTabs_->insertWidget(index, page);
  return page;
}

QWidget* TradeHistoryPage::shownSubTab() const { return subTabs_->currentWidget(); }

void TradeHistoryPage::rebuild() {
  const TradeHistoryState& state = logic_.state();
  const int index = state.historyListType();
  filterBar_->setValue(index);
  // This may build the page. The order records page registers its controller as it is constructed,
  // and that is what lets TradeHistoryLogic find it for a query.
  subTabs_->setCurrentWidget(subTabPage(index));
  notice_->setVisible(!noticeKey(index).isEmpty());
  notice_->setText(translate(noticeKey(index)));
  dateBox_->setText(state.startDate + QStringLiteral("~") + state.endDate);
}

void TradeHistoryPage::placeControls() {
  // Beside the radios in Chinese; the English radio titles and labels are
  // too long to share one row with the two fields at the smallest window
  // (1366 px), so there the controls take a row of their own below.
  const bool beside = trade_list::isChinese();
  const QWidget* place = beside ? static_cast<QWidget*>(filterBar_) : controlsLine_;
  // Nothing moves when the language change keeps the same arrangement. On the first call the
  // parent is still this page, which is neither place, so the controls do get placed.
  if (controls_->parentWidget() == place) return;
  // Taking a widget into another parent takes it out of its old layout.
  if (beside) {
    controls_->setParent(filterBar_);
    filterBar_->addTrailing(controls_);
  } else {
    controls_->setParent(controlsLine_);
    static_cast<QHBoxLayout*>(controlsLine_->layout())->insertWidget(0, controls_, 0, Qt::AlignVCenter);
  }
  // Qt hides a widget when its parent changes, so it has to be shown again after either branch.
  controls_->show();
  controlsLine_->setVisible(!beside);
  filterBar_->setFixedHeight(beside ? TradeListFilterBar::kHeight : kTwoRowsBarHeight);
}

// The radio titles are left out here because the filter bar translates them in its own
// changeEvent().
void TradeHistoryPage::retranslate() {
  placeControls();
  codeLabel_->setText(translate(QStringLiteral("名称/代码")));
  codeField_->setPlaceholderText(translate(QStringLiteral("请输入名称/代码")));
  dateLabel_->setText(translate(QStringLiteral("日期范围")));
  query_->setTitle(translate(QStringLiteral("查询")));
  export_->setTitle(translate(QStringLiteral("导出")));
  // The notice depends on the sub-tab as well as on the language, so both this method and
  // rebuild() set it.
  notice_->setText(translate(noticeKey(logic_.state().historyListType())));
}

void TradeHistoryPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}
