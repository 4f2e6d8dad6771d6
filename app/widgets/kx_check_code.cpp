/*
 * Turns a code into a random layout and paints that stored layout. The constructor and setCode
 * both fill layout_ through getRandomData, and paintEvent reads it without drawing new random
 * numbers. Glyph positions start at x = 0 and need offsetX added, while dot positions are already
 * in box coordinates, so painting shifts the origin between the two passes.
 */
#include "widgets/kx_check_code.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>

#include "common/color/fixed_colors.h"
#include "widgets/td_fonts.h"

KxCheckCode::KxCheckCode(const QString& code, int dotCount, int width, int height, QWidget* parent)
    : QWidget(parent), code_(code), dotCount_(dotCount), width_(width), height_(height) {
  // Clicks on the picture go to the widget beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  layout_ = getRandomData(code_, dotCount_, width_, height_);
}

void KxCheckCode::setCode(const QString& code) {
  code_ = code;
  layout_ = getRandomData(code_, dotCount_, width_, height_);
  // The size hint depends on the number of characters, so the parent layout has to ask for it
  // again.
  updateGeometry();
  update();
}

QSize KxCheckCode::sizeHint() const {
  const QFontMetricsF metrics(TdFonts::font(25, 900));
  const qreal eights = metrics.horizontalAdvance(QString(code_.size(), QLatin1Char('8')));
  return {qMax(width_, qCeil(eights)), height_};
}

KxCheckCodeLayout KxCheckCode::getRandomData(const QString& code, int dotCount, int width, int height) {
  QRandomGenerator* random = QRandomGenerator::global();
  KxCheckCodeLayout layout;
  qreal running = 0;
  for (const QChar c : code) {
    KxCheckCodeLayout::Glyph glyph;
    glyph.text = QString(c);
    // bounded(9) gives 0 to 8, hence 100 to 900 in steps of 100; bounded(5) below gives 0 to 4,
    // hence 20 down to 16.
    const int weight = 100 * (1 + random->bounded(9));
    const int size = 20 - random->bounded(5);
    glyph.font = TdFonts::font(size, weight);
    const QFontMetricsF metrics(glyph.font);
    const qreal glyphHeight = metrics.height();
    // The random number is the glyph's lower edge, so its line box ends inside the height. With
    // height 30 and a glyph 24 high, a draw of 29 gives y = 5, and draws up to 24 are clamped to
    // 0.
    const qreal y = qMax<qreal>(0, random->bounded(height) - glyphHeight);
    glyph.position = QPointF(running, y);
    running += metrics.horizontalAdvance(glyph.text) + 3;
    layout.painterData.append(glyph);
  }
  // The running width includes the gap after the last glyph. It may exceed the box: width 80 and
  // running 92 give -6, from which layoutWidth() gets 92 back.
  layout.offsetX = (width - running) / 2;
  for (int i = 0; i < dotCount; ++i) {
    KxCheckCodeLayout::Dot dot;
    const int r = random->bounded(255);
    const int g = random->bounded(255);
    const int b = random->bounded(255);
    dot.color = QColor(r, g, b);
    // Width and height must be above 5. A dot is at most 5 wide and starts at width - 6 at the
    // latest, so it stays in the box.
    dot.position = QPointF(random->bounded(width - 5), random->bounded(height - 5));
    dot.dotWidth = random->bounded(6);
    layout.dotData.append(dot);
  }
  return layout;
}

void KxCheckCode::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The layout is centred on width_: on a wider control, on the control.
  const qreal margin = (width() - width_) / 2.0;
  painter.translate(margin + layout_.offsetX, 0);
  painter.setPen(TdLoginColors::of(TdLoginColors::kCaptchaText));
  for (const auto& glyph : layout_.painterData) {
    painter.setFont(glyph.font);
    const QFontMetricsF metrics(glyph.font);
    // Positions hold the top of the line, but drawText takes the baseline, so the ascent is added.
    const QPointF baseline = glyph.position + QPointF(0, metrics.ascent());
    painter.drawText(baseline, glyph.text);
    // At these sizes and weights "0" and "o" look alike: the zero carries a
    // slash, as on a terminal, so that no character of the code is misread.
    if (glyph.text == QLatin1String("0")) {
      const QRectF ink = metrics.tightBoundingRect(glyph.text).translated(baseline);
      const qreal inset = ink.width() * 0.2;
      painter.save();
      // The stroke grows with the weight, from about 1.2 at 100 to 3 at 900. Saving and restoring
      // keeps this pen from the next glyph.
      painter.setPen(QPen(painter.pen().color(), 1 + int(glyph.font.weight()) / 450.0, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(ink.left() + inset, ink.bottom() - inset), QPointF(ink.right() - inset, ink.top() + inset));
      painter.restore();
    }
  }
  // Takes back the row's offset but keeps the margin, so the dots scatter over the box and not
  // over the row.
  painter.translate(-layout_.offsetX, 0);
  painter.setPen(Qt::NoPen);
  for (const auto& dot : layout_.dotData) {
    // A drawn width of 0 leaves no dot, so fewer than dotCount may show.
    if (dot.dotWidth <= 0) continue;
    painter.setBrush(dot.color);
    painter.drawEllipse(QRectF(dot.position, QSizeF(dot.dotWidth, dot.dotWidth)));
  }
}
