/*
 * Builds the widgets once and afterwards only refills them from the controller's state. Updates of
 * the controller arrive through watch and end in redraw; input goes the other way, from the send
 * buttons to sendModel, from the picker to updateTime and from the close icon to closePage. The
 * controller is held by a QPointer and tested before use, because it can leave the locator while
 * the dialog still exists.
 */
#include "dialog/mine/mine_statement/mine_statement_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "dialog/mine/mine_statement/statement_list_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr int kContentWidth = 320;

// Matches zh_CN exactly; another Chinese locale counts as not Chinese and gets the taller note.
bool chinese() { return platform::Translations::instance().localeName() == QLatin1String("zh_CN"); }

}  // namespace

MineStatementPage::MineStatementPage(QWidget* parent)
    : DialogFrame(QStringLiteral("statementDialog"), parent),
      logic_(&platform::Get::putIfAbsent<MineStatementLogic>()) {
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);
  DialogParts::logoHead(column(), QStringLiteral("statementHead"), translate(QStringLiteral("结单")), [this] {
    if (logic_) logic_->closePage(this);
  }, this);

  // Created without text; retranslate fills it and sets its height.
  note_ = DialogParts::label(QString(), 14, colors.HASH_COLOR_C5CDD8_555555, this,
                             {.objectName = "statementNote", .wordWrap = true});
  note_->setFixedWidth(kContentWidth);
  column()->addSpacing(10);
  column()->addWidget(note_, 0, Qt::AlignHCenter);

  auto* range = new QHBoxLayout;
  range->setContentsMargins(0, 0, 0, 0);
  range->setSpacing(0);
  rangeText_ = DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, this);
  // 90 for the label and 220 for the box make 310 of the 320 content width; the stretch takes the
  // other 10.
  rangeText_->setFixedWidth(90);
  date_ = new QPushButton(this);
  date_->setObjectName(QStringLiteral("statementDateBox"));
  date_->setFixedSize(220, 26);
  date_->setFont(TdFonts::font(14));
  date_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                      " border-radius: 2px; text-align: left; padding-left: 8px; }")
                           .arg(colors.COLOR_EEEEEE_222222.name(), colors.HASH_COLOR_4F535A_B9B9B9.name()));
  connect(date_, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
  range->addWidget(rangeText_);
  range->addWidget(date_);
  range->addStretch(1);
  auto* rangeRow = new QWidget(this);
  rangeRow->setFixedWidth(kContentWidth);
  rangeRow->setLayout(range);
  column()->addSpacing(10);
  column()->addWidget(rangeRow, 0, Qt::AlignHCenter);
  column()->addSpacing(14);

  // The list knows only row numbers; the controller looks up the statement behind the number.
  list_ = new StatementListPage([this](int index) {
    if (logic_) logic_->sendModel(index);
  }, this);
  list_->setFixedWidth(kContentWidth);
  column()->addWidget(list_, 0, Qt::AlignHCenter);
  column()->addStretch(1);

  // The controller calls update() without identifiers, so none is named here.
  logic_->watch(this, {}, [this] { redraw(); });
  // Has to follow the creation of all the widgets, since it writes to them through the member
  // pointers.
  retranslate();
  redraw();
}

MineStatementPage::~MineStatementPage() {
  // Covers a dialog destroyed without closePage, so that its controller does not stay registered.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void MineStatementPage::redraw() {
  if (!logic_) return;
  const MineStatementState& s = logic_->state();
  // The start date alone decides between the prompt and a range such as "2024-01-01 - 2024-01-30".
  date_->setText(s.startDate.isEmpty() ? translate(QStringLiteral("请选择日期"))
                                       : s.startDate + QStringLiteral(" - ") + s.endDate);
  list_->setStatements(s.modelList, s.sending);
}

void MineStatementPage::retranslate() {
  note_->setText(translate(QStringLiteral("注：结单查看密码为证件号码后4位")));
  // The height is fixed per language: 30 in zh_CN, 50 elsewhere, where the wrapped translation
  // gets more room.
  note_->setFixedHeight(chinese() ? 30 : 50);
  rangeText_->setText(translate(QStringLiteral("日期范围")));
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(translate(QStringLiteral("结单")));
  // The date box can hold a translated prompt, so it is refilled as well.
  redraw();
}

void MineStatementPage::showDataRangeDialog() {
  if (!logic_) return;
  const MineStatementState& s = logic_->state();
  // The callback captures this pointer and not the dialog: if the controller is gone when the
  // range is confirmed, the range is dropped.
  QPointer<MineStatementLogic> logic = logic_;
  // The dates are parsed with the same pattern the controller writes them in, so the picker starts
  // on the range shown.
  platform::DateRangePicker::open(platform::pastYearOptions({QDate::fromString(s.startDate, kDateFormat),
                                                             QDate::fromString(s.endDate, kDateFormat)}),
                                  [logic](const platform::DateRange& range) {
                                    if (logic) logic->updateTime(range);
                                  });
}
