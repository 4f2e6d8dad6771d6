/*
 * Builds the enquiry form in fixed columns and ties it to a shared controller. Text fields are
 * bound to the text controllers in the controller's state, while taps on choices, the date and the
 * buttons call the controller's methods. What comes back is drawn by refresh(), which copies
 * ticks, unit and date from the state into the widgets. Each widget whose text depends on the
 * language is entered in translated_ with its key, and retranslate() walks that list at the end of
 * construction and on every language change. An application-wide focus watch tells the state
 * whether the form holds the focus.
 */
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "pages/trade/option/option_order/option_controls.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "pages/trade/trade_new/view/trade_search_code.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/choose_button_page.h"
#include "widgets/you_button_page.h"

namespace {
// The width a label's column gives it.
constexpr char kColumnWidth[] = "columnWidth";
constexpr int kMargin = 16;
constexpr int kLabelWidth = 66;
constexpr int kColumnGap = 24;
constexpr int kCustomWidth = 130;
constexpr int kPrincipalWidth = 180;
constexpr int kUnitWidth = 70;
constexpr int kDateWidth = 155;
constexpr int kRemarkWidth = 470;
constexpr int kButtonWidth = 120;
constexpr int kRemarkLength = 100;

// An input that takes digits only and may be left empty. A `maxLength` of 0 sets no limit here.
QLineEdit* digitsField(const char* objectName, int width, int maxLength, QWidget* parent) {
  QLineEdit* field = OptionControls::field(objectName, {width, OptionControls::kFieldHeight}, parent);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
  if (maxLength > 0) field->setMaxLength(maxLength);
  return field;
}

QHBoxLayout* line(int spacing = 6) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}
}  // namespace

OptionEnquiryPage::OptionEnquiryPage(QWidget* parent)
    : QWidget(parent), logic_(platform::Get::putIfAbsent<OptionEnquiryLogic>()) {
  setObjectName(QStringLiteral("optionEnquiryPage"));
  setFixedSize(kWidth, kHeight);
  // A click on the bare form can give the page itself the focus, while the Tab key passes it by.
  setFocusPolicy(Qt::ClickFocus);
  OptionEnquiryState& state = logic_.state();
  const TradeColorTool colors;
  QPalette background = palette();
  background.setColor(QPalette::Window, colors.bgColor());
  setPalette(background);
  // Without this the palette's window colour set above would not be painted for a child widget.
  setAutoFillBackground(true);

  // A pick goes to the controller, but the hits are only stored in the state, with no refresh.
  // Editing the text reports the change so that the controller can drop the earlier pick.
  search_ = new SearchCodePopView(
      &state.stockController, &state.stockFocusNode,
      {.onSelected = [this](const std::shared_ptr<StockInfo>& stock) { logic_.getStockData(stock); },
       .onSearched = [this](const SearchCodePopView::Stocks& hits) { logic_.state().searchResults = hits; },
       .onChanged = [this] { logic_.codeAndNameChange(); }},
      {.leftKey = QStringLiteral("标的"), .leftWidth = kLabelWidth, .leftMargin = 0}, this);

  // The left column: underlying and structures.
  auto* left = new QVBoxLayout;
  left->setSpacing(10);
  left->addWidget(search_);
  left->addWidget(choiceGroup(OptionEnquiryState::kStructure));
  left->addStretch(1);

  // The right column: notional and periods.
  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  QHBoxLayout* notional = line();
  notional->addWidget(label("名义本金", kLabelWidth));
  QLineEdit* principal = digitsField("enquiryPrincipal", kPrincipalWidth, 0, this);
  // Takes the place of the digits-only validator set by digitsField, so that an amount may hold
  // grouping commas.
  principal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d,]*")), principal));
  principal->setPlaceholderText(translate(QStringLiteral("请输入")));
  translated_.append({principal, "请输入"});
  state.principalController.bind(principal);
  // The controller gets the amount without commas: "1,000" arrives as "1000". The text is copied
  // first because remove() works in place.
  connect(&state.principalController, &platform::TextController::edited, this,
          [this](const QString& text) { logic_.principalChange(QString(text).remove(u',')); });
  // The unit stands inside the field at its right end.
  principalUnit_ = OptionControls::text(colors.fieldColor(), principal);
  principalUnit_->setObjectName(QStringLiteral("enquiryPrincipalUnit"));
  principalUnit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The left edge is 180 - 70 - 6 = 104, which leaves 6 pixels free at the field's right end.
  principalUnit_->setGeometry(kPrincipalWidth - kUnitWidth - 6, 0, kUnitWidth, OptionControls::kFieldHeight);
  // The label covers part of the field, so clicks on it must fall through for the field to take
  // the cursor.
  principalUnit_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Keeps the typed amount from running under the unit.
  principal->setTextMargins(0, 0, kUnitWidth, 0);
  notional->addWidget(principal);
  notional->addStretch(1);
  right->addLayout(notional);
  right->addWidget(choiceGroup(OptionEnquiryState::kPeriod));
  right->addStretch(1);

  auto* columns = line(kColumnGap);
  // Equal stretch gives each column half of 590 - 2 * 16 - 24 = 534, that is 267 pixels, as long
  // as its content fits. The notional line needs 66 + 6 + 180 = 252.
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  // Across the width: the exercisable date and the fixed terms, the remark,
  // the buttons.
  QHBoxLayout* terms = line();
  terms->addWidget(label("可行权日", kLabelWidth));
  exerciseDate_ = new OptionDropButton(kDateWidth, OptionDropButton::kFramed, this);
  exerciseDate_->setObjectName(QStringLiteral("enquiryExerciseDate"));
  connect(exerciseDate_, &QAbstractButton::clicked, this, [this] { logic_.selectDateType(exerciseDate_); });
  terms->addWidget(exerciseDate_);
  terms->addSpacing(kColumnGap);
  terms->addWidget(label("风格"));
  terms->addWidget(fixedValue("enquiryStyle", "欧式"));
  terms->addSpacing(kColumnGap);
  terms->addWidget(label("方向"));
  terms->addWidget(fixedValue("enquiryCate", "看涨"));
  terms->addStretch(1);

  QHBoxLayout* remarkRow = line();
  remarkRow->addWidget(label("备注", kLabelWidth));
  QLineEdit* remark = OptionControls::field("enquiryRemark", {kRemarkWidth, OptionControls::kFieldHeight}, this);
  remark->setMaxLength(kRemarkLength);
  remark->setPlaceholderText(translate(QStringLiteral("选填")));
  translated_.append({remark, "选填"});
  state.remarkController.bind(remark);
  remarkRow->addWidget(remark);
  remarkRow->addStretch(1);

  auto* submit = new YouButtonPage({.onPressed = [this] { logic_.commit(); },
                                    .background = TdFixedColors::buttonGold(),
                                    .width = kButtonWidth,
                                    .textColor = TdFixedColors::textOnButtonGold()},
                                   this);
  submit->setObjectName(QStringLiteral("enquirySubmit"));
  translated_.append({submit, "提交"});
  auto* reset = new YouButtonPage({.onPressed = [this] { logic_.reset(); },
                                   .background = colors.bgColor(),
                                   .width = kButtonWidth,
                                   .textColor = TdFixedColors::buttonGold(),
                                   .border = true},
                                  this);
  reset->setObjectName(QStringLiteral("enquiryReset"));
  translated_.append({reset, "重置"});
  QHBoxLayout* buttons = line(kColumnGap);
  buttons->addStretch(1);
  buttons->addWidget(submit);
  buttons->addWidget(reset);
  buttons->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  column->setSpacing(14);
  // Only this part stretches, so spare height goes to the columns and the rows below stay at the
  // bottom.
  column->addLayout(columns, 1);
  column->addLayout(terms);
  column->addLayout(remarkRow);
  column->addLayout(buttons);

  // The form holds the focus while any of its fields does. The watch is on
  // the whole application, so it ends with whichever goes first: the
  // controller's node, or this page (in its destructor, before QWidget's
  // deletes the fields and the focus leaving them is reported).
  formFocus_ = &state.formFocusNode;
  focusWatch_ = connect(qApp, &QApplication::focusChanged, formFocus_, [this](QWidget*, QWidget* now) {
    formFocus_->setHasFocus(holdsFocus(now));
  });
  connect(&state.formFocusNode, &platform::FocusNode::focusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
  logic_.watch(this, {}, [this] { refresh(); });
  // Must come after every entry in translated_: label() and fixedValue() create their labels
  // without text, and this fills them. It also runs refresh(), which needs both choice groups
  // built because it uses both custom ticks.
  retranslate();
}

OptionEnquiryPage::~OptionEnquiryPage() {
  // Comes first because the watch's handler uses this page and its fields, which are about to go.
  disconnect(focusWatch_);
  // A form that goes away holding the focus holds it no more.
  if (formFocus_ && holdsFocus(QApplication::focusWidget())) formFocus_->setHasFocus(false);
}

bool OptionEnquiryPage::holdsFocus(QWidget* focused) const {
  // isAncestorOf is false for the page itself, hence the separate test. It also stops at window
  // borders, so a focused popup window does not count as part of the form, nor does a null widget,
  // which means no widget has the focus.
  return focused && (focused == this || isAncestorOf(focused));
}

QLabel* OptionEnquiryPage::label(const char* key, int width) {
  QLabel* text = OptionControls::text(TradeColorTool().leftTextColor(), this);
  if (width > 0) {
    // A longer label (in English) wraps within its column; a word longer
    // than the column widens the label (see fitLabel).
    text->setProperty(kColumnWidth, width);
    text->setFixedWidth(width);
    text->setWordWrap(true);
  }
  translated_.append({text, key});
  return text;
}

void OptionEnquiryPage::fitLabel(QLabel* label, const QString& text) {
  label->setText(text);
  // A label made without a column width has no such property; the value then reads as 0 and the
  // label keeps its natural size.
  const int column = label->property(kColumnWidth).toInt();
  if (column <= 0) return;
  // Wrapping breaks between words only: a word wider than the column
  // ("Exercisable") would stick out of it, cut.
  const QFontMetrics metrics(label->font());
  int widest = 0;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  // Measured from the stored column, not from the current width, so a label widened for one
  // language shrinks back for the next. With a column of 66 and no margin, a widest word of 80
  // gives 81, and one of 40 leaves 66.
  label->setFixedWidth(std::max(column, widest + 2 * label->margin() + 1));
}

QLabel* OptionEnquiryPage::fixedValue(const char* objectName, const char* key) {
  QLabel* text = OptionControls::text(TradeColorTool().fieldColor(), this);
  text->setObjectName(QString::fromLatin1(objectName));
  translated_.append({text, key});
  return text;
}

QWidget* OptionEnquiryPage::choiceGroup(OptionEnquiryState::Kind kind) {
  OptionEnquiryState& state = logic_.state();
  const bool structures = kind == OptionEnquiryState::kStructure;
  const QStringList& list = structures ? state.structList : state.periodList;
  // References to the members, so that what is built here is what refresh() later updates for this
  // kind.
  QList<ChooseButtonPage*>& choices = structures ? structChoices_ : periodChoices_;
  ChooseButtonPage*& customTick = structures ? customStruct_ : customPeriod_;
  // A custom structure has up to 3 digits ("%" after it), a period up to 2 ("M").
  QLineEdit* customField = structures ? digitsField("enquiryCustomStruct", kCustomWidth, 3, this)
                                      : digitsField("enquiryCustomPeriod", kCustomWidth, 2, this);
  (structures ? state.customStructController : state.customPeriodController).bind(customField);
  const QString suffix = structures ? QStringLiteral("%") : QStringLiteral("M");
  auto* group = new QWidget(this);
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  QHBoxLayout* head = line();
  head->addWidget(label(kind == OptionEnquiryState::kStructure ? "结构" : "期限", kLabelWidth));
  QLabel* hint = OptionControls::text(TradeColorTool().hitStringColor(), group);
  translated_.append({hint, "最多可选择三项"});
  head->addWidget(hint);
  head->addStretch(1);
  column->addLayout(head);
  auto* grid = new QGridLayout;
  grid->setContentsMargins(kLabelWidth, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(0);
  for (int i = 0; i < list.size(); ++i) {
    // The button's position in the list is also its index in the state's ticks. Both `kind` and
    // `i` are captured by value, since they are gone when the tap comes.
    auto* choice = new ChooseButtonPage({.onTap = [this, kind, i] { logic_.reloadSelectStatus(kind, i); },
                                         .title = list[i]},
                                        group);
    choice->setObjectName(QStringLiteral("enquiryChoice%1_%2").arg(int(kind)).arg(i));
    choices.append(choice);
    // Fills row by row: index 5 lands in row 2, column 1. Eight structures make four rows, six
    // periods three.
    grid->addWidget(choice, i / 2, i % 2);
  }
  column->addLayout(grid);
  QHBoxLayout* custom = line();
  custom->setContentsMargins(kLabelWidth, 0, 0, 0);
  // The custom tick has no place in the list; reloadInputStatus sends index 0 with the custom flag
  // set.
  customTick = new ChooseButtonPage({.onTap = [this, kind] { logic_.reloadInputStatus(kind); }, .title = {}, .width = 24}, group);
  customTick->setObjectName(QStringLiteral("enquiryCustomTick%1").arg(int(kind)));
  customField->setParent(group);
  customField->setPlaceholderText(translate(QStringLiteral("请输入")));
  translated_.append({customField, "请输入"});
  QLabel* unit = OptionControls::text(TradeColorTool().fieldColor(), group);
  unit->setText(suffix);
  custom->addWidget(customTick);
  custom->addWidget(customField);
  custom->addWidget(unit);
  custom->addStretch(1);
  column->addLayout(custom);
  return group;
}

void OptionEnquiryPage::refresh() {
  const OptionEnquiryState& state = logic_.state();
  search_->setCode(state.stockCode, state.showCode);
  // Buttons and ticks are matched by index, so the state's tick list must be at least as long as
  // the text list the buttons were made from.
  for (int i = 0; i < structChoices_.size(); ++i) structChoices_[i]->setSelected(state.structSelected[i]);
  for (int i = 0; i < periodChoices_.size(); ++i) periodChoices_[i]->setSelected(state.periodSelected[i]);
  customStruct_->setSelected(state.customStructSelected);
  customPeriod_->setSelected(state.customPeriodSelected);
  principalUnit_->setText(state.principalUnit);
  // value() yields an empty text for an index outside the list, where operator[] would be out of
  // bounds.
  exerciseDate_->setTexts(state.exerciseDateList.value(state.exerciseDateIndex));
}

void OptionEnquiryPage::retranslate() {
  // The keys are kept as bare pointers, so they must be string literals or live as long as the
  // page. Labels are refitted, fields get a new placeholder and keep their typed text, and buttons
  // get a new title.
  for (const Translated& t : translated_) {
    const QString text = translate(QString::fromUtf8(t.key));
    if (auto* label = qobject_cast<QLabel*>(t.widget)) fitLabel(label, text);
    else if (auto* field = qobject_cast<QLineEdit*>(t.widget)) field->setPlaceholderText(text);
    else if (auto* button = qobject_cast<YouButtonPage*>(t.widget)) button->setTitle(text);
  }
  refresh();
}

void OptionEnquiryPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// Goes through the state's focus node; its focusRequested signal is connected in the constructor
// to setFocus on this page.
void OptionEnquiryPage::mousePressEvent(QMouseEvent* event) {
  // A tap on the background takes the focus away from the fields.
  logic_.state().formFocusNode.requestFocus();
  QWidget::mousePressEvent(event);
}

void OptionEnquiryPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // focusWidget() remembers the child last given the focus, so a form shown again leaves that
  // field alone; the page takes the focus only when there is none.
  if (!focusWidget()) setFocus(Qt::OtherFocusReason);
}
