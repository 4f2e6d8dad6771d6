/*
 * Paints a button from its options and forwards clicks to their callback. The base class holds the
 * title as its text, which both the size hint and the painting read, so a new title must go
 * through setText.
 */
#include "widgets/you_button_page.h"

#include <QPainter>

#include "widgets/td_fonts.h"

namespace {
constexpr int kFitPadding = 16;
constexpr int kFitMinimumWidth = 64;
}  // namespace

YouButtonPage::YouButtonPage(Options options, QWidget* parent) : QAbstractButton(parent), options_(std::move(options)) {
  setFont(TdFonts::font(options_.fontSize, options_.bold ? QFont::Bold : QFont::Normal));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setText(options_.title);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // Calling an empty std::function would throw, so a button without a callback ignores the
    // click.
    if (options_.onPressed) options_.onPressed();
  });
}

void YouButtonPage::setTitle(const QString& title) {
  options_.title = title;
  setText(title);  // also asks the layout for the new size
}

QSize YouButtonPage::sizeHint() const {
  if (options_.width > 0) return {options_.width, options_.height};
  // A title 50 px wide gives 50 + 32 = 82; one of 20 px gives 52, which is raised to 64.
  const int fitted = QFontMetrics(font()).horizontalAdvance(text()) + 2 * kFitPadding;
  return {qMax(kFitMinimumWidth, fitted), options_.height};
}

void YouButtonPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A button that takes no press says so: it is drawn faded.
  if (!isEnabled()) painter.setOpacity(0.5);
  QRectF box = rect();
  if (options_.border) {
    const qreal half = options_.borderWidth / 2.0;
    // The pen is centred on the outline, so without this inset half of the border would fall
    // outside the widget and be cut off.
    box.adjust(half, half, -half, -half);
    painter.setPen(QPen(options_.borderColor, options_.borderWidth));
  } else {
    painter.setPen(Qt::NoPen);
  }
  painter.setBrush(options_.background);
  painter.drawRoundedRect(box, options_.radius, options_.radius);
  painter.setPen(options_.textColor);
  painter.drawText(rect(), Qt::AlignCenter, text());
}
