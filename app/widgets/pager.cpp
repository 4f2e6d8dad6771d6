/*
 * Shows a run of page numbers between first, previous, next and last arrows and reports presses to
 * a callback. Arrows and numbers both go through press(), which stores the page, calls redraw()
 * and then tells the owner. redraw() works out the run from the current page, the total and the
 * window, and fits a pool of number buttons to it. A new total comes in only through setPages(),
 * which also restores the window that redraw() may have cut.
 */
#include "widgets/pager.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kSplashRadius = 25;
constexpr int kIconSize = 24;
constexpr int kNumberDiameter = 36;
// How strongly the feedback circle shows under the pointer and while pressed.
constexpr int kHoverAlpha = 0x1F;
constexpr int kPressAlpha = 0x3D;

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

// An arrow button: the tinted glyph centred in a box as wide as its splash.
class IconButton : public QAbstractButton {
 public:
  IconButton(const QString& image, const QColor& color, QWidget* parent)
      : QAbstractButton(parent), image_(TdThemeImage::instance().configImage(image)), color_(color) {
    setFixedSize(2 * kSplashRadius, 2 * kSplashRadius);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Repaints the button when the pointer enters or leaves, which paintEvent() needs as it reads
    // underMouse().
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withAlpha(color_, isDown() ? kPressAlpha : kHoverAlpha));
      painter.drawEllipse(QRectF(rect()).center(), kSplashRadius, kSplashRadius);
    }
    const QPixmap glyph = TdPixmaps::tinted(image_, color_, devicePixelRatioF());
    painter.drawPixmap(QRect((width() - kIconSize) / 2, (height() - kIconSize) / 2, kIconSize, kIconSize), glyph);
  }

 private:
  QString image_;
  QColor color_;
};

// A page number: a circular text button, filled when it is the current page.
class NumberButton : public QAbstractButton {
 public:
  NumberButton(const Pager::Style& style, QWidget* parent) : QAbstractButton(parent), style_(style) {
    setFixedSize(kNumberDiameter, kNumberDiameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setFont(TdFonts::font(14));
  }
  void setPage(int page, bool current) {
    page_ = page;
    current_ = current;
    setText(QString::number(page));
    setObjectName(QStringLiteral("pagerNumber_%1").arg(page));
    update();
  }
  int page() const { return page_; }
  bool isCurrent() const { return current_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = current_ ? style_.currentNumberColor : style_.numberColor;
    painter.setPen(Qt::NoPen);
    if (current_) {
      painter.setBrush(style_.highlightColor);
      painter.drawEllipse(rect());
    }
    // The feedback goes over the highlight and under the digits, so all three show on a pressed
    // current page.
    if (isDown() || underMouse()) {
      painter.setBrush(withAlpha(text, isDown() ? kPressAlpha : kHoverAlpha));
      painter.drawEllipse(rect());
    }
    painter.setPen(text);
    painter.drawText(rect(), Qt::AlignCenter, this->text());
  }

 private:
  // Refers to the pager's own copy, so it must be given that member and not the constructor's
  // argument, which is moved from.
  const Pager::Style& style_;
  int page_ = 0;
  bool current_ = false;
};

}  // namespace

Pager::Pager(int currentPage, int totalPages, std::function<void(int)> onPage, Style style, QWidget* parent)
    : QWidget(parent),
      current_(currentPage),
      total_(totalPages),
      window_(style.window),
      onPage_(std::move(onPage)),
      style_(std::move(style)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->setSizeConstraint(QLayout::SetFixedSize);  // no wider than its items

  // Takes a function for the target, not a number, because the page is worked out at each click
  // from the values then current. From page 3 of 10 next gives 4; from page 12 of 10 it gives 10.
  auto makeIcon = [&](const char* image, const char* name, std::function<int()> target) {
    auto* button = new IconButton(QString::fromLatin1(image), style_.iconColor, this);
    button->setObjectName(QString::fromLatin1(name));
    connect(button, &QAbstractButton::clicked, this, [this, target = std::move(target)] { press(target()); });
    return button;
  };
  first_ = makeIcon("pager_icon_first", "pagerFirst", [] { return 1; });
  previous_ = makeIcon("pager_icon_previous", "pagerPrevious", [this] { return current_ < 2 ? 1 : current_ - 1; });
  next_ = makeIcon("pager_icon_next", "pagerNext", [this] { return current_ >= total_ ? total_ : current_ + 1; });
  last_ = makeIcon("pager_icon_last", "pagerLast", [this] { return total_; });

  numbersLayout_ = new QHBoxLayout;
  numbersLayout_->setContentsMargins(0, 0, 0, 0);
  numbersLayout_->setSpacing(0);
  row->addWidget(first_, 0, Qt::AlignVCenter);
  row->addWidget(previous_, 0, Qt::AlignVCenter);
  row->addLayout(numbersLayout_);
  row->addWidget(next_, 0, Qt::AlignVCenter);
  row->addWidget(last_, 0, Qt::AlignVCenter);

  retranslate();
  redraw();
}

void Pager::setPages(int currentPage, int totalPages) {
  current_ = currentPage;
  total_ = totalPages;
  window_ = style_.window;
  redraw();
}

// Hidden pool buttons keep their last page and mark, so they are skipped. isHidden() is the right
// test since isVisible() would be false for every button until the pager itself is on screen.
int Pager::highlightedNumber() const {
  for (const QAbstractButton* button : numbers_) {
    const auto* number = static_cast<const NumberButton*>(button);
    if (!number->isHidden() && number->isCurrent()) return number->page();
  }
  return 0;
}

void Pager::redraw() {
  // Keeps the run from starting below 1. With 2 pages and a window of 3, page 1 would give end 3
  // and start 0; with the window cut to 2 it starts at 1.
  if (total_ < window_) window_ = total_;
  // With 10 pages and a window of 3, page 4 gives end 7 and shows 4 to 6, while page 9 passes the
  // end, so end is 11 and start 8, showing 8 to 10. A total of 0 leaves the run empty.
  const int end = total_ < current_ + window_ ? total_ + 1 : current_ + window_;
  const int start = end == total_ + 1 ? end - window_ : current_;

  shown_.clear();
  for (int page = start; page < end; ++page) shown_.append(page);

  while (numbers_.size() < shown_.size()) {
    auto* button = new NumberButton(style_, this);
    // Reads the page when clicked, since the button may carry another number by then.
    connect(button, &QAbstractButton::clicked, this, [this, button] { press(button->page()); });
    numbersLayout_->addWidget(button, 0, Qt::AlignVCenter);
    numbers_.append(button);
  }
  for (int i = 0; i < numbers_.size(); ++i) {
    auto* button = static_cast<NumberButton*>(numbers_[i]);
    if (i < shown_.size()) {
      button->setPage(shown_[i], shown_[i] == current_);
      button->show();
    } else {
      button->hide();
    }
  }
}

// The callback runs last, when the pager is consistent again, so it can read currentPage() or call
// setPages() at once.
void Pager::press(int page) {
  current_ = page;
  redraw();
  if (onPage_) onPage_(page);
}

void Pager::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void Pager::retranslate() {
  first_->setToolTip(translate(QStringLiteral("第一页")));
  previous_->setToolTip(translate(QStringLiteral("前一页")));
  next_->setToolTip(translate(QStringLiteral("后一页")));
  last_->setToolTip(translate(QStringLiteral("最后页")));
}
