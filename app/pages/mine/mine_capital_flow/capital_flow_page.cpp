/*
 * Lays out the head row over the record list and keeps both in step with the controller's state.
 * Clicks go to CapitalFlowLogic, which changes its state and notifies; the watch set up in the
 * constructor then runs redraw(), which rewrites texts and arrow from that state. The date dialog
 * takes the same path: its confirmed range goes to updateTime() and comes back through redraw().
 * The page keeps no copy of the state apart from the list version it last showed.
 */
#include "pages/mine/mine_capital_flow/capital_flow_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "pages/mine/mine_capital_flow/flow_list_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString boxStyle(const TdColorConfig& colors) {
  return QStringLiteral(
             "QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 2px;"
             " text-align: left; padding-left: 8px; }")
      .arg(colors.COLOR_EEEEEE_222222.name(), colors.HASH_COLOR_4F535A_B9B9B9.name());
}

QLabel* label(QWidget* parent) {
  auto* text = new QLabel(parent);
  text->setFont(TdFonts::font(14));
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText, TdColorConfig().COLOR_EEEEEE_222222);
  text->setPalette(palette);
  return text;
}

}  // namespace

// ownsLogic_ has to be initialised before logic_: once putIfAbsent() has registered a controller,
// isRegistered() would be true and the page would never remove its own. Members are initialised in
// the order the class declares them, so that order matters, also for arrow_, whose parent is
// kind_.
CapitalFlowPage::CapitalFlowPage(QWidget* parent)
    : QWidget(parent),
      ownsLogic_(!platform::Get::isRegistered<CapitalFlowLogic>()),
      logic_(&platform::Get::putIfAbsent<CapitalFlowLogic>()),
      typeText_(label(this)),
      rangeText_(label(this)),
      kind_(new QPushButton(this)),
      arrow_(new QLabel(kind_)),
      date_(new QPushButton(this)),
      query_(new QPushButton(this)),
      list_(new FlowListPage(this)) {
  setObjectName(QStringLiteral("capitalFlowPage"));
  const TdColorConfig colors;
  kind_->setObjectName(QStringLiteral("flowKindButton"));
  kind_->setFixedSize(200, 26);
  kind_->setFont(TdFonts::font(14));
  kind_->setStyleSheet(boxStyle(colors));
  arrow_->setFixedSize(16, 16);
  arrow_->setScaledContents(true);
  // Needs the fixed size set above: 200 - 8 - 16 puts the arrow at x 176, 8 pixels from the right
  // edge, and (26 - 16) / 2 at y 5.
  arrow_->move(kind_->width() - 8 - 16, (kind_->height() - 16) / 2);
  // Mouse events pass through the label to the button under it, so a click on the arrow opens the
  // drop-down too.
  arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  date_->setObjectName(QStringLiteral("flowDateBox"));
  date_->setFixedSize(180, 26);
  date_->setFont(TdFonts::font(14));
  date_->setStyleSheet(boxStyle(colors));
  query_->setObjectName(QStringLiteral("flowQueryButton"));
  query_->setFixedSize(50, 26);
  query_->setFont(TdFonts::font(14));
  query_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                       " border-radius: 2px; }")
                            .arg(colors.COLOR_F4B019_DD8A06.name()));

  auto* head = new QHBoxLayout;
  head->setContentsMargins(10, 0, 20, 0);
  head->setSpacing(0);
  head->addStretch(1);
  head->addWidget(typeText_);
  head->addSpacing(10);
  head->addWidget(kind_);
  head->addSpacing(20);
  head->addWidget(rangeText_);
  head->addSpacing(10);
  head->addWidget(date_);
  head->addSpacing(20);
  head->addWidget(query_);
  auto* headRow = new QWidget(this);
  headRow->setFixedHeight(kHeadHeight);
  headRow->setLayout(head);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(headRow);
  column->addWidget(list_, 1);

  connect(kind_, &QPushButton::clicked, this, [this] {
    if (logic_) logic_->showFlowRecord(kind_);
  });
  connect(date_, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
  connect(query_, &QPushButton::clicked, this, [this] {
    if (logic_) logic_->queryFlow();
  });
  logic_->watch(this, {}, [this] { redraw(); });
  // Drawn once by hand, so the page shows at once what an already registered controller holds.
  redraw();
}

CapitalFlowPage::~CapitalFlowPage() {
  // logic_ is a QPointer and reads null if the controller was destroyed earlier; nothing is
  // removed then.
  if (ownsLogic_ && logic_) platform::Get::removeIfSame(logic_.data());
}

void CapitalFlowPage::redraw() {
  if (!logic_) return;
  const CapitalFlowState& s = logic_->state();
  typeText_->setText(translate(QStringLiteral("类型")));
  rangeText_->setText(translate(QStringLiteral("日期范围")));
  query_->setText(translate(QStringLiteral("查询")));
  // A button reads "&" as a shortcut mark: "P&L record" must show as written.
  kind_->setText(translate(s.typeLabel).replace(QLatin1Char('&'), QStringLiteral("&&")));
  arrow_->setPixmap(QPixmap(TdThemeImage::resourcePath(TdThemeImage::instance().configImage(
      s.dropDown ? QStringLiteral("quotationlist_icon_retract@2x") : QStringLiteral("quotationlist_icon_dropdown@2x")))));
  date_->setText(s.startDate.isEmpty() ? translate(QStringLiteral("请选择日期"))
                                       : s.startDate + QLatin1Char('-') + s.endDate);
  // listShown_ starts at -1 and listVersion at 0, so the first redraw fills the list even before a
  // reply. Later redraws, such as the one for an opened drop-down, find equal versions and leave
  // the list alone.
  if (listShown_ != s.listVersion) {
    listShown_ = s.listVersion;
    list_->setRecords(s.modelList, s.listLabel);
  }
}

void CapitalFlowPage::showDataRangeDialog() {
  if (!logic_) return;
  const CapitalFlowState& s = logic_->state();
  // The picker's callback captures this guarded copy and not the page, so it still works if the
  // page closes first and does nothing if the controller is gone.
  QPointer<CapitalFlowLogic> logic = logic_;
  // Parsed with the same pattern the controller writes; a text that does not fit it gives an
  // invalid QDate.
  platform::DateRangePicker::open(platform::pastYearOptions({QDate::fromString(s.startDate, kDateFormat),
                                                             QDate::fromString(s.endDate, kDateFormat)}),
                                  [logic](const platform::DateRange& range) {
                                    if (logic) logic->updateTime(range);
                                  });
}

void CapitalFlowPage::changeEvent(QEvent* event) {
  // The head row's texts are translated on each redraw, so a language switch needs no more than
  // another one.
  if (event->type() == QEvent::LanguageChange) redraw();
  QWidget::changeEvent(event);
}
