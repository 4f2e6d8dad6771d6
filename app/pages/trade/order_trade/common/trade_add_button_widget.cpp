/*
 * Builds the stepper field and ties it to the form through a text controller, a focus node and two
 * callbacks. Typed text is formatted and stored in the controller before onChanged hears of it.
 * The step buttons leave the text alone and only report a direction through onStep, so the new
 * value is up to the form. Either callback may be empty.
 */
#include "pages/trade/order_trade/common/trade_add_button_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "common/color/fixed_colors.h"
#include "common/tool/field_money_format.h"
#include "common/tool/filtering_text_input_formatter.h"
#include "common/tool/length_limiting_text_input_formatter.h"
#include "common/tool/text_input_formatting.h"
#include "pages/trade/order_trade/common/focus_link.h"
#include "pages/trade/order_trade/common/order_row.h"
#include "platform/text_controller.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextSize = 14;
constexpr int kGlyph = 10;

// One end of the field: a "−" or "+" drawn in the label colour.
class StepButton : public QToolButton {
 public:
  StepButton(bool plus, QColor color, QWidget* parent) : QToolButton(parent), plus_(plus), color_(std::move(color)) {
    setObjectName(plus ? QStringLiteral("stepPlus") : QStringLiteral("stepMinus"));
    setCursor(Qt::PointingHandCursor);
    // Tab passes over the buttons and a click leaves the focus in the field, so the focus node is
    // not told of a loss.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(AddSubButtonPage::kStepWidth, AddSubButtonPage::kHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(color_, 1.5));
    // On a 30 by 26 button the centre is (15, 13): the minus runs from x 10 to 20, and the plus
    // adds a stroke from y 8 to 18. QRect's own centre would be rounded to (14, 12).
    const QPointF c = QRectF(rect()).center();
    painter.drawLine(QPointF(c.x() - kGlyph / 2.0, c.y()), QPointF(c.x() + kGlyph / 2.0, c.y()));
    if (plus_) painter.drawLine(QPointF(c.x(), c.y() - kGlyph / 2.0), QPointF(c.x(), c.y() + kGlyph / 2.0));
  }

 private:
  bool plus_;
  QColor color_;
};

}  // namespace

// options_ must stay the first member declared, since the label and the buttons take their colour
// from it after the argument has been moved away. edit_ must likewise come before the two buttons,
// which are its children.
AddSubButtonPage::AddSubButtonPage(platform::TextController* controller, platform::FocusNode* focusNode,
                                   Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      label_(OrderRow::label(options_.labelColor, this)),
      edit_(new QLineEdit(this)),
      minus_(new StepButton(false, options_.labelColor, edit_)),
      plus_(new StepButton(true, options_.labelColor, edit_)) {
  setFixedHeight(kHeight);
  edit_->setFixedSize(options_.fieldWidth, kHeight);
  edit_->setFont(TdFonts::font(kTextSize));
  edit_->setAlignment(Qt::AlignCenter);
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Text, options_.textColor);
  palette.setColor(QPalette::PlaceholderText, options_.hintColor);
  edit_->setPalette(palette);
  // The buttons lie on top of the field, so the side padding equals their width and keeps the text
  // clear of them. A field 200 wide has 138 left for text, after two borders of 1 and two paddings
  // of 30.
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid %1; color: %2;"
                                      " padding: 0 %3px; }"
                                      "QLineEdit:focus { border-color: %4; }")
                           .arg(TdFixedColors::css(options_.borderColor), TdFixedColors::css(options_.textColor))
                           .arg(kStepWidth)
                           .arg(TdFixedColors::css(TdFixedColors::kFocusedBorder)));
  minus_->move(0, 0);
  // In a field 200 wide the plus starts at 170 and ends at the right edge.
  plus_->move(options_.fieldWidth - kStepWidth, 0);

  OrderRow::lay(this, {label_, edit_});

  // A field without a form's controller keeps its text in one of its own.
  if (!controller) controller = new platform::TextController(this);
  controller->bind(edit_);
  // The focus node may be null, in which case no link is made.
  FocusLink::link(edit_, focusNode);
  installFormatters();
  // The form reads its controller when told of an edit, so it is told by the
  // controller, once that holds the edited (and formatted) text.
  connect(controller, &platform::TextController::edited, this, [this](const QString& text) {
    if (options_.onChanged) options_.onChanged(text);
  });
  connect(minus_, &QToolButton::clicked, this, [this] {
    if (options_.onStep) options_.onStep(false);
  });
  connect(plus_, &QToolButton::clicked, this, [this] {
    if (options_.onStep) options_.onStep(true);
  });
  setTexts(options_.label, options_.hint);
}

void AddSubButtonPage::installFormatters() {
  const int digits = options_.digits;
  QList<TextInputFormatterPtr> chain{std::make_shared<LengthLimitingTextInputFormatter>(kMaxLength)};
  // Without decimals the point is not among the allowed characters, so no precision limit is
  // needed.
  if (digits == 0) {
    chain << FilteringTextInputFormatter::allow(QStringLiteral("[0-9]"));
  } else {
    chain << FilteringTextInputFormatter::allow(QStringLiteral("[0-9.]"))
          << std::make_shared<PrecisionLimitFormatter>(digits, QStringLiteral("[0-9.]"));
  }
  TextInputFormatting::install(edit_, chain);
}

void AddSubButtonPage::setTexts(const QString& label, const QString& hint) {
  options_.label = label;
  options_.hint = hint;
  label_->setText(label);
  edit_->setPlaceholderText(hint);
}

void AddSubButtonPage::setDigits(int digits) {
  // A rebuild with the same decimals leaves the installed formatters as they are.
  if (digits == options_.digits) return;
  options_.digits = digits;
  // The old chain has to go first. If it stayed, a change from 2 to 3 decimals would still be held
  // to 2. The new count is stored before this, because installFormatters reads it from options_.
  delete edit_->findChild<TextInputFormatting*>();
  installFormatters();
}
