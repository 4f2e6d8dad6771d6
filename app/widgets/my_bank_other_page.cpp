/*
 * Keeps a multi-line input, its text controller and a change callback in step, within a length
 * limit. accepted_ holds the last text let through and is the reference for both directions. A
 * user's edit is compared with it, then either undone as too long or stored, written to the
 * controller and reported; a change made through the controller is cut to the limit and shown
 * without a report. Presses on the label and in the input reach the caller's callbacks through
 * eventFilter().
 */
#include "widgets/my_bank_other_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "platform/text_controller.h"
#include "platform/translations.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kRowHeight = 150;
constexpr int kLabelWidth = 76;
constexpr int kLabelHeight = 30;
constexpr int kBoxWidth = 220;
constexpr int kIconSize = 16;
constexpr int kTextSize = 14;

// An exclamation mark in a circle outline.
class InfoMark : public QWidget {
 public:
  InfoMark(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
    setFixedSize(kIconSize, kIconSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color_, 1.2));
    // The circle is inset by 1, so the 1.2 wide pen reaches from 0.4 to 15.6 and is not clipped by
    // the 16 px widget.
    p.drawEllipse(QRectF(1, 1, kIconSize - 2, kIconSize - 2));
    p.drawLine(QPointF(8, 4.5), QPointF(8, 9.5));
    p.setBrush(color_);
    // The stem ends at 9.5 and the dot spans about 11.1 to 12.5, which leaves a gap between them.
    p.drawEllipse(QPointF(8, 11.8), 0.7, 0.7);
  }

 private:
  QColor color_;
};

}  // namespace

// highlighted is read once, to pick the outline colour. Any of the callbacks, and the controller,
// may be empty or null.
MyBankOtherPage::MyBankOtherPage(platform::TextController* controller, bool highlighted,
                                 std::function<void()> onDetailTap, std::function<void()> onFieldTap,
                                 std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent),
      detail_(new QWidget(this)),
      box_(new OutlinedBox(QSize(kBoxWidth, kRowHeight),
                           highlighted ? TdAccountColors::of(TdAccountColors::kFocusedBorder)
                                       : TdColorConfig().HASH_COLOR_4F535A_B9B9B9,
                           5, this)),
      input_(new QPlainTextEdit(box_)),
      onDetailTap_(std::move(onDetailTap)),
      onFieldTap_(std::move(onFieldTap)) {
  const TdColorConfig colors;
  setFixedHeight(kRowHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  detail_->setObjectName(QStringLiteral("detailLabel"));
  detail_->setFixedSize(kLabelWidth, kLabelHeight);
  detail_->setCursor(Qt::PointingHandCursor);
  detail_->installEventFilter(this);
  auto* text = new QLabel(translate(QStringLiteral("详细信息")), detail_);
  text->setFont(TdFonts::font(kTextSize));
  // Lets a press on the text fall through to detail_, the widget the event filter watches;
  // InfoMark does the same.
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette labelPalette = text->palette();
  labelPalette.setColor(QPalette::WindowText, TdAccountColors::of(TdAccountColors::kFormLabel));
  text->setPalette(labelPalette);
  auto* labelRow = new QHBoxLayout(detail_);
  labelRow->setContentsMargins(0, 0, 0, 0);
  labelRow->setSpacing(2);
  labelRow->addWidget(text);
  labelRow->addWidget(new InfoMark(TdAccountColors::of(TdAccountColors::kFormLabel), detail_));
  labelRow->addStretch(1);

  input_->setObjectName(QStringLiteral("detailInput"));
  input_->setFont(TdFonts::font(kTextSize));
  input_->setFrameShape(QFrame::NoFrame);
  input_->setPlaceholderText(translate(QStringLiteral("请输入详细信息")));
  input_->setContextMenuPolicy(Qt::NoContextMenu);
  input_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
  input_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  input_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = input_->palette();
  palette.setColor(QPalette::Text, colors.COLOR_EEEEEE_222222);
  palette.setColor(QPalette::PlaceholderText, colors.COLOR_67737D_8D9CAC);
  input_->setPalette(palette);
  // A QPlainTextEdit gets its mouse presses on the viewport, so a filter on input_ itself would
  // miss them.
  input_->viewport()->installEventFilter(this);
  if (controller) input_->setPlainText(controller->text().left(kMaxLength));
  // Read back from the editor, which may normalise line breaks, so later comparisons use its own
  // form of the text. Both lines run before the connection below, so the initial text is not
  // reported as a change.
  accepted_ = input_->toPlainText();

  connect(input_, &QPlainTextEdit::textChanged, this,
          [this, controller = QPointer<platform::TextController>(controller), onChanged = std::move(onChanged)] {
            // textChanged also fires for changes that leave the characters alone, such as
            // formatting; the comparison drops those.
            const QString text = input_->toPlainText();
            if (text == accepted_) return;
            // size() counts UTF-16 units, so a character outside the basic plane, such as most
            // emoji, counts as two. With 299 units in, pasting 2 more gives 301 and brings back
            // the 299.
            if (text.size() > kMaxLength) {
              // Refused as a whole: the caret stays where the edit began.
              const int caret = std::min<int>(input_->textCursor().position(), accepted_.size());
              // Without the blocker, putting the text back would fire textChanged and enter this
              // handler again.
              const QSignalBlocker blocker(input_);
              input_->setPlainText(accepted_);
              QTextCursor cursor = input_->textCursor();
              // setPlainText() has moved the cursor to the start, hence the position saved above;
              // it is kept within the restored text.
              cursor.setPosition(std::min<int>(caret, accepted_.size()));
              input_->setTextCursor(cursor);
              return;
            }
            // Stored before the controller and the callback run, so anything they trigger already
            // finds the new text. The QPointer skips a controller that has been destroyed.
            accepted_ = text;
            if (controller) controller->setText(text);
            if (onChanged) onChanged(text);
          });
  if (controller)
    connect(controller, &platform::TextController::textChanged, input_, [this](const QString& text) {
      // Ends the round trip when the controller echoes the text this input has just written to it.
      if (text == input_->toPlainText()) return;
      accepted_ = text.left(kMaxLength);
      // Blocked so that the caller's own change neither comes back through onChanged nor is
      // written to the controller again.
      const QSignalBlocker blocker(input_);
      input_->setPlainText(accepted_);
    });

  auto* inner = new QHBoxLayout(box_);
  inner->setContentsMargins(6, 4, 2, 4);
  inner->addWidget(input_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(detail_, 0, Qt::AlignTop);
  row->addWidget(box_, 0, Qt::AlignTop);
  row->addStretch(1);
}

bool MyBankOtherPage::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the press, not the release, and with the left button only. The event is then passed
  // on, so a press in the input still places the caret.
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == detail_ && onDetailTap_) onDetailTap_();
    if (watched == input_->viewport() && onFieldTap_) onFieldTap_();
  }
  return QWidget::eventFilter(watched, event);
}
