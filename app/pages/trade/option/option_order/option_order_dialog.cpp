/*
 * Provides the common frame of the option order dialogs: title, two-column rows, input fields, way
 * and window selectors, and the closing buttons. A subclass creates its widgets with the helpers,
 * registers the rows that depend on the way with setWayRows(), and calls finish() last. Input goes
 * to the logic, whose watch callback leads back to refresh(), so the logic's state decides what is
 * shown. Translated labels and tips are recorded with their keys, and retranslate() sets their
 * texts again from those.
 */
#include "pages/trade/option/option_order/option_order_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "pages/trade/option/option_order/option_pick_list.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/time_picker.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"

namespace {
constexpr int kSide = 16;
// Two halves and the two side margins fill the dialog's width exactly, so a row has no room for
// spacing between its halves.
constexpr int kHalfWidth = (OptionOrderDialog::kWidth - 2 * kSide) / 2;
constexpr int kLabelWidth = 96;
constexpr int kRowGap = 14;
constexpr int kFieldWidth = 130;
using OptionControls::kFieldHeight;
constexpr int kDropWidth = 160;
constexpr int kMaxNotionalDigits = 20;
constexpr int kMaxPriceLength = 20;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 32;
constexpr int kButtonGap = 24;
const QColor kHighlight = TdFixedColors::accent();

}  // namespace

// The title bar's callback and the cancel button only tell the logic to cancel; the dialog closes
// itself when the logic emits closeRequested.
OptionOrderDialog::OptionOrderDialog(const QString& objectName, const char* titleKey, OptionOrderLogic& logic,
                                     QWidget* parent)
    : DialogFrame(objectName, parent), logic_(logic), alive_(&logic), titleKey_(titleKey) {
  setFixedWidth(kWidth);
  head_ = new MyAlertHeadPage(translate(QString::fromUtf8(titleKey)), [this] { logic_.cancel(); }, this);
  column()->addWidget(head_);
  column()->addSpacing(kRowGap + 6);
  body_ = new QVBoxLayout;
  body_->setContentsMargins(kSide, 0, kSide, 0);
  body_->setSpacing(kRowGap);
  column()->addLayout(body_);
  connect(&logic_, &OptionOrderLogic::closeRequested, this, [this] { closeDialog(); });
}

QLabel* OptionOrderDialog::value(const char* objectName, bool highlighted) {
  QLabel* label = OptionControls::text(highlighted ? kHighlight : TradeColorTool().titleColor(), this);
  label->setObjectName(QString::fromLatin1(objectName));
  return label;
}

QLabel* OptionOrderDialog::value(const char* objectName, const QString& text) {
  QLabel* label = value(objectName);
  label->setText(text);
  return label;
}

// The label stays empty until retranslate() fills it from the recorded key. The key is kept as a
// pointer, so it must outlive the dialog, as a string literal does.
QLabel* OptionOrderDialog::translatedValue(const char* objectName, const char* key) {
  QLabel* label = value(objectName);
  labels_.append({label, key});
  return label;
}

QLabel* OptionOrderDialog::tipMark(const char* objectName, const char* tooltipKey) {
  QLabel* mark = OptionControls::text(TradeColorTool().hitStringColor(), this);
  mark->setObjectName(QString::fromLatin1(objectName));
  mark->setText(QStringLiteral("ⓘ"));
  mark->setToolTip(translate(QString::fromUtf8(tooltipKey)));
  tips_.append({mark, tooltipKey});
  return mark;
}

// Makes one half of a row: a caption of fixed width that wraps when long, then the widgets packed
// to the left. The caption is recorded for retranslate(), which gives it its text.
QWidget* OptionOrderDialog::half(const char* labelKey, std::initializer_list<QWidget*> widgets) {
  auto* box = new QWidget(this);
  box->setFixedWidth(kHalfWidth);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  QLabel* label = OptionControls::text(TradeColorTool().leftTextColor(), box);
  label->setFixedWidth(kLabelWidth);
  label->setWordWrap(true);
  labels_.append({label, labelKey});
  line->addWidget(label);
  for (QWidget* widget : widgets) {
    // The helpers create widgets as children of the dialog; moving them into the box lets them
    // hide and show with their row.
    widget->setParent(box);
    line->addWidget(widget);
  }
  line->addStretch(1);
  return box;
}

// Rows appear in the order of the calls. The returned row is what setWayRows() takes, and a null
// `right` leaves the second half empty.
QWidget* OptionOrderDialog::addRow(QWidget* left, QWidget* right) {
  auto* row = new QWidget(this);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(left);
  if (right) line->addWidget(right);
  line->addStretch(1);
  body_->addWidget(row);
  return row;
}

// Binds the field to the logic's notional, so the typed text lives in the logic and not in the
// dialog. After an edit, the callback receives bare digits and may write the grouped text back.
QLineEdit* OptionOrderDialog::notionalField(const char* objectName, const char* hintKey,
                                            std::function<void(const QString&)> onEdited) {
  QLineEdit* field = OptionControls::field(objectName, {kFieldWidth, kFieldHeight}, this);
  if (hintKey) field->setPlaceholderText(translate(QString::fromUtf8(hintKey)));
  platform::TextController& notional = logic_.base().notional;
  notional.bind(field);
  connect(&notional, &platform::TextController::edited, this,
          [this, onEdited = std::move(onEdited)](const QString& text) {
            QString digits;
            // Drops the grouping commas along with everything else that is no digit, and ignores
            // digits beyond the twentieth. "1,000,0005" becomes "10000005", ready to be grouped
            // again.
            for (QChar c : text)
              if (c.isDigit() && digits.size() < kMaxNotionalDigits) digits.append(c);
            // The logic gets the cleaned digits before the callback runs, so a callback that reads
            // the notional from the logic sees the same number it is given.
            logic_.base().notional.setText(digits);
            onEdited(digits);
          });
  return field;
}

QLineEdit* OptionOrderDialog::priceField(std::function<void()> onEdited) {
  QLineEdit* field = OptionControls::field("optionPriceField", {kFieldWidth, kFieldHeight}, this);
  field->setPlaceholderText(translate(QStringLiteral("请输入")));
  field->setMaxLength(kMaxPriceLength);
  // Admits digits with at most one point and two decimals: "12", "12." and ".5" can be typed,
  // "12.345" cannot. The empty text passes too, so the field can be cleared.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d{0,2}")), field));
  platform::TextController& price = logic_.base().price;
  price.bind(field);
  // The callback is optional: a form whose figures do not depend on the price passes none.
  if (onEdited) connect(&price, &platform::TextController::edited, this, [onEdited = std::move(onEdited)] { onEdited(); });
  return field;
}

OptionDropButton* OptionOrderDialog::dropButton(const char* objectName, int width, std::function<void()> onPressed) {
  auto* button = new OptionDropButton(width, OptionDropButton::kFramed, this);
  button->setObjectName(QString::fromLatin1(objectName));
  connect(button, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  return button;
}

// Picking an entry only tells the logic; the button's text and the visible row follow on the next
// refresh.
OptionDropButton* OptionOrderDialog::wayButton() {
  wayButton_ = dropButton("optionWayButton", kDropWidth, [this] {
    OptionPickList::open(wayButton_, OptionOrderLogic::ways(), kDropWidth,
                         [this](int index) { logic_.selectOrderWayType(index); });
  });
  return wayButton_;
}

// Draws one border around two bare buttons and a dash, so the start and the end of the window look
// like a single field. Each button opens the time picker for its own end.
QWidget* OptionOrderDialog::windowBox() {
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("optionWindowBox"));
  box->setFixedSize(kDropWidth, kFieldHeight);
  box->setStyleSheet(QStringLiteral("#optionWindowBox { border: 1px solid %1; border-radius: 3px; }")
                         .arg(TradeColorTool().borderColor().name()));
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  auto end = [this, box](const char* objectName, OptionOrderLogic::WindowEnd which) {
    // Each button takes 80 - 8 = 72 pixels of the 160, which leaves 16 for the dash.
    auto* button = new OptionDropButton(kDropWidth / 2 - 8, OptionDropButton::kBare, box);
    button->setObjectName(QString::fromLatin1(objectName));
    connect(button, &QAbstractButton::clicked, this, [this, which] { showTimePicker(which); });
    return button;
  };
  OptionDropButton* start = end("optionWindowStart", OptionOrderLogic::kStart);
  QLabel* dash = OptionControls::text(TradeColorTool().leftTextColor(), box);
  dash->setText(QStringLiteral("-"));
  dash->setAlignment(Qt::AlignCenter);
  OptionDropButton* finish = end("optionWindowEnd", OptionOrderLogic::kEnd);
  line->addWidget(start);
  line->addWidget(dash, 1);
  line->addWidget(finish);
  windowButtons_[0] = start;
  windowButtons_[1] = finish;
  return box;
}

void OptionOrderDialog::showTimePicker(OptionOrderLogic::WindowEnd which) {
  // The picker's callback may come after the logic is gone; the guarded pointer then turns it into
  // a no-op.
  QPointer<OptionOrderLogic> logic(&logic_);
  platform::TimePicker::open(logic_.windowTime(which), kHighlight, [logic, which](const QTime& time) {
    if (logic) logic->setWindowTime(which, time);
  });
}

// The rows are stored under the way's own value, which refresh() compares with the selected way. A
// way without a row is passed as null.
void OptionOrderDialog::setWayRows(QWidget* limit, QWidget* average, QWidget* market) {
  wayRows_[OptionOrderLogic::kLimit] = limit;
  wayRows_[OptionOrderLogic::kAverage] = average;
  wayRows_[OptionOrderLogic::kMarket] = market;
}

// Call this last: the buttons go below the rows added so far, and retranslate() fills the recorded
// labels and runs the first refresh(). That call reaches the subclass's override, so its widgets
// must exist by now.
void OptionOrderDialog::finish(std::function<void()> onConfirm) {
  YouButtonPage* cancel = button("optionCancel", "取消",
                                 {.onPressed = [this] { logic_.cancel(); },
                                  .background = TradeColorTool().bgColor(),
                                  .width = kButtonWidth,
                                  .height = kButtonHeight,
                                  .textColor = TdFixedColors::buttonGold(),
                                  .border = true});
  YouButtonPage* confirm =
      button("optionConfirm", "确定",
             DialogParts::goldButton({.width = kButtonWidth, .height = kButtonHeight}, std::move(onConfirm)));
  column()->addSpacing(kRowGap * 2);
  column()->addLayout(DialogParts::centredRow(cancel, confirm, kButtonGap));
  column()->addSpacing(kRowGap * 2);
  logic_.watch(this, {}, [this] { refreshWhileAlive(); });
  retranslate();
}

// Overrides set their own texts and visibility first and then call this, because the resize at the
// end must see the final contents.
void OptionOrderDialog::refresh() {
  const OptionOrderState& state = logic_.base();
  if (wayButton_) wayButton_->setTexts(translate(OptionOrderLogic::ways().value(state.selectedWay)));
  // windowBox() sets both buttons together, so testing the first is enough.
  if (windowButtons_[0]) {
    windowButtons_[0]->setTexts(AlgoTool::formatTime(state.windowStart));
    windowButtons_[1]->setTexts(AlgoTool::formatTime(state.windowEnd));
  }
  // Leaves only the selected way's row visible; the registered rows of the other ways are hidden.
  for (int way = 0; way < 3; ++way)
    if (wayRows_[way]) wayRows_[way]->setVisible(way == state.selectedWay);
  // Rows of different ways can differ in height, so the dialog is fitted again after each switch.
  adjustSize();
}

// refresh() reads the logic through a plain reference, so it must not run once the logic is gone.
void OptionOrderDialog::refreshWhileAlive() {
  if (alive_) refresh();
}

// Sets the title, captions and tips again from their keys, then refreshes, because the way
// button's text is translated there and not recorded.
void OptionOrderDialog::retranslate() {
  head_->setTitle(translate(QString::fromUtf8(titleKey_)));
  for (const Label& label : labels_) label.label->setText(translate(QString::fromUtf8(label.key)));
  for (const Tip& tip : tips_) tip.mark->setToolTip(translate(QString::fromUtf8(tip.key)));
  refreshWhileAlive();
}
