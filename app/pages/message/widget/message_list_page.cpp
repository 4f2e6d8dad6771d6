/*
 * Shows one notice as a row and decides what a click on it means. The texts and the tick let the
 * mouse through, so the row alone gets the events and sorts them by position: around the tick and
 * title it reports its index, elsewhere it hands out the notice. A click does not move the tick;
 * the owner does that with setSelected(). Title, preview, time and badge colours are fixed at
 * construction, so a changed notice needs a new row.
 */
#include "pages/message/widget/message_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/house_text.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/elided_label.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kCheck = 15;
constexpr int kPreviewLines = 2;

// Only a picture of the state: it takes no clicks, and setSelected() of the row sets it.
class Check : public QWidget {
 public:
  explicit Check(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("messageRowCheck"));
    setFixedSize(kCheck, kCheck);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setTicked(bool ticked) {
    ticked_ = ticked;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QString icon = ticked_ ? QStringLiteral("message_select") : QStringLiteral("message_normal");
    painter.drawPixmap(rect(), TdPixmaps::load(TdThemeImage::instance().configImage(icon), devicePixelRatioF()));
  }

 private:
  bool ticked_ = false;
};

// Plain text on at most two lines, the last one cut with an ellipsis.
class Preview : public QWidget {
 public:
  // Keeps what HouseText::preview() returns, so text() gives that and not the argument as passed.
  Preview(const QString& text, QWidget* parent) : QWidget(parent), text_(platform::HouseText::preview(text)) {
    setObjectName(QStringLiteral("messageRowPreview"));
    setFont(TdFonts::font(14));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Measured with the font set above, so setFont() has to come first. A line spacing of 20 gives
    // 40 even if the text fills one line, which keeps rows with a preview equally high; an empty
    // text takes no height.
    setFixedHeight(text_.isEmpty() ? 0 : fontMetrics().lineSpacing() * kPreviewLines);
  }
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(TdColorConfig().COLOR_A0ABB5_7A8590);
    const QFontMetrics metrics = fontMetrics();
    // Line breaks of the body count as spaces on two lines.
    QString flat = text_;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font());
    layout.beginLayout();
    int y = 0;
    for (int line = 0; line < kPreviewLines; ++line) {
      QTextLine textLine = layout.createLine();
      // The text is used up before the second line, or was empty from the start.
      if (!textLine.isValid()) break;
      // The line gets its characters only here, so textLength() has no meaning before this call.
      textLine.setLineWidth(width());
      const QString part = flat.mid(textLine.textStart(), textLine.textLength());
      const bool last = line == kPreviewLines - 1;
      // If text remains after the last line, everything from that line's start is elided; the
      // line's own part fits the width and would get no ellipsis. With 80 characters and a second
      // line of 28 starting at 30, 58 < 80, so the text from 30 on is cut to the width.
      const QString shown = last && textLine.textStart() + textLine.textLength() < flat.size()
                                ? metrics.elidedText(flat.mid(textLine.textStart()), Qt::ElideRight, width())
                                : part;
      // Each line is drawn by hand because the elided one differs from what the layout holds.
      painter.drawText(QRect(0, y, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, shown);
      y += metrics.lineSpacing();
    }
    layout.endLayout();
  }

 private:
  QString text_;
};

}  // namespace

MessageListPage::MessageListPage(int index, MessageInfo info, std::function<void(int)> onSelect,
                                 std::function<void(const MessageInfo&)> onOpen, QString preview, QWidget* parent)
    : QWidget(parent),
      index_(index),
      info_(std::move(info)),
      onSelect_(std::move(onSelect)),
      onOpen_(std::move(onOpen)) {
  const TdColorConfig colors;
  setObjectName(QStringLiteral("messageRow%1").arg(index));
  setCursor(Qt::PointingHandCursor);
  check_ = new Check(this);
  // The row takes the presses: its texts let them through.
  // The title gives way to the badge: as wide as it is up to the room the
  // row leaves, then cut with an ellipsis (a title is the house's, of any
  // length).
  auto* title = new ElidedLabel(this);
  title->setObjectName(QStringLiteral("messageRowTitle"));
  title->setFont(TdFonts::font(16, QFont::Medium));
  DialogParts::paintText(title, colors.COLOR_EEEEEE_222222);
  title->setFullText(info_.noticeName);
  title_ = title;
  title_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Maximum makes the size hint the upper limit: the title may shrink but does not grow, so the
  // badge stays right behind it and the stretch takes the rest.
  title_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  // Only 1 counts as read; another value shows the notice as unread. retranslate() makes the same
  // test for the badge's words, and the two have to agree.
  const bool read = info_.isRead == 1;
  badge_ = DialogParts::label(QString(), 12, read ? colors.COLOR_8D9CAC_666666 : colors.COLOR_F4B019_DD8A06, this,
                              {.objectName = "messageRowBadge"});
  badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A label paints no ground by default; without this the Window colour set below would not show.
  badge_->setAutoFillBackground(true);
  badge_->setContentsMargins(6, 1, 6, 1);
  QPalette badgePalette = badge_->palette();
  badgePalette.setColor(QPalette::Window, read ? colors.COLOR_2A2E34_DDE1E6 : colors.COLOR_3A3529_F9F0E5);
  badge_->setPalette(badgePalette);
  preview_ = new Preview(std::move(preview), this);
  time_ = DialogParts::label(info_.createtime, 14, colors.COLOR_A0ABB5_7A8590, this, {.objectName = "messageRowTime"});
  time_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* head = new QHBoxLayout;
  head->setContentsMargins(0, 0, 0, 0);
  head->setSpacing(0);
  head->addWidget(check_);
  head->addSpacing(8);
  head->addWidget(title_, 0);
  head->addSpacing(13);
  head->addWidget(badge_);
  head->addStretch(1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 12, 20, 13);
  column->setSpacing(8);
  column->addLayout(head);
  column->addWidget(preview_);
  column->addWidget(time_);
  // The tick and the badge's text are still unset here; both are filled by the methods that update
  // them later.
  setSelected(info_.isSelect);
  retranslate();
}

// The tick is also stored in info_, so the notice given to onOpen_ carries the current state.
void MessageListPage::setSelected(bool selected) {
  info_.isSelect = selected;
  static_cast<Check*>(check_)->setTicked(selected);
}

void MessageListPage::retranslate() {
  badge_->setText(translate(info_.isRead == 1 ? QStringLiteral("已读") : QStringLiteral("未读")));
}

QString MessageListPage::previewText() const { return static_cast<Preview*>(preview_)->text(); }

// The rectangle around tick and title, the gap between them included, grown by 4 on each side.
// With the tick from x = 20 and a title 100 wide from 20 + 15 + 8 = 43, it reaches from 16 to 146.
// It uses the laid-out geometry, so it follows the title's width.
QRect MessageListPage::selectArea() const {
  return check_->geometry().united(title_->geometry()).adjusted(-4, -4, 4, 4);
}

// Accepting the press keeps it from the parent and makes Qt send the matching release to this row.
void MessageListPage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void MessageListPage::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the row cancels the click, and other buttons than the left do nothing.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  event->accept();
  if (selectArea().contains(event->position().toPoint())) {
    // The index is the one given at construction, so it is right only while the row keeps its
    // place in the list.
    if (onSelect_) onSelect_(index_);
  } else if (onOpen_) {
    onOpen_(info_);
  }
}

void MessageListPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, height() - 1, width(), 1), TdColorConfig().COLOR_2A2E34_EAEEF0);
}
