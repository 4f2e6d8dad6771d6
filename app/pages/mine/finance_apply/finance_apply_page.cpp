/*
 * Shows the financing application panel as a scrolling form over the controller's state.
 * financePage() builds the widgets once, mostly without text, and redraw() fills in everything
 * that depends on language or state. redraw() runs after construction, on each panel update from
 * the controller, on a language change and whenever the panel is shown. Presses on the boxes and
 * the button go to the controller, whose changes come back through the same redraw.
 */
#include "pages/mine/finance_apply/finance_apply_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"
#include "widgets/text_fit.h"
#include <QAbstractButton>
#include <QScrollArea>

namespace {

// Used both for the layout's bottom margin and for the line in paintEvent(); the two must agree or
// the scroll area covers the line.
constexpr int kBorder = 2;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// Shows a missing value as a dash instead of leaving the row blank.
QString orDash(const QString& value) { return value.isEmpty() ? QStringLiteral("--") : value; }

// "申请": dark text on the gold, or on the dim gold while it takes no press.
class ApplyButton : public QAbstractButton {
 public:
  explicit ApplyButton(QWidget* parent) : QAbstractButton(parent) {
    setFont(TdFonts::font(14));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  // The fixed size policy makes this the button's actual size in a layout. A text 100 wide gives
  // 160, the minimum; one 150 wide gives 182.
  QSize sizeHint() const override { return {std::max(160, fontMetrics().horizontalAdvance(text()) + 32), 32}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TdFixedColors::of(isEnabled() ? TdFixedColors::kAccent : TdFixedColors::kAccentInert));
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
    painter.setPen(TdFixedColors::textOnAccent());
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
};

}  // namespace

// `ownsLogic_` has to be set before `logic_`, because putIfAbsent() registers the controller and
// the question would then always be answered with yes. Members are initialised in the order of
// their declaration, so the header must keep these two in this order.
FinanceApplyPage::FinanceApplyPage(QWidget* parent)
    : QWidget(parent),
      ownsLogic_(!platform::Get::isRegistered<FinanceApplyLogic>()),
      logic_(&platform::Get::putIfAbsent<FinanceApplyLogic>()) {
  setObjectName(QStringLiteral("financeApplyPage"));
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* frame = new QVBoxLayout(this);
  // The 2-wide line along the bottom edge is painted in the margin.
  frame->setContentsMargins(0, 0, 0, kBorder);
  frame->addWidget(scroll_);
  financePage();
  logic_->watch(this, {FinanceApplyLogic::kPanel}, [this] { redraw(); });
  // The controller may have announced its state before this view began to watch, so the first
  // drawing cannot wait for an update.
  redraw();
}

FinanceApplyPage::~FinanceApplyPage() {
  if (ownsLogic_ && logic_) platform::Get::removeIfSame(logic_.data());
}

// Runs once, before the first redraw(), which uses the widgets created here without checking them
// for null. The rows appear in the order of the row() calls.
void FinanceApplyPage::financePage() {
  const TdColorConfig colors;
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("financeApplyContent"));
  content->setAutoFillBackground(true);
  QPalette palette = content->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  content->setPalette(palette);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(15, 0, 15, 15);
  column->setSpacing(12);

  auto* strip = new QWidget(content);
  strip->setFixedHeight(32);
  auto* stripRow = new QHBoxLayout(strip);
  stripRow->setContentsMargins(0, 0, 0, 0);
  stripRow->setSpacing(8);
  auto* mark = new QWidget(strip);
  mark->setFixedSize(4, 14);
  mark->setAutoFillBackground(true);
  QPalette markPalette = mark->palette();
  markPalette.setColor(QPalette::Window, TdFixedColors::accent());
  mark->setPalette(markPalette);
  title_ = DialogParts::label(QString(), 15, colors.COLOR_EEEEEE_222222, strip, {.weight = QFont::Bold});
  stripRow->addWidget(mark);
  stripRow->addWidget(title_);
  stripRow->addStretch(1);
  column->addWidget(strip);

  const QColor value = colors.COLOR_EEEEEE_222222;
  // Adds one line to the form and remembers the label with its key, so redraw() can translate it
  // again. Only the pointer to the key is kept, so the key must outlive the page; string literals
  // do.
  const auto row = [&](const char* key, QWidget* field) {
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    QLabel* label = DialogParts::label(QString(), 14, colors.HASH_COLOR_C5CDD8_555555, content);
    label->setFixedWidth(kLabelWidth);
    // A long English label wraps within its column (and steps down) rather
    // than running into the value.
    label->setWordWrap(true);
    // The 6 on the right is taken off the width again when redraw() fits the font.
    label->setContentsMargins(0, 0, 6, 0);
    labels_.append({label, key});
    line->addWidget(label);
    line->addWidget(field);
    line->addStretch(1);
    column->addLayout(line);
  };
  const QSize boxSize(FinanceApplyLogic::kBoxWidth, FinanceApplyLogic::kBoxHeight);
  // Makes a box that can be pressed and hands its text label and arrow back through the two
  // references. The object name is not just a tag: the controller finds the box by it to place the
  // popup list.
  const auto outlined = [&](const QString& name, QLabel*& shown, QLabel*& arrow) {
    auto* box = new OutlinedBox(boxSize, colors.COLOR_393F48_E3EDF5, 2, content);
    box->setObjectName(name);
    auto* inBox = new QHBoxLayout(box);
    inBox->setContentsMargins(8, 0, 4, 0);
    shown = DialogParts::label(QString(), 14, value, box);
    // Lets a press on the text, and likewise on the arrow below, reach the box, which is what
    // emits `pressed`.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow = new QLabel(box);
    arrow->setFixedSize(20, 20);
    arrow->setScaledContents(true);
    arrow->setPixmap(TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("btn_down")),
                                     devicePixelRatioF()));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    inBox->addWidget(shown, 1);
    inBox->addWidget(arrow);
    return box;
  };

  // Looks like the two pickers but has no arrow and no connection, as the account is not chosen
  // here.
  auto* accountBox = new OutlinedBox(boxSize, colors.COLOR_393F48_E3EDF5, 2, content);
  auto* accountRow = new QHBoxLayout(accountBox);
  accountRow->setContentsMargins(8, 0, 4, 0);
  account_ = DialogParts::label(QString(), 14, value, accountBox, {.objectName = "financeApplyAccount"});
  accountRow->addWidget(account_);
  row("账户", accountBox);
  currency_ = DialogParts::label(QStringLiteral("HKD"), 14, value, content);
  row("交易账户币种", currency_);

  periodBox_ = outlined(FinanceApplyLogic::kPeriodKey, period_, periodArrow_);
  period_->setObjectName(QStringLiteral("financeApplyPeriod"));
  connect(periodBox_, &OutlinedBox::pressed, this, [this] {
    // The page passes itself as the context in which the controller searches for the box, so the
    // box must stay a descendant of the page.
    if (logic_) logic_->showPeriodList(this);
  });
  row("有效周期", periodBox_);
  ratioBox_ = outlined(FinanceApplyLogic::kRatioKey, ratio_, ratioArrow_);
  ratio_->setObjectName(QStringLiteral("financeApplyRatio"));
  connect(ratioBox_, &OutlinedBox::pressed, this, [this] {
    if (logic_) logic_->showRatioList(this);
  });
  row("融资比例", ratioBox_);

  yearRate_ =
      DialogParts::label(QString(), 14, value, content, {.objectName = "financeApplyYearRate", .wordWrap = true});
  yearRate_->setFixedWidth(FinanceApplyLogic::kBoxWidth);
  row("年化利率", yearRate_);
  warnLine_ = DialogParts::label(QString(), 14, value, content, {.objectName = "financeApplyWarnLine"});
  row("预警线", warnLine_);
  closeLine_ = DialogParts::label(QString(), 14, value, content, {.objectName = "financeApplyCloseLine"});
  row("平仓线", closeLine_);

  note_ = DialogParts::label(QString(), 12, colors.COLOR_8D9CAC_666666, content,
                             {.objectName = "financeApplyNote", .wordWrap = true});
  // As wide as a label and a box together: 100 + 240.
  note_->setFixedWidth(340);
  column->addWidget(note_);

  apply_ = new ApplyButton(content);
  connect(apply_, &QAbstractButton::clicked, this, [this] {
    if (logic_) logic_->replyFinance();
  });
  apply_->setObjectName(QStringLiteral("financeApplyButton"));
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(apply_);
  buttonRow->addStretch(1);
  column->addLayout(buttonRow);
  // Takes up spare height at the bottom, so the rows stay together at the top of a tall panel.
  column->addStretch(1);
  // The scroll area takes ownership of the content. Qt needs the content's layout to be set before
  // this call, or the content stays invisible.
  scroll_->setWidget(content);
}

void FinanceApplyPage::redraw() {
  if (!logic_) return;
  const FinanceApplyState& s = logic_->state();
  const TdColorConfig colors;
  title_->setText(tr8("融资申请"));
  for (const auto& [label, key] : labels_) {
    const QString shown = tr8(key);
    // Fits the font to the label's column, 94 wide after the right margin, and 40 high. It starts
    // from size 14 on each pass, so a shorter translation gets the full size back.
    label->setFont(TextFit::fitted(TdFonts::font(14), shown, QSize(kLabelWidth - 6, 40), TextFit::Wrap::Words));
    label->setText(shown);
  }
  account_->setText(tr8("证券") + QStringLiteral("  ") + s.accountNo);
  const bool open = s.applyId < 1;
  // Points into the controller's list and is used only within this call. It is null until the
  // record has arrived, and the read-only rows then show dashes.
  const RespFinanceRecord* first = s.modelList.isEmpty() ? nullptr : &s.modelList.first();
  // An empty choice shows the prompt in a muted colour, a made one its text in the normal colour.
  const auto choice = [&](QLabel* label, const QString& chosen) {
    if (chosen.isEmpty()) {
      label->setText(tr8("请选择"));
      DialogParts::paintText(label, colors.HASH_COLOR_67737D_A5ADB5);
    } else {
      label->setText(chosen);
      DialogParts::paintText(label, colors.COLOR_EEEEEE_222222);
    }
  };
  if (open) {
    choice(period_, s.periodStr);
    choice(ratio_, s.ratioStr);
    yearRate_->setText(tr8("以实际审批额度为准"));
    warnLine_->setText(orDash(s.warnLineStr));
    closeLine_->setText(orDash(s.closeLineStr));
  } else {
    period_->setText(first ? orDash(first->effectMonth) : QStringLiteral("--"));
    ratio_->setText(first ? orDash(first->leverRate) : QStringLiteral("--"));
    // The prompt may have left these labels in the muted colour, so switching to read-only has to
    // set the colour as well as the text.
    DialogParts::paintText(period_, colors.COLOR_EEEEEE_222222);
    DialogParts::paintText(ratio_, colors.COLOR_EEEEEE_222222);
    yearRate_->setText(first ? orDash(first->yearRate) : QStringLiteral("--"));
    warnLine_->setText(first ? orDash(first->warnLine) : QStringLiteral("--"));
    closeLine_->setText(first ? orDash(first->closeLine) : QStringLiteral("--"));
  }
  periodArrow_->setVisible(open);
  ratioArrow_->setVisible(open);
  periodBox_->setCursor(open ? Qt::PointingHandCursor : Qt::ArrowCursor);
  ratioBox_->setCursor(open ? Qt::PointingHandCursor : Qt::ArrowCursor);
  note_->setText(tr8("罚息说明"));
  note_->setVisible(open);
  apply_->setText(tr8("申请"));
  // The button's width depends on its text, so the layout has to ask for the size again after a
  // change of language.
  apply_->updateGeometry();
  apply_->setVisible(open);
  // An institution user of type -1 sees the button dimmed and inert; a
  // request on its way takes no second press.
  const bool inert = s.organUserType == -1;
  // An organisation type that is not known does not count as -1 and leaves the button usable.
  apply_->setEnabled(!inert && s.submit == FinanceApplyState::Submit::Idle);
  apply_->setCursor(apply_->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FinanceApplyPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) redraw();
  QWidget::changeEvent(event);
}

void FinanceApplyPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!logic_) return;
  // The shell's data may have changed while the panel was hidden. readShell() announces nothing,
  // so the redraw has to follow explicitly.
  logic_->readShell();
  redraw();
}

void FinanceApplyPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The layout's bottom margin keeps this strip free of child widgets, so the line stays visible
  // while the content scrolls.
  painter.fillRect(QRect(0, height() - kBorder, width(), kBorder), TdColorConfig().COLOR_111111_EEF1F3);
}
