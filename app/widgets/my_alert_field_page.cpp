/*
 * Builds a labelled input and passes on only those edits that change its text. A user's event
 * first reaches eventFilter(), which notes the text in beforeEdit_; the line edit then applies the
 * edit, the installed rules correct it, and the textEdited handler compares the result with
 * beforeEdit_ before it calls onValueChanged. Focus runs both ways: the caller's FocusNode can
 * request or drop it, and the filter reports each change back to the node. refreshOutline()
 * derives the outline from the input's current state, so it can be called at any time.
 */
#include "widgets/my_alert_field_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "common/color/td_color_config.h"
#include "common/tool/field_money_format.h"
#include "common/tool/filtering_text_input_formatter.h"
#include "common/tool/length_limiting_text_input_formatter.h"
#include "common/tool/text_input_formatting.h"
#include "platform/focus_node.h"
#include "platform/text_controller.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"

namespace {

constexpr qreal kRadius = 4;
constexpr int kInnerGap = 8;

void paintText(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

}  // namespace

QList<TextInputFormatterPtr> MyAlertFieldPage::inputRules(int maxTextCount, bool isNumber, bool isDecimal,
                                                          int digitInt, const QString& allowPattern) {
  // The length rule runs first, so characters dropped later still count towards the limit: with a
  // limit of 5, "1,234.5" pasted into an empty numeric input is cut to "1,234" and then filtered
  // to "1234".
  QList<TextInputFormatterPtr> rules{std::make_shared<LengthLimitingTextInputFormatter>(maxTextCount)};
  if (!allowPattern.isEmpty()) {
    rules.append(FilteringTextInputFormatter::allow(allowPattern));
  } else if (isNumber) {
    rules.append(FilteringTextInputFormatter::allow(isDecimal ? QStringLiteral("[0-9.]") : QStringLiteral("[0-9]")));
    // Follows the character filter, so the precision rule sees nothing but digits and, with
    // isDecimal, points.
    rules.append(std::make_shared<PrecisionLimitFormatter>(digitInt, QStringLiteral("[0-9]")));
  }
  return rules;
}

// Member order matters here: options_ takes over the argument before box_ reads its size from it,
// and box_ must exist before input_ becomes its child.
MyAlertFieldPage::MyAlertFieldPage(const QColor& borderColor, platform::TextController* controller,
                                   const QColor& inputColor, const QColor& hintColor, const QString& hintText,
                                   const QString& title, Options options, QWidget* parent)
    : QWidget(parent),
      borderColor_(borderColor),
      options_(std::move(options)),
      label_(new QLabel(title, this)),
      box_(new OutlinedBox(QSize(options_.fieldWidth, options_.fieldHeight), borderColor, kRadius, this)),
      input_(new QLineEdit(box_)) {
  setFixedHeight(options_.fieldHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  label_->setObjectName(QStringLiteral("fieldTitle"));
  label_->setFixedWidth(options_.textWidth);
  label_->setFont(TdFonts::font(options_.leftFontSize));
  paintText(label_, options_.textColor);

  input_->setObjectName(QStringLiteral("fieldInput"));
  input_->setFont(TdFonts::font(options_.fontSize));
  input_->setFrame(false);
  input_->setPlaceholderText(hintText);
  // With no context menu, edits arrive through the keyboard, input method, drop or mouse button,
  // which are the events eventFilter() watches.
  input_->setContextMenuPolicy(Qt::NoContextMenu);
  input_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
  QPalette palette = input_->palette();
  palette.setColor(QPalette::Text, inputColor);
  palette.setColor(QPalette::PlaceholderText, hintColor);
  input_->setPalette(palette);
  input_->setEnabled(options_.isCanEdit);
  if (!options_.isCanEdit) input_->setFocusPolicy(Qt::NoFocus);
  TextInputFormatting::install(input_, inputRules(options_.maxTextCount, options_.isNumber, options_.isDecimal,
                                                  options_.digitInt, options_.allowPattern));
  if (controller) controller->bind(input_);
  // Connected after the rules: the text read here is the one they let
  // through, and a refused edit put back the text from before it.
  connect(input_, &QLineEdit::textEdited, this, [this] {
    // With 20 characters in and a limit of 20, one more typed at the end is cut off again: the
    // text equals beforeEdit_ and no callback runs.
    if (input_->text() == beforeEdit_) return;
    // Moves on with the accepted text, so a further edit that no watched event precedes is still
    // compared with the latest value.
    beforeEdit_ = input_->text();
    if (options_.onValueChanged) options_.onValueChanged(beforeEdit_);
  });
  input_->installEventFilter(this);

  auto* inner = new QHBoxLayout(box_);
  // The suffix column reaches the right edge, so the gap there goes. A 220 wide box gives the
  // input 220 - 8 - 40 = 172 with the default suffix, 204 without.
  inner->setContentsMargins(kInnerGap, 0, options_.isSuffer ? 0 : kInnerGap, 0);
  inner->setSpacing(0);
  inner->addWidget(input_, 1, Qt::AlignVCenter);
  if (options_.isSuffer) {
    suffix_ = new QLabel(options_.sufferName, box_);
    suffix_->setObjectName(QStringLiteral("fieldSuffix"));
    suffix_->setFixedWidth(options_.sufferWidth);
    suffix_->setAlignment(Qt::AlignCenter);
    suffix_->setFont(TdFonts::font(options_.fontSize));
    paintText(suffix_, options_.textColor);
    inner->addWidget(suffix_);
  }

  if (platform::FocusNode* node = options_.focusNode) {
    // input_ is the connection's context, so a node that outlives this control no longer calls
    // into it. A request to a disabled input is ignored.
    connect(node, &platform::FocusNode::focusRequested, input_, [this] {
      if (input_->isEnabled()) input_->setFocus(Qt::OtherFocusReason);
    });
    connect(node, &platform::FocusNode::unfocusRequested, input_, [this] { input_->clearFocus(); });
  }

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(options_.leftMargin, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(label_);
  row->addWidget(box_);
  row->addStretch(1);
  // Needed once here because setEnabled() ran before the event filter was installed, so a disabled
  // input has not yet got its outline.
  refreshOutline();
}

QColor MyAlertFieldPage::outlineColor() const { return box_->outline(); }

void MyAlertFieldPage::refreshOutline() {
  // Disabled is tested first and wins over focus; the caller's border colour is what remains.
  if (!input_->isEnabled())
    box_->setOutline(TdColorConfig().HASH_COLOR_323436_DCDCDC);
  else if (input_->hasFocus())
    box_->setOutline(TdAccountColors::of(TdAccountColors::kFocusedBorder));
  else
    box_->setOutline(borderColor_);
}

bool MyAlertFieldPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_) {
    switch (event->type()) {
      // What the user's edit starts from (typing, pasting, composing, dropping).
      case QEvent::KeyPress:
      case QEvent::InputMethod:
      case QEvent::Drop:
      case QEvent::MouseButtonRelease: beforeEdit_ = input_->text(); break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        refreshOutline();
        // The node is told by the event's type, while the outline asks the widget itself.
        if (options_.focusNode) options_.focusNode->setHasFocus(event->type() == QEvent::FocusIn);
        break;
      case QEvent::EnabledChange: refreshOutline(); break;
      case QEvent::MouseButtonPress:
        // The filter sees a press before the widget can discard it, so the enabled state has to be
        // checked here.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && input_->isEnabled() &&
            options_.onTapBlock)
          options_.onTapBlock();
        break;
      default: break;
    }
  }
  // Events are only observed: the base result lets them go on to the input, so a press still
  // places the caret.
  return QWidget::eventFilter(watched, event);
}
