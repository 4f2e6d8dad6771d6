/*
 * Lays out a row of filter controls and keeps their texts and sizes right when the language
 * changes. The add functions create a control, remember it with its translation key and pass it to
 * place(), which inserts it before a trailing stretch. On a language change retranslate() walks
 * those remembered pairs, sets the new texts, refits fonts and widths, and lastly lets the owner
 * refresh its own texts. The pick list is a separate popup that deletes itself when it closes.
 */
#include "pages/trade/option/option_common/option_filter_bar.h"

#include <QEvent>
#include <algorithm>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/tool/length_limiting_text_input_formatter.h"
#include "common/tool/text_input_formatting.h"
#include "pages/trade/algo/view/select_pop.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/text_controller.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/text_fit.h"
#include "widgets/you_button_page.h"

namespace {

constexpr int kTextSize = 14;
constexpr int kSmallTextSize = 12;
constexpr int kSmallLabelSize = 13;
constexpr int kMaxFieldLength = 20;
constexpr int kBoxPadding = 6;
// Where the bar is shorter than its items (the order and enquiry lists at a
// 1366 px window, in English most of all) the gaps between them give way
// down to this, and the text fields down to three fifths of their width.
constexpr int kLeastGap = 4;

// A text field of its own width where the bar has room, narrower where it
// has not.
class FilterField : public QLineEdit {
 public:
  // The Preferred policy lets the layout squeeze the field between its minimum and its size hint,
  // and the maximum stops it from growing: a field given 150 px can shrink to 90 but never exceeds
  // 150.
  FilterField(QSize size, QWidget* parent) : QLineEdit(parent), size_(size) {
    setFixedHeight(size.height());
    setMinimumWidth(least());
    setMaximumWidth(size.width());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return size_; }
  QSize minimumSizeHint() const override { return {least(), size_.height()}; }

 private:
  int least() const { return size_.width() * 3 / 5; }

  QSize size_;
};

bool chinese() { return platform::Translations::instance().localeName() == QLatin1String("zh_CN"); }

}  // namespace

OptionDropBox::OptionDropBox(QSize size, bool arrow, QWidget* parent)
    : QAbstractButton(parent), ownWidth_(size.width()), arrow_(arrow) {
  setFixedSize(size);
  setCursor(Qt::PointingHandCursor);
  setFont(TdFonts::font(kTextSize));
}

void OptionDropBox::setHint(const QString& hint) {
  hint_ = hint;
  update();
}

// The difference between the box and its text area is a constant, 30 px with an arrow and 12
// without, so the result does not depend on how wide the box is now. A 100 px drop-down whose
// widest choice measures 90 px becomes 90 + 30 + 1 = 121 px; with shorter choices later it returns
// to 100, because ownWidth_ is the lower bound rather than the current width.
void OptionDropBox::fitChoices(const QStringList& texts) {
  const QFontMetrics metrics(TextFit::atPixelSize(font(), 12));
  int widest = 0;
  for (const QString& text : texts) widest = qMax(widest, metrics.horizontalAdvance(text));
  const int needed = widest + (width() - textBox().width()) + 1;
  setFixedWidth(qMax(ownWidth_, needed));
}

// Painting, font fitting and fitChoices() share this rectangle, so the room kept for the arrow is
// decided here alone.
QRect OptionDropBox::textBox() const {
  const int arrowSpace = arrow_ ? 18 : 0;
  return rect().adjusted(kBoxPadding, 0, -kBoxPadding - arrowSpace, 0);
}

QFont OptionDropBox::shownFont() const {
  // An English choice is often twice as wide as the Chinese the box was
  // sized for: it is drawn smaller first, and cut only below the smallest
  // size.
  return TextFit::fitted(font(), text().isEmpty() ? hint_ : text(), textBox().size(), TextFit::Wrap::None);
}

void OptionDropBox::paintEvent(QPaintEvent*) {
  const TradeColorTool colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(colors.borderColor());
  // The half-pixel inset centres the thin outline on whole pixels and keeps it inside the widget,
  // where it is not clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
  const QRect box = textBox();
  const bool empty = text().isEmpty();
  const QString shown = empty ? hint_ : text();
  // Has to be set before the metrics are read below, or the text would be cut according to another
  // font.
  painter.setFont(shownFont());
  painter.setPen(empty ? colors.hitStringColor() : colors.fieldColor());
  painter.drawText(box, Qt::AlignVCenter | (arrow_ ? Qt::AlignLeft : Qt::AlignCenter),
                   painter.fontMetrics().elidedText(shown, Qt::ElideRight, box.width()));
  if (!arrow_) return;
  // The arrow's centre lies 12 px from the right edge and its arms reach 4 px to either side,
  // which fits the 24 px that textBox() leaves free there.
  const QPointF c(width() - kBoxPadding - 6, height() / 2.0);
  painter.setPen(QPen(colors.leftTextColor(), 1.2));
  painter.drawPolyline(QPolygonF({c + QPointF(-4, -2), c + QPointF(0, 2), c + QPointF(4, -2)}));
}

OptionFilterBar::OptionFilterBar(int height, QWidget* parent) : QWidget(parent), row_(new QHBoxLayout(this)) {
  setFixedHeight(height);
  row_->setContentsMargins(10, 0, 10, 0);
  row_->setSpacing(0);
  // The stretch stays the last item and keeps the controls to the left. Insertions elsewhere count
  // on it by using count() - 1 as their position.
  row_->addStretch(1);
}

// A width of 0 gives a label that takes its natural size on one line; a positive width gives a
// fixed box in which the text wraps and may be drawn smaller.
QLabel* OptionFilterBar::label(const QString& key, int width) {
  auto* shown = new QLabel(translate(key), this);
  shown->setFont(TdFonts::font(kTextSize));
  QPalette palette = shown->palette();
  palette.setColor(QPalette::WindowText, TradeColorTool().leftTextColor());
  shown->setPalette(palette);
  if (width > 0) {
    // A label wider than its place (in English) wraps within the bar.
    shown->setFixedSize(width, height());
    shown->setWordWrap(true);
    // Its box is fixed: a wrapping label would otherwise ask every layout
    // above it for a height by width, and the option lists' column would no
    // longer shrink to its page.
    QSizePolicy policy = shown->sizePolicy();
    policy.setHeightForWidth(false);
    shown->setSizePolicy(policy);
  }
  labels_.append({shown, key});
  place(shown);
  fit(shown, kTextSize);
  return shown;
}

// Word wrap marks the labels with a fixed box, and these are fitted to it. The others have no box
// to overflow, so they get the plain size. Call this again after a text change, since the fit
// depends on the text.
void OptionFilterBar::fit(QLabel* shown, int px) {
  if (shown->wordWrap())
    shown->setFont(TextFit::fitted(TdFonts::font(px), shown->text(), shown->size(), TextFit::Wrap::Words));
  else shown->setFont(TdFonts::font(px));
}

QLineEdit* OptionFilterBar::addField(const QString& labelKey, int labelWidth, platform::TextController* text,
                                     const QString& hintKey, QSize fieldSize) {
  label(labelKey, labelWidth);
  const TradeColorTool colors;
  auto* edit = new FilterField(fieldSize, this);
  edit->setFont(TdFonts::font(kTextSize));
  edit->setPlaceholderText(translate(hintKey));
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::PlaceholderText, colors.hitStringColor());
  edit->setPalette(palette);
  edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; border: 1px solid %2;"
                                     " border-radius: 2px; padding: 0 6px; }"
                                     "QLineEdit:focus { border-color: %3; }")
                          .arg(colors.fieldColor().name(), colors.borderColor().name(), TdFixedColors::accent().name()));
  TextInputFormatting::install(edit, {std::make_shared<LengthLimitingTextInputFormatter>(kMaxFieldLength)});
  text->bind(edit);
  hints_.append({edit, hintKey});
  place(edit);
  return edit;
}

OptionDropBox* OptionFilterBar::addDropDown(const QString& labelKey, int labelWidth, int boxWidth,
                                            std::function<void()> onClick, bool smallLabelAbroad) {
  QLabel* shown = label(labelKey, labelWidth);
  if (smallLabelAbroad) {
    // label() has already fitted the text at the normal size, so it is fitted again here; the list
    // lets retranslate() choose the same size later.
    smallLabels_.append(shown);
    fit(shown, chinese() ? kTextSize : kSmallLabelSize);
  }
  auto* box = new OptionDropBox(QSize(boxWidth, 26), true, this);
  connect(box, &QAbstractButton::clicked, this, std::move(onClick));
  place(box);
  return box;
}

OptionDropBox* OptionFilterBar::addBox(QSize size, const QString& hintKey, std::function<void()> onClick) {
  auto* box = new OptionDropBox(size, false, this);
  box->setHint(translate(hintKey));
  boxHints_.append({box, hintKey});
  connect(box, &QAbstractButton::clicked, this, std::move(onClick));
  place(box);
  return box;
}

QLabel* OptionFilterBar::addText(const QString& key, int width) { return label(key, width); }

YouButtonPage* OptionFilterBar::addButton(const QString& titleKey, QSize size, std::function<void()> onPressed,
                                          bool smallAbroad) {
  auto* button = new YouButtonPage({.onPressed = std::move(onPressed),
                                    .background = Qt::transparent,
                                    .width = size.width(),
                                    .height = size.height(),
                                    .radius = 2,
                                    .title = translate(titleKey),
                                    .fontSize = smallAbroad && !chinese() ? kSmallTextSize : kTextSize,
                                    .textColor = TdFixedColors::accent(),
                                    .border = true,
                                    .borderColor = TdFixedColors::accent()},
                                   this);
  buttons_.append({button, titleKey});
  // Kept apart from the widget because fitButton() changes the widget's width: measured against
  // the current width, a button widened once could never become narrow again.
  buttonWidths_.insert(button, size.width());
  if (smallAbroad) smallButtons_.append(button);
  fitButton(button);
  place(button);
  return button;
}

void OptionFilterBar::fitButton(YouButtonPage* button) {
  // A title longer than the button's own width (an English one) widens it
  // rather than be cut.
  const int own = buttonWidths_.value(button, button->width());
  // A button given 80 px with a title of 90 px becomes 90 + 12 = 102 px wide; when the title
  // shrinks to 40 px it goes back to 80.
  button->setFixedWidth(qMax(own, button->fontMetrics().horizontalAdvance(button->text()) + 2 * kBoxPadding));
}

void OptionFilterBar::addSpacing(int width) { row_->insertSpacing(row_->count() - 1, width); }

// Read by place() at the time an item is added, so gaps already laid out keep their size.
void OptionFilterBar::setSpacing(int spacing) { spacing_ = spacing; }

void OptionFilterBar::place(QWidget* item) {
  // The gap after an item as the bar's spacing, of which all but kLeastGap
  // shrinks where the bar is short; none beside an explicit spacing.
  const int before = row_->count() - 1;
  // No gap goes before the first item, nor after an explicit addSpacing(): that leaves a spacer as
  // the previous item, for which widget() is null.
  if (spacing_ > 0 && before > 0 && row_->itemAt(before - 1)->widget()) {
    row_->insertSpacing(before, std::min(spacing_, kLeastGap));
    // A spacing of 20 becomes a rigid 4 px and a second spacer of 16 px, whose Maximum policy
    // allows it to shrink to nothing but not to grow. A spacing of 4 or less needs just the rigid
    // part.
    if (spacing_ > kLeastGap)
      row_->insertItem(before + 1, new QSpacerItem(spacing_ - kLeastGap, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
  }
  // count() is read afresh, as the spacers inserted above have moved the stretch to the right.
  row_->insertWidget(row_->count() - 1, item);
}

void OptionFilterBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void OptionFilterBar::retranslate() {
  for (const auto& [shown, key] : std::as_const(labels_)) {
    // The pointers are guarded, so a control that was deleted meanwhile reads as null and is
    // skipped.
    if (!shown) continue;
    shown->setText(translate(key));
    fit(shown, smallLabels_.contains(shown) && !chinese() ? kSmallLabelSize : kTextSize);
  }
  for (const auto& [edit, key] : std::as_const(hints_))
    if (edit) edit->setPlaceholderText(translate(key));
  for (const auto& [box, key] : std::as_const(boxHints_))
    if (box) box->setHint(translate(key));
  for (const auto& [button, key] : std::as_const(buttons_))
    if (button) button->setTitle(translate(key));
  // Fonts that depend on the language: a new button keeps its title.
  for (const QPointer<YouButtonPage>& button : std::as_const(smallButtons_))
    if (button) button->setFont(TdFonts::font(chinese() ? kTextSize : kSmallTextSize));
  // Comes after the new titles and fonts are set, because the width is measured from both.
  for (const auto& [button, key] : std::as_const(buttons_))
    if (button) fitButton(button);
  // Runs last, so whatever the owner sets here is not overwritten by the steps above.
  if (onRetranslate) onRetranslate();
}

namespace OptionPickList {

QWidget* open(QWidget* anchor, QPoint offset, QSize size, const QStringList& keys, std::function<void(int)> onPick) {
  auto* frame = new QWidget(anchor, Qt::Popup | Qt::FramelessWindowHint);
  frame->setObjectName(QStringLiteral("optionPickList"));
  // The popup frees itself on closing, including when a click outside dismisses it, so the
  // returned pointer must not be used after that.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  auto* list = new AlgoSelectPop(
      keys,
      [frame, onPick = std::move(onPick)](int index) {
        // With delete-on-close, close() schedules the deletion for later instead of destroying the
        // frame at once, so this lambda is still alive when onPick runs. Closing first means the
        // popup is gone before the owner's action shows anything.
        frame->close();
        if (onPick) onPick(index);
      },
      frame);
  column->addWidget(list);
  frame->setFixedSize(size);
  // A popup is a window of its own, so its position is given in screen coordinates.
  frame->move(anchor->mapToGlobal(offset));
  frame->show();
  return frame;
}

}  // namespace OptionPickList
