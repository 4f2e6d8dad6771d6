// Draws the application's own icons as flat line glyphs and writes each as
// NAME.png and NAME@2x.png into the folder given on the command line.
//
// The icons are vectors drawn with QPainter, so both densities come from the
// same drawing. Colours come from the palette, never spelled here. Run it
// through scripts/make_icons.sh; the PNGs are committed under
// app/assets/images and listed in app/assets/assets.qrc.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>
#include <functional>

#include "common/color/fixed_colors.h"
#include "common/color/palette_entries.h"

namespace {

namespace pal {
// The palette header's entry list calls this macro once per colour. The id becomes a constant
// holding argb, the key is dropped, and maybe_unused keeps the colours that no glyph here needs
// from raising warnings.
#define TD_DEFINE_COLOUR(id, key, argb) [[maybe_unused]] constexpr QRgb id = argb;
TD_COLOR_SET_ENTRIES(TD_DEFINE_COLOUR)
#undef TD_DEFINE_COLOUR
}  // namespace pal

// The three looks of a glyph: resting grey, lighter under the mouse, gold
// when it marks the current choice.
const QColor kNormal = QColor::fromRgba(pal::COLOR_67737D_ADB5BE);
const QColor kHover = QColor::fromRgba(pal::COLOR_C5CDD8_888888);
const QColor kSelected = QColor::fromRgba(pal::COLOR_F4B019_DD8A06);
const QColor kMark = QColor::fromRgba(pal::COLOR_8D9CAC_666666);
const QColor kTitle = QColor::fromRgba(pal::COLOR_FFFFFF_2222222);

using Draw = std::function<void(QPainter&)>;

// Set by main before the first picture is drawn; save and saveDense both build their paths from
// it.
QString g_outDir;
// Counts the pictures that could not be written; main turns it into the exit code.
int g_failures = 0;

void save(const QString& name, QSizeF size, const Draw& draw) {
  for (int scale : {1, 2}) {
    QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in memory, so it must be cleared before painting; what the
    // glyph leaves alone stays transparent.
    image.fill(Qt::transparent);
    {
      // The inner block ends the painter before the image is written, so the drawing is finished
      // by then. A fresh painter per scale also means that modes a glyph leaves switched on, such
      // as the knock-out, do not reach the next picture.
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::TextAntialiasing);
      p.scale(scale, scale);
      draw(p);
    }
    const QString file = g_outDir + QLatin1Char('/') + name + (scale == 1 ? QString() : QStringLiteral("@2x")) +
                         QStringLiteral(".png");
    // A failed write is reported and counted, and the run goes on, so one bad file does not hold
    // back the others.
    if (!image.save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      ++g_failures;
    }
  }
}

// Round caps and joins reach half the pen's width past the given points: a 1.8 pen adds 0.9 at
// each end. Keep that margin when moving a point towards the edge of a picture.
QPen line(const QColor& c, qreal width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Strokes or fills with "holes": painting in this mode removes what is below.
void knockOut(QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_DestinationOut); }

// ---- side navigation, 30 x 30 ---------------------------------------------

void candles(QPainter& p, const QColor& c, bool filled) {
  // The vertical values grow downwards, so they must rise from wickTop to wickBottom; swapping the
  // body's two would give its rectangle a negative height.
  struct Candle {
    qreal x, wickTop, bodyTop, bodyBottom, wickBottom;
  };
  const Candle list[] = {{8.5, 8, 11.5, 19, 23}, {15, 5, 8.5, 15.5, 19.5}, {21.5, 11, 14.5, 21.5, 25}};
  p.setPen(line(c, 1.8));
  p.setBrush(filled ? QBrush(c) : Qt::NoBrush);
  for (const Candle& k : list) {
    // The wick is drawn in two pieces that stop at the body, since a single line would show
    // through the body when it is not filled.
    p.drawLine(QPointF(k.x, k.wickTop), QPointF(k.x, k.bodyTop));
    p.drawLine(QPointF(k.x, k.bodyBottom), QPointF(k.x, k.wickBottom));
    // The body is 4.8 wide around x: the middle candle at 15 runs from 12.6 to 17.4, before the
    // pen's own width.
    p.drawRoundedRect(QRectF(k.x - 2.4, k.bodyTop, 4.8, k.bodyBottom - k.bodyTop), 0.8, 0.8);
  }
}

// Walks ten points round the centre, 36 degrees apart from the top, and alternates the long and
// the short radius, which makes five tips and five notches. watchStar reuses it at a smaller
// scale.
void star(QPainter& p, const QColor& c, bool filled) {
  QPainterPath path;
  // The centre lies a little below the middle of the 30 box because a star reaches further up than
  // down: the top tip is at 15.8 - 10.5 = 5.3, the lowest tips are near 24.3.
  const QPointF centre(15, 15.8);
  for (int i = 0; i < 10; ++i) {
    const qreal r = (i % 2 == 0) ? 10.5 : 4.6;
    const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
    const QPointF pt = centre + QPointF(r * qCos(a), r * qSin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  p.setPen(line(c, 1.8));
  p.setBrush(filled ? QBrush(c) : Qt::NoBrush);
  p.drawPath(path);
}

// Resting, the card is an outline with a chart line in the same colour. Selected, the card is
// solid and the line is cut out of it.
void chartCard(QPainter& p, const QColor& c, bool filled) {
  const QRectF card(5.5, 5.5, 19, 19);
  p.setPen(line(c, 1.8));
  if (filled) {
    p.setBrush(c);
    p.drawRoundedRect(card, 3, 3);
    // The card has to be painted before this switch, and the mode stays on afterwards, so the line
    // below erases instead of painting. Anything added after it in the selected look would erase
    // as well.
    knockOut(p);
  } else {
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, 3, 3);
  }
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{9.5, 19.5}, {13, 14.5}, {16.5, 17}, {20.5, 10.5}}));
}

// Takes the unnamed flag only to fit the navigation table's signature; the selected look differs
// by colour alone.
void swapArrows(QPainter& p, const QColor& c, bool) {
  p.setPen(line(c, 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(6, 11), QPointF(24, 11));
  p.drawPolyline(QPolygonF({{20, 7}, {24, 11}, {20, 15}}));
  p.drawLine(QPointF(24, 19), QPointF(6, 19));
  p.drawPolyline(QPolygonF({{10, 15}, {6, 19}, {10, 23}}));
}

void person(QPainter& p, const QColor& c, bool filled) {
  p.setPen(line(c, 1.8));
  p.setBrush(filled ? QBrush(c) : Qt::NoBrush);
  p.drawEllipse(QPointF(15, 10.5), 4.6, 4.6);
  // The shoulders are two curves mirrored about x = 15, from 6.5 to 23.5; closing the path draws
  // the straight lower edge.
  QPainterPath body;
  body.moveTo(6.5, 24.5);
  body.cubicTo(6.5, 19.6, 10.3, 17, 15, 17);
  body.cubicTo(19.7, 17, 23.5, 19.6, 23.5, 24.5);
  body.closeSubpath();
  p.drawPath(body);
}

// ---- settings, 36 x 36 -------------------------------------------------------

void gear(QPainter& p, const QColor& c) {
  const QPointF centre(18, 18);
  // Radii of the teeth's tips and of the valleys between them.
  const qreal outer = 11, root = 8.4;
  auto at = [&](qreal r, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    return centre + QPointF(r * qCos(a), r * qSin(a));
  };
  QPainterPath path;
  // Each tooth has four points around its angle `a`: valley at 15 degrees before, tip at 8 before
  // and 8 after, valley at 15 after. The first, at -90, points up and runs from -105 to -75. The
  // next starts at -60, so a straight edge covers the 15 degrees between them.
  for (int i = 0; i < 8; ++i) {
    const qreal a = 45.0 * i - 90.0;
    const QPointF first = at(root, a - 15);
    if (i == 0)
      path.moveTo(first);
    else
      path.lineTo(first);
    path.lineTo(at(outer, a - 8));
    path.lineTo(at(outer, a + 8));
    path.lineTo(at(root, a + 15));
  }
  // Joins the last tooth to the first, which gives the eighth valley.
  path.closeSubpath();
  p.setPen(line(c, 1.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.drawEllipse(centre, 3.6, 3.6);
}

// ---- title bar ---------------------------------------------------------------

void envelope(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.5));
  p.setBrush(Qt::NoBrush);
  // The quarter values put the 1.5 pen's outer edge on whole pixels: 2.75 - 0.75 = 2 at the left
  // and 17.25 + 0.75 = 18 at the right.
  p.drawRoundedRect(QRectF(2.75, 4.75, 14.5, 10.5), 1.5, 1.5);
  p.drawPolyline(QPolygonF({{3.6, 5.8}, {10, 10.6}, {16.4, 5.8}}));
}

void magnifier(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(7, 7), 4.6, 4.6);
  // The handle starts just outside the lens, whose edge on the diagonal is near 7 + 4.6 * 0.707 =
  // 10.25.
  p.drawLine(QPointF(10.4, 10.4), QPointF(13.6, 13.6));
}

void clearMark(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
  // From here the strokes take the disc away, so the cross shows whatever the icon is placed on.
  knockOut(p);
  // In this mode only the pen's opacity counts; black is simply an opaque colour.
  p.setPen(line(Qt::black, 1.4));
  p.drawLine(QPointF(5.7, 5.7), QPointF(10.3, 10.3));
  p.drawLine(QPointF(10.3, 5.7), QPointF(5.7, 10.3));
}

// The house's mark: a shield with a crest above a wave.
void crest(QPainter& p, const QColor& c, qreal size) {
  // The scale and the knock-out mode set below must not leak: titleLogo, splashBackground and
  // loginBackground go on to draw text with the same painter, and without the restore that text
  // would erase instead of paint.
  p.save();
  // The shape is laid out in a 24 x 24 box. A size of 96 scales by 4, so the shield's top at 2 and
  // foot at 22 land at 8 and 88.
  p.scale(size / 24.0, size / 24.0);
  QPainterPath shield;
  shield.moveTo(12, 2);
  shield.lineTo(20.5, 5);
  shield.lineTo(20.5, 11.5);
  shield.cubicTo(20.5, 16.5, 16.8, 20.3, 12, 22);
  shield.cubicTo(7.2, 20.3, 3.5, 16.5, 3.5, 11.5);
  shield.lineTo(3.5, 5);
  shield.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(shield);
  // The shield must be filled before this point; the roof-like crest and the wave are then cut out
  // of it as strokes.
  knockOut(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(line(Qt::black, 1.7));
  p.drawPolyline(QPolygonF({{8, 10.5}, {12, 6.8}, {16, 10.5}}));
  QPainterPath wave;
  wave.moveTo(6.8, 14.2);
  wave.cubicTo(8.5, 12.6, 10.2, 12.6, 12, 14.2);
  wave.cubicTo(13.8, 15.8, 15.5, 15.8, 17.2, 14.2);
  p.drawPath(wave);
  p.restore();
}

void titleLogo(QPainter& p) {
  crest(p, kSelected, 20);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setWeight(QFont::Bold);
  font.setPixelSize(14);
  const QString name = QStringLiteral("Harbor Crest");
  // The 115 has to match the width main passes for this picture. Lettering starts at 25, clear of
  // the 20 wide crest, and keeps 1 free at the right, which leaves 89. The loop below goes from 14
  // pixels down to 8 at the least, so a wide fallback font may still be cut off there.
  const qreal left = 25, room = 115 - left - 1;
  // Shrink the lettering until it fits the logo's width.
  while (QFontMetricsF(font).horizontalAdvance(name) > room && font.pixelSize() > 8)
    font.setPixelSize(font.pixelSize() - 1);
  // Set after the loop, because the painter keeps its own copy of the font and would not see later
  // size changes.
  p.setFont(font);
  p.setPen(kTitle);
  p.drawText(QRectF(left, 0, room, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
}

// ---- splash picture, 620 x 420 -----------------------------------------------

void splashBackground(QPainter& p) {
  const QRectF box(0, 0, 620, 420);
  // The box repeats the size main passes; the gradient runs from its top left corner to its bottom
  // right.
  QLinearGradient sky(box.topLeft(), box.bottomRight());
  sky.setColorAt(0, QColor::fromRgba(pal::COLOR_283139_EFF6FC));
  sky.setColorAt(1, QColor::fromRgba(pal::COLOR_111111_EAEEF0));
  p.fillRect(box, sky);
  // A harbour's horizon: three soft waves across the lower third.
  for (int i = 0; i < 3; ++i) {
    QPainterPath wave;
    // The waves start at 300, 326 and 352. Their control points lie 14, 11 and 8 off that line, so
    // the lower ones are flatter.
    const qreal y = 300 + i * 26;
    wave.moveTo(0, y);
    // Each step adds one swell, up then down, 155 wide. The fifth starts at the right edge, 620,
    // and ends at 775, outside the picture, where it is clipped.
    for (int x = 0; x <= 620; x += 155)
      wave.cubicTo(x + 50, y - 14 + i * 3, x + 105, y + 14 - i * 3, x + 155, y);
    QColor c = QColor::fromRgba(pal::COLOR_3D5573_CFE3EB);
    // The waves fade downwards: opacity 0.35, 0.27, then 0.19.
    c.setAlphaF(0.35 - i * 0.08);
    p.setPen(line(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
  }
  p.save();
  // Half of the crest's 96 taken from the middle at 310 centres it; it fills 112 to 208, just
  // above the name's box at 218.
  p.translate(310 - 48, 112);
  crest(p, kSelected, 96);
  // Ends the shift, since the text boxes below are given in the whole picture's coordinates.
  p.restore();
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setWeight(QFont::Bold);
  font.setPixelSize(30);
  p.setFont(font);
  p.setPen(kTitle);
  p.drawText(QRectF(0, 218, 620, 40), Qt::AlignCenter, QStringLiteral("Harbor Crest"));
  font.setWeight(QFont::Normal);
  font.setPixelSize(14);
  // The changed font must be handed over again; the painter still holds the bold 30 pixel copy.
  p.setFont(font);
  p.setPen(kNormal);
  p.drawText(QRectF(0, 258, 620, 24), Qt::AlignCenter, QStringLiteral("HCWT"));
}

// ---- status bar, 16 x 16 -------------------------------------------------------

void orderTicket(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3, 1.75, 10, 12.5), 1.5, 1.5);
  p.drawLine(QPointF(5.6, 5.5), QPointF(10.4, 5.5));
  p.drawLine(QPointF(5.6, 8), QPointF(10.4, 8));
  // The last line is shorter than the two above, so the block reads as text.
  p.drawLine(QPointF(5.6, 10.5), QPointF(8.4, 10.5));
}

void signal(QPainter& p, const QColor& c, bool broken) {
  const QPointF base(8, 12.8);
  p.setPen(line(c, 1.4));
  p.setBrush(Qt::NoBrush);
  // drawArc counts in sixteenths of a degree, anticlockwise from the right. Starting at 45 and
  // spanning 90 gives the upper quarter of each circle, and as the three circles share the dot's
  // centre, the arcs fan upwards. The largest tops out at 12.8 - 9.2 = 3.6.
  for (qreal r : {3.2, 6.2, 9.2}) p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(base, 1.2, 1.2);
  if (broken) {
    // The pen was switched off for the dot, so it has to be set again before the stroke across the
    // fan.
    p.setPen(line(c, 1.4));
    p.drawLine(QPointF(2.5, 2.5), QPointF(13.5, 13.5));
  }
}

// ---- choice marks, 16 x 16 ------------------------------------------------------

void checkedBox(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2.5, 2.5);
  // The box is already painted, so the tick is cut out of it and takes the colour of whatever lies
  // behind the icon.
  knockOut(p);
  p.setBrush(Qt::NoBrush);
  p.setPen(line(Qt::black, 1.6));
  p.drawPolyline(QPolygonF({{4.6, 8.2}, {7, 10.6}, {11.6, 5.6}}));
}

void emptyBox(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.2));
  p.setBrush(Qt::NoBrush);
  // With its 1.2 pen this outline covers 1.4 to 14.6, nearly the 1.5 to 14.5 of checkedBox, so the
  // mark hardly changes size when one replaces the other.
  p.drawRoundedRect(QRectF(2, 2, 12, 12), 2.5, 2.5);
}


// ---- glyphs the views tint to a colour of their own -----------------------------
//
// Drawn in the resting grey; the dialogs' close button and the pager paint
// them in the colour their user gives, so only their shape counts.

void cross(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// A chevron pointing left (or right) with its tip at `tipX`, in a 24 x 24 box.
void chevron(QPainter& p, const QColor& c, qreal tipX, bool left) {
  // The arms end on the side away from the tip, so the sign alone turns the chevron. Pointing left
  // with the tip at 9.5 they end at 15; pointing right with the tip at 14.5 they end at 9.
  const qreal reach = left ? 5.5 : -5.5;
  p.setPen(line(c, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{tipX + reach, 6.5}, {tipX, 12}, {tipX + reach, 17.5}}));
}

void firstPage(QPainter& p, const QColor& c) {
  chevron(p, c, 10, true);
  // Uses the pen that chevron left set, so the call above must come first.
  p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 17.5));
}

void lastPage(QPainter& p, const QColor& c) {
  chevron(p, c, 14, false);
  // Mirrors firstPage in the 24 box: bar 6.5 becomes 17.5 and tip 10 becomes 14. It also relies on
  // the pen set by chevron.
  p.drawLine(QPointF(17.5, 6.5), QPointF(17.5, 17.5));
}


// ---- stock page head bar toggles, 20 x 20 ---------------------------------

// A panel frame with its left or right column shaded: fold or show that side.
void sidePanel(QPainter& p, const QColor& c, bool left) {
  p.setPen(line(c, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2.75, 3.75, 14.5, 12.5), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // Both columns are 4 wide and start 1.75 inside the frame's line: 4.5 - 2.75 at the left, 17.25
  // - 15.5 at the right.
  p.drawRect(left ? QRectF(4.5, 5.5, 4, 9) : QRectF(11.5, 5.5, 4, 9));
}

void fullScreen(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  // The four corners are drawn clockwise from the top left, with arms of 4.5 that leave 5 open
  // between them on each side.
  p.drawPolyline(QPolygonF({{3, 7.5}, {3, 3}, {7.5, 3}}));
  p.drawPolyline(QPolygonF({{12.5, 3}, {17, 3}, {17, 7.5}}));
  p.drawPolyline(QPolygonF({{17, 12.5}, {17, 17}, {12.5, 17}}));
  p.drawPolyline(QPolygonF({{7.5, 17}, {3, 17}, {3, 12.5}}));
}

// Two chevrons pointing up and down: give the lists the whole height, or
// take the box back.
void expandArrows(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  // The two chevrons mirror each other about y = 10: 8 matches 12, and 3.5 matches 16.5.
  p.drawPolyline(QPolygonF({{5.5, 8}, {10, 3.5}, {14.5, 8}}));
  p.drawPolyline(QPolygonF({{5.5, 12}, {10, 16.5}, {14.5, 12}}));
}

void watchStar(QPainter& p, const QColor& c, bool filled) {
  p.save();
  // Fits the star made for a 30 box into 20. The pen shrinks with it, from 1.8 to 1.2, and the
  // restore below keeps the scale from reaching later drawing.
  p.scale(20.0 / 30.0, 20.0 / 30.0);
  star(p, c, filled);
  p.restore();
}

// ---- market list --------------------------------------------------------------
//
// The market buttons' marks: a rounded badge with the market's letter; the
// drop-down arrows and the check of the chosen sub-market.

void marketBadge(QPainter& p, const QColor& ground, const QString& letter) {
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  // A 14 wide badge set in by 0.5 fills the 15 x 15 picture main asks for; the letter is centred
  // in this same rectangle, so change both together.
  p.drawRoundedRect(QRectF(0.5, 0.5, 14, 14), 3.5, 3.5);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setWeight(QFont::Bold);
  font.setPixelSize(10);
  p.setFont(font);
  p.setPen(QColor::fromRgba(TdFixedColors::kTextOnDark));
  p.drawText(QRectF(0.5, 0.5, 14, 14), Qt::AlignCenter, letter);
}

void arrow(QPainter& p, const QColor& c, bool up) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  // Swapping the heights of tip and ends flips the arrow while it keeps its place, since 5.5 and
  // 10.5 lie evenly about 8.
  const qreal tip = up ? 5.5 : 10.5, base = up ? 10.5 : 5.5;
  p.drawPolyline(QPolygonF({{3.5, base}, {8, tip}, {12.5, base}}));
}

void check(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.8));
  p.setBrush(Qt::NoBrush);
  // The corner sits left of the middle, so the short arm goes down and the long one rises to the
  // right.
  p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.2, 12}, {13.5, 4.5}}));
}

// ---- sign-in screen ----------------------------------------------------------
//
// The step icons sit on white, so they are drawn in the accent gold; the eye
// is tinted by the text field. The screens name these assets with "@2x", so
// each is one dense file: drawn at twice its size, which Qt reads back at
// the size given here.

const QColor kLoginIcon = QColor::fromRgba(pal::COLOR_FFB535_F4B019);

void openAccount(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(10, 8.5), 3.8, 3.8);
  QPainterPath body;
  body.moveTo(3.5, 20);
  body.cubicTo(3.5, 15.8, 6.5, 13.8, 10, 13.8);
  // The right shoulder breaks off here and the path stays open, which leaves room for the plus
  // centred at (18, 17).
  body.cubicTo(12, 13.8, 13.6, 14.4, 14.8, 15.4);
  p.drawPath(body);
  p.drawLine(QPointF(18, 13.5), QPointF(18, 20.5));
  p.drawLine(QPointF(14.5, 17), QPointF(21.5, 17));
}

void padlock(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
  QPainterPath shackle;
  // The shackle starts and ends on the body's upper edge at 10.5, so the two outlines meet without
  // a gap.
  shackle.moveTo(8.2, 10.5);
  shackle.lineTo(8.2, 7.8);
  shackle.cubicTo(8.2, 5.5, 9.9, 3.8, 12, 3.8);
  shackle.cubicTo(14.1, 3.8, 15.8, 5.5, 15.8, 7.8);
  shackle.lineTo(15.8, 10.5);
  p.drawPath(shackle);
  p.drawLine(QPointF(12, 14.3), QPointF(12, 16.7));
}

void mailedCode(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // Three dots 4.5 apart around the card's centre. The pen is off here, otherwise its width would
  // add to the 1.5 radius.
  for (qreal x : {7.5, 12.0, 16.5}) p.drawEllipse(QPointF(x, 12.5), 1.5, 1.5);
}

void forgottenKey(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(8.5, 12), 4.2, 4.2);
  // The shaft begins on the ring's right edge, 8.5 + 4.2 = 12.7; the two strokes below hang from
  // it as the key's teeth.
  p.drawLine(QPointF(12.7, 12), QPointF(21, 12));
  p.drawLine(QPointF(18, 12), QPointF(18, 15.5));
  p.drawLine(QPointF(21, 12), QPointF(21, 15));
}

void eye(QPainter& p, const QColor& c, bool open) {
  p.setPen(line(c, 1.4));
  p.setBrush(Qt::NoBrush);
  QPainterPath lid;
  lid.moveTo(1.5, 8);
  // The upper lid as one curve from corner to corner. The open eye goes on from its right end.
  lid.cubicTo(4, 3.5, 12, 3.5, 14.5, 8);
  if (open) {
    // The lower lid leads back to the starting corner, which closes the almond shape around the
    // pupil.
    lid.cubicTo(12, 12.5, 4, 12.5, 1.5, 8);
    p.drawPath(lid);
    p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
  } else {
    // A closed eye: the lower lid with its lashes.
    QPainterPath closed;
    closed.moveTo(1.5, 6.5);
    closed.cubicTo(4, 10.5, 12, 10.5, 14.5, 6.5);
    p.drawPath(closed);
    p.drawLine(QPointF(4.2, 9.3), QPointF(3, 11.5));
    p.drawLine(QPointF(8, 10.2), QPointF(8, 12.6));
    p.drawLine(QPointF(11.8, 9.3), QPointF(13, 11.5));
  }
}


// ---- settings dialog: tab icons 16 x 16, switches 38 x 23, pictures 100 x 100

void infoCard(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1.5, 3, 13, 10), 1.5, 1.5);
  // A small portrait over its caption line at the left, two lines of text at the right.
  p.drawEllipse(QPointF(5.5, 7), 1.6, 1.6);
  p.drawLine(QPointF(3.5, 11), QPointF(7.5, 11));
  p.drawLine(QPointF(9.5, 6.5), QPointF(12.5, 6.5));
  p.drawLine(QPointF(9.5, 9.5), QPointF(12.5, 9.5));
}

void shield(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.3));
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  path.moveTo(8, 1.5);
  path.lineTo(13.5, 3.5);
  path.cubicTo(13.5, 9, 11.5, 12.5, 8, 14.5);
  path.cubicTo(4.5, 12.5, 2.5, 9, 2.5, 3.5);
  path.closeSubpath();
  p.drawPath(path);
  // The tick is stroked in the outline's colour, not cut out as in crest, because this shield is
  // not filled.
  p.drawPolyline(QPolygonF({{5.5, 8}, {7.3, 9.8}, {10.6, 6.2}}));
}

void monitor(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1.5, 2.5, 13, 9), 1.5, 1.5);
  // The stand starts on the screen's lower edge, 2.5 + 9 = 11.5, and ends on the foot at 14.
  p.drawLine(QPointF(8, 11.5), QPointF(8, 14));
  p.drawLine(QPointF(5, 14), QPointF(11, 14));
}

void versionTag(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.3));
  p.setBrush(Qt::NoBrush);
  // The ring's outer edge is 6.3 + 0.65 = 6.95 from the middle, so it stays about one unit inside
  // the 16 box; infoMark uses the same ring.
  p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
  p.drawPolyline(QPolygonF({{5, 5.5}, {8, 11}, {11, 5.5}}));
}

void infoMark(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
  p.drawLine(QPointF(8, 7), QPointF(8, 11.5));
  // The dot of the "i" is a filled disc, so the pen goes off to keep it at its 0.9 radius.
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(8, 4.7), 0.9, 0.9);
}

// Gender marks: a circle with an arrow (man) or a cross (woman).
void genderMark(QPainter& p, const QColor& c, bool man) {
  p.setPen(line(c, 1.4));
  p.setBrush(Qt::NoBrush);
  if (man) {
    // This circle sits low and left to leave the upper right corner to the arrow, whose shaft
    // starts on the circle's edge: 6.5 + 3.8 * 0.707 is about 9.2.
    p.drawEllipse(QPointF(6.5, 9.5), 3.8, 3.8);
    p.drawLine(QPointF(9.2, 6.8), QPointF(13.5, 2.5));
    p.drawPolyline(QPolygonF({{9.8, 2.5}, {13.5, 2.5}, {13.5, 6.2}}));
  } else {
    p.drawEllipse(QPointF(8, 6), 3.8, 3.8);
    // The stem starts at the circle's lowest point, 6 + 3.8 = 9.8.
    p.drawLine(QPointF(8, 9.8), QPointF(8, 15));
    p.drawLine(QPointF(5.5, 12.6), QPointF(10.5, 12.6));
  }
}

void toggle(QPainter& p, bool on) {
  const QRectF track(1, 1.5, 36, 20);
  p.setPen(Qt::NoPen);
  p.setBrush(on ? kSelected : QColor::fromRgba(pal::COLOR_393F48_E3EDF5));
  p.drawRoundedRect(track, 10, 10);
  p.setBrush(QColor::fromRgba(pal::COLOR_FFFFFF_2222222));
  // The knob has radius 8 in a track 20 high, which leaves 2 around it. Switched on it ends at 27
  // + 8 = 35 against the track's 37; switched off it begins at 3 against 1.
  p.drawEllipse(QPointF(on ? 27 : 11, 11.5), 8, 8);
}

// The placeholders of the account-safety tab: a person at a desk (sign in)
// and an account card with a plus (open an account).
// The empty watchlist: a star outline in the placeholders' circle.
void emptyWatchlist(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(pal::COLOR_2A2E34_F7F9FB));
  p.drawEllipse(QPointF(50, 52), 44, 44);
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Even steps give the tips and odd steps the notches; the angle starts at the top and advances
    // by a tenth of a turn.
    const double radius = i % 2 ? 11 : 26;
    const double angle = -M_PI / 2 + i * M_PI / 5;
    star << QPointF(50 + radius * std::cos(angle), 53 + radius * std::sin(angle));
  }
  // The resting grey at width 3 matches the strokes placeholder uses, so the pictures look alike.
  p.setPen(line(kNormal, 3));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(star);
}

void placeholder(QPainter& p, bool signIn) {
  const QColor ground = QColor::fromRgba(pal::COLOR_2A2E34_F7F9FB);
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawEllipse(QPointF(50, 52), 44, 44);
  p.setPen(line(kNormal, 3));
  p.setBrush(Qt::NoBrush);
  // The card is 52 x 40 with its middle at (50, 50), the point where the plus below crosses.
  p.drawRoundedRect(QRectF(24, 30, 52, 40), 5, 5);
  if (signIn) {
    p.drawEllipse(QPointF(50, 45), 7, 7);
    p.drawLine(QPointF(38, 63), QPointF(62, 63));
  } else {
    // The plus is gold and slightly thicker than the card's grey outline, so it stands out as the
    // action.
    p.setPen(line(kSelected, 3.5));
    p.drawLine(QPointF(50, 40), QPointF(50, 60));
    p.drawLine(QPointF(40, 50), QPointF(60, 50));
  }
}

// The picture on the left of the login window: the house's mark over a quiet
// chart on the window's dark ground.
void saveDense(const QString& name, QSizeF size, const Draw& draw) {
  // Writes one file at double density instead of a pair. The name is used as given, so the caller
  // must put "@2x" in it: a 24 x 24 drawing becomes a single 48 x 48 pixel file. A name without
  // the mark would be read back at twice the intended size.
  QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // As in save, the block ends the painter before the image is written.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(2, 2);
    draw(p);
  }
  const QString file = g_outDir + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!image.save(file, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    ++g_failures;
  }
}

void loginBackground(QPainter& p, QSizeF size) {
  // The end point lies 0.4 of the width to the right, so the shading falls at a slight slant.
  QLinearGradient ground(0, 0, size.width() * 0.4, size.height());
  ground.setColorAt(0, QColor::fromRgba(pal::COLOR_2A2E34_F7F9FB));
  ground.setColorAt(1, QColor::fromRgba(pal::COLOR_1E1F22_FFFFFF));
  p.fillRect(QRectF(QPointF(0, 0), size), ground);
  QColor faint = kSelected;
  // 40 of 255 is about a sixth of full opacity, which keeps the grid lines behind the trend line.
  faint.setAlpha(40);
  p.setPen(line(faint, 1.2));
  for (int i = 1; i < 6; ++i) {
    // Five lines at 0.63 to 0.95 of the height; in a picture 421 high that is about 265 to 400.
    const qreal y = size.height() * (0.55 + 0.08 * i);
    p.drawLine(QPointF(0, y), QPointF(size.width(), y));
  }
  QPolygonF trend;
  // Shares of the height measured from the top, so the falling numbers make a rising line, from
  // 0.86 at the left to 0.6 at the right.
  const qreal points[] = {0.86, 0.8, 0.83, 0.74, 0.77, 0.69, 0.72, 0.63, 0.66, 0.6};
  // Ten points have nine gaps, hence the 9: the first lies at x = 0 and the last at the full
  // width. The loop's 10 must follow the array's length.
  for (int i = 0; i < 10; ++i) trend << QPointF(size.width() * i / 9.0, size.height() * points[i]);
  QColor gold = kSelected;
  gold.setAlpha(150);
  p.setPen(line(gold, 2));
  p.drawPolyline(trend);
  p.save();
  // 28 is half of the crest's 56 and centres it. The name below starts 66 under the same height,
  // which leaves 10 between them.
  p.translate(size.width() / 2 - 28, size.height() * 0.22);
  crest(p, kSelected, 56);
  p.restore();
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setWeight(QFont::Bold);
  font.setPixelSize(22);
  p.setFont(font);
  p.setPen(kTitle);
  p.drawText(QRectF(0, size.height() * 0.22 + 66, size.width(), 30), Qt::AlignCenter, QStringLiteral("Harbor Crest"));
}


// ---- contract detail, 50 x 50: the signed agreement ------------------------

// A page with a folded corner and "PDF" on it; `shown` marks an uploaded
// file (gold, with a tick), else an arrow asks for one.
void pdfDocument(QPainter& p, const QColor& c, bool shown) {
  p.setPen(line(c, 2));
  p.setBrush(Qt::NoBrush);
  // The page's outline with its upper right corner cut off from (32, 4) to (42, 14); the next line
  // adds the fold inside that cut.
  p.drawPolygon(QPolygonF({{10, 4}, {32, 4}, {42, 14}, {42, 46}, {10, 46}}));
  p.drawPolyline(QPolygonF({{32, 4}, {32, 14}, {42, 14}}));
  // Starts from the painter's own font, so the family stays the default and only size and weight
  // change.
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(10, 16, 32, 12), Qt::AlignCenter, QStringLiteral("PDF"));
  if (shown) {
    p.drawPolyline(QPolygonF({{18, 36}, {24, 41}, {34, 31}}));
  } else {
    // The shaft and its head stay under the "PDF" text, whose box ends at 28.
    p.drawLine(QPointF(26, 42), QPointF(26, 31));
    p.drawPolyline(QPolygonF({{21, 35}, {26, 30}, {31, 35}}));
  }
}
// The new-version picture, 100 x 100: an arrow rising out of a tray inside a
// soft gold disc.
void updatePicture(QPainter& p) {
  QColor gold = QColor::fromRgba(pal::COLOR_F4B019_DD8A06);
  // The glow's radius of 48 is slightly more than the disc's 46, so the fill thins out towards the
  // rim without quite reaching the outer opacity of 0.04.
  QRadialGradient glow(QPointF(50, 50), 48);
  QColor inner = gold;
  inner.setAlphaF(0.30);
  QColor outer = gold;
  outer.setAlphaF(0.04);
  glow.setColorAt(0, inner);
  glow.setColorAt(1, outer);
  p.setPen(QPen(gold, 2));
  p.setBrush(glow);
  p.drawEllipse(QPointF(50, 50), 46, 46);
  p.setPen(line(gold, 5));
  p.setBrush(Qt::NoBrush);
  // The shaft ends at 66 and the tray's floor lies at 74. With a pen 5 wide, a gap of 3 stays open
  // between them.
  p.drawLine(QPointF(50, 66), QPointF(50, 26));
  p.drawPolyline(QPolygonF({{35, 41}, {50, 26}, {65, 41}}));
  p.drawPolyline(QPolygonF({{28, 62}, {28, 74}, {72, 74}, {72, 62}}));
}

}  // namespace

// ---- the trade lists' marks ----------------------------------------------------

// The sort mark of a title, 12 x 12: two small triangles, the one of the
// current direction in gold (neither while the column does not sort).
void sortMark(QPainter& p, int lit) {
  // `lit` is 1 for the lower triangle, which points down, and 2 for the upper one, which points
  // up; main passes 0 to leave both grey.
  p.setPen(Qt::NoPen);
  p.setBrush(lit == 1 ? kSelected : kNormal);
  p.drawPolygon(QPolygonF({{3, 7}, {9, 7}, {6, 10.5}}));
  p.setBrush(lit == 2 ? kSelected : kNormal);
  p.drawPolygon(QPolygonF({{3, 5}, {9, 5}, {6, 1.5}}));
}

// Two arrows chasing each other round a circle, 18 x 18.
void refresh(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  const QRectF ring(3.5, 3.5, 11, 11);
  // Two arcs of 150 degrees, from 30 to 180 and from 210 to 360, leave gaps of 30 between them.
  // Each ends level with the ring's centre, at its left and its right.
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  // The heads sit where the arcs end and follow their anticlockwise course: down at the left, up
  // at the right. Changing the arcs' angles means moving these as well.
  p.drawPolygon(QPolygonF({{1.5, 8}, {5.5, 8}, {3.5, 11}}));
  p.drawPolygon(QPolygonF({{12.5, 10}, {16.5, 10}, {14.5, 7}}));
}

// A right-pointing chevron, 14 x 14: "more this way".
void moreArrow(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.5));
  p.drawPolyline(QPolygonF({{5, 3}, {9.5, 7}, {5, 11}}));
}

// Two currency coins with exchange arrows between them, 20 x 20.
void exchangeRate(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(1.5, 1.5, 8, 8));
  p.drawEllipse(QRectF(10.5, 10.5, 8, 8));
  // The second arrow, below, is this one turned half round about (10, 10): (12, 3.5) becomes (8,
  // 16.5). The coins are placed by the same rule.
  p.drawPolyline(QPolygonF({{12, 3.5}, {16.5, 3.5}, {16.5, 8}}));
  p.drawPolyline(QPolygonF({{15, 6.5}, {16.5, 8}, {18, 6.5}}));
  p.drawPolyline(QPolygonF({{8, 16.5}, {3.5, 16.5}, {3.5, 12}}));
  p.drawPolyline(QPolygonF({{2, 13.5}, {3.5, 12}, {5, 13.5}}));
}

// ---- deposits ----------------------------------------------------------------

// The "发起入金" banner: a soft gold band with rounded ends, lighter at the
// right, in a 320 x 40 box; the dialog draws the icon and title over it.
void depositBanner(QPainter& p) {
  // Set in by 0.5 so that the 1 wide border fills whole pixels along the 320 x 40 edge.
  const QRectF box(0.5, 0.5, 319, 39);
  QLinearGradient band(box.topLeft(), box.topRight());
  QColor gold = QColor::fromRgba(pal::COLOR_F4B019_DD8A06);
  // setColorAt stores a copy, so one colour can serve both ends: opacity 0.22 goes to the left
  // stop before it is lowered to 0.08 for the right.
  gold.setAlphaF(0.22);
  band.setColorAt(0, gold);
  gold.setAlphaF(0.08);
  band.setColorAt(1, gold);
  p.setPen(QPen(QColor::fromRgba(pal::COLOR_F4B019_DD8A06), 1));
  p.setBrush(band);
  p.drawRoundedRect(box, 4, 4);
}

// A plus in a ring: start a new entry.
void plusRing(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
  // The arms reach 3.2 from the middle, about half of the ring's radius, so the plus stays clear
  // of the ring.
  p.drawLine(QPointF(8, 4.8), QPointF(8, 11.2));
  p.drawLine(QPointF(4.8, 8), QPointF(11.2, 8));
}

// A picture (frame, sun, hill) with an arrow up at its corner, 24 x 24.
void pictureUpload(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(2.5, 4.5, 15, 13), 1.5, 1.5);
  p.drawEllipse(QPointF(7, 8.8), 1.5, 1.5);
  p.drawPolyline(QPolygonF({{3, 16.5}, {8, 12}, {11, 14.5}, {13.5, 12.5}, {17, 15.5}}));
  // The arrow stands at 19.5, just right of the frame's edge at 17.5, and starts below the frame.
  p.drawLine(QPointF(19.5, 21.5), QPointF(19.5, 13.5));
  p.drawPolyline(QPolygonF({{16.5, 16.5}, {19.5, 13.5}, {22.5, 16.5}}));
}

// A chevron pointing down, 16 x 16.
void chevronDown(QPainter& p, const QColor& c) {
  p.setPen(line(c, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{4, 6.5}, {8, 10.5}, {12, 6.5}}));
}

int main(int argc, char** argv) {
  // Drawing text and measuring fonts in Qt needs a QGuiApplication, so it must exist before the
  // first picture with lettering.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    // 2 marks a wrong call and 1, at the end, pictures that could not be written, so a script can
    // tell them apart.
    return 2;
  }
  g_outDir = QString::fromLocal8Bit(argv[1]);
  // The result is not looked at: if the folder cannot be made, the writes into it fail and are
  // counted there.
  QDir().mkpath(g_outDir);

  using Glyph = void (*)(QPainter&, const QColor&, bool);
  // One row per page gives two glyphs: the plain name resting, and "_selected" filled and gold.
  // With both densities that makes four files a row.
  const struct {
    const char* name;
    Glyph glyph;
  } navigation[] = {{"nav_icon_quotation", candles},
                    {"nav_icon_optional", star},
                    {"nav_icon_individualstocks", chartCard},
                    {"nav_icon_transaction", swapArrows},
                    {"nav_icon_my", person}};
  const QSizeF nav(30, 30);
  for (const auto& item : navigation) {
    const QString name = QString::fromLatin1(item.name);
    // The lambda refers to `item` by reference, which holds because save runs it before returning.
    save(name, nav, [&](QPainter& p) { item.glyph(p, kNormal, false); });
    save(name + QStringLiteral("_selected"), nav, [&](QPainter& p) { item.glyph(p, kSelected, true); });
  }
  save(QStringLiteral("nav_icon_setup"), {36, 36}, [](QPainter& p) { gear(p, kNormal); });

  save(QStringLiteral("nav_icon_news"), {20, 20}, [](QPainter& p) { envelope(p, kNormal); });
  save(QStringLiteral("nav_icon_news_hover"), {20, 20}, [](QPainter& p) { envelope(p, kHover); });
  save(QStringLiteral("nav_icon_news_selected"), {20, 20}, [](QPainter& p) { envelope(p, kSelected); });
  // titleLogo takes just the painter and picks its own colours, so it is passed without a wrapper.
  save(QStringLiteral("title_logo"), {115, 20}, titleLogo);
  save(QStringLiteral("my_logo"), {24, 24}, [](QPainter& p) { crest(p, kSelected, 24); });
  save(QStringLiteral("input_icon_search"), {16, 16}, [](QPainter& p) { magnifier(p, kNormal); });
  save(QStringLiteral("input_icon_close"), {16, 16}, [](QPainter& p) { clearMark(p, kNormal); });

  save(QStringLiteral("btn_icon_order"), {16, 16}, [](QPainter& p) { orderTicket(p, kSelected); });
  save(QStringLiteral("btn_icon_network_connected"), {16, 16},
       [](QPainter& p) { signal(p, TdFixedColors::fall(), false); });
  save(QStringLiteral("btn_icon_network_error"), {16, 16}, [](QPainter& p) { signal(p, TdFixedColors::rise(), true); });

  save(QStringLiteral("icon_select"), {16, 16}, [](QPainter& p) { checkedBox(p, kSelected); });
  save(QStringLiteral("icon_unselect"), {16, 16}, [](QPainter& p) { emptyBox(p, kMark); });

  save(QStringLiteral("dialog_icon_close"), {16, 16}, [](QPainter& p) { cross(p, kNormal); });
  save(QStringLiteral("pager_icon_first"), {24, 24}, [](QPainter& p) { firstPage(p, kNormal); });
  save(QStringLiteral("pager_icon_previous"), {24, 24}, [](QPainter& p) { chevron(p, kNormal, 9.5, true); });
  save(QStringLiteral("pager_icon_next"), {24, 24}, [](QPainter& p) { chevron(p, kNormal, 14.5, false); });
  save(QStringLiteral("pager_icon_last"), {24, 24}, [](QPainter& p) { lastPage(p, kNormal); });

  save(QStringLiteral("splash_bg"), {620, 420}, splashBackground);
  // The size is given twice, for the image and for the drawing laid out from it; the two must
  // agree.
  saveDense(QStringLiteral("login_bg@2x"), {280, 421}, [](QPainter& p) { loginBackground(p, {280, 421}); });
  saveDense(QStringLiteral("login_icon_openanaccount@2x"), {24, 24}, [](QPainter& p) { openAccount(p, kLoginIcon); });
  saveDense(QStringLiteral("login_icon_passwordlogin@2x"), {24, 24}, [](QPainter& p) { padlock(p, kLoginIcon); });
  saveDense(QStringLiteral("login_icon_verificationcode@2x"), {24, 24}, [](QPainter& p) { mailedCode(p, kLoginIcon); });
  saveDense(QStringLiteral("login_icon_forgetthepassword@2x"), {24, 24}, [](QPainter& p) { forgottenKey(p, kLoginIcon); });
  saveDense(QStringLiteral("input_icon_show@2x"), {16, 16}, [](QPainter& p) { eye(p, kNormal, true); });
  saveDense(QStringLiteral("input_icon_notshow@2x"), {16, 16}, [](QPainter& p) { eye(p, kNormal, false); });

  saveDense(QStringLiteral("quotationlist_icon_all@2x"), {15, 15},
            [](QPainter& p) { marketBadge(p, TdFixedColors::accent(), QStringLiteral("*")); });
  saveDense(QStringLiteral("quotationlist_icon_hs@2x"), {15, 15},
            [](QPainter& p) { marketBadge(p, TdFixedColors::rise(), QStringLiteral("A")); });
  saveDense(QStringLiteral("quotationlist_icon_hk@2x"), {15, 15},
            [](QPainter& p) { marketBadge(p, QColor::fromRgba(pal::COLOR_1E6FAF_2992E4), QStringLiteral("H")); });
  saveDense(QStringLiteral("quotationlist_icon_us@2x"), {15, 15},
            [](QPainter& p) { marketBadge(p, TdFixedColors::fall(), QStringLiteral("U")); });
  saveDense(QStringLiteral("quotationlist_icon_dropdown@2x"), {16, 16}, [](QPainter& p) { arrow(p, kNormal, false); });
  saveDense(QStringLiteral("quotationlist_icon_retract@2x"), {16, 16}, [](QPainter& p) { arrow(p, kSelected, true); });
  saveDense(QStringLiteral("quotationlist_icon_choice@2x"), {16, 16}, [](QPainter& p) { check(p, kSelected); });

  using TabGlyph = void (*)(QPainter&, const QColor&);
  // These glyphs have no filled form, so both looks share one shape and differ by colour. Their
  // chosen file ends in "_select", unlike the navigation's "_selected".
  const struct {
    const char* name;
    TabGlyph glyph;
  } tabs[] = {{"setup_icon_information", infoCard},
              {"setup_icon_accountsecurity", shield},
              {"setup_icon_display", monitor},
              {"setup_icon_edition", versionTag}};
  for (const auto& tab : tabs) {
    const QString name = QString::fromLatin1(tab.name);
    save(name, {16, 16}, [&](QPainter& p) { tab.glyph(p, kNormal); });
    save(name + QStringLiteral("_select"), {16, 16}, [&](QPainter& p) { tab.glyph(p, kSelected); });
  }
  save(QStringLiteral("setup_icon_info"), {16, 16}, [](QPainter& p) { infoMark(p, kNormal); });
  save(QStringLiteral("my_icon_man"), {16, 16}, [](QPainter& p) { genderMark(p, QColor::fromRgba(pal::COLOR_1E6FAF_2992E4), true); });
  save(QStringLiteral("my_icon_woman"), {16, 16}, [](QPainter& p) { genderMark(p, TdFixedColors::rise(), false); });
  save(QStringLiteral("mine_trade_confirm_open"), {38, 23}, [](QPainter& p) { toggle(p, true); });
  save(QStringLiteral("mine_daytime_close"), {38, 23}, [](QPainter& p) { toggle(p, false); });
  saveDense(QStringLiteral("defaultpage_signin@2x"), {100, 100}, [](QPainter& p) { placeholder(p, true); });
  saveDense(QStringLiteral("defaultpage_land@2x"), {100, 100}, [](QPainter& p) { placeholder(p, false); });
  saveDense(QStringLiteral("defaultpage_optional@2x"), {100, 100}, emptyWatchlist);

  // The stock page's toggles: normal, selected, hover and hover while selected.
  const struct {
    // The name goes between "kline_icon_" and the look's suffix. The lambdas drop the filled flag,
    // so among these glyphs only the star changes shape when selected.
    const char* name;
    std::function<void(QPainter&, const QColor&, bool)> glyph;
  } toggles[] = {{"left", [](QPainter& p, const QColor& c, bool) { sidePanel(p, c, true); }},
                 {"right", [](QPainter& p, const QColor& c, bool) { sidePanel(p, c, false); }},
                 {"optional", watchStar},
                 {"fullscreen", [](QPainter& p, const QColor& c, bool) { fullScreen(p, c); }}};
  for (const auto& item : toggles) {
    const QString name = QStringLiteral("kline_icon_") + QString::fromLatin1(item.name);
    saveDense(name + QStringLiteral("@2x"), {20, 20}, [&](QPainter& p) { item.glyph(p, kNormal, false); });
    saveDense(name + QStringLiteral("_hover@2x"), {20, 20}, [&](QPainter& p) { item.glyph(p, kHover, false); });
    saveDense(name + QStringLiteral("_selected@2x"), {20, 20}, [&](QPainter& p) { item.glyph(p, kSelected, true); });
    saveDense(name + QStringLiteral("_selected_hover@2x"), {20, 20},
              [&](QPainter& p) { item.glyph(p, kSelected, true); });
  }

  save(QStringLiteral("pdf_upload"), {50, 50}, [](QPainter& p) { pdfDocument(p, kNormal, false); });
  save(QStringLiteral("pdf_show"), {50, 50}, [](QPainter& p) { pdfDocument(p, kSelected, true); });
  // The trade screen's list buttons.
  save(QStringLiteral("trade_icon_expand"), {20, 20}, [](QPainter& p) { expandArrows(p, kNormal); });
  save(QStringLiteral("trade_icon_expand_hover"), {20, 20}, [](QPainter& p) { expandArrows(p, kHover); });
  save(QStringLiteral("trade_icon_sort_default"), {12, 12}, [](QPainter& p) { sortMark(p, 0); });
  save(QStringLiteral("trade_icon_sort_down"), {12, 12}, [](QPainter& p) { sortMark(p, 1); });
  save(QStringLiteral("trade_icon_sort_up"), {12, 12}, [](QPainter& p) { sortMark(p, 2); });
  save(QStringLiteral("list_icon_refresh"), {18, 18}, [](QPainter& p) { refresh(p, kNormal); });
  save(QStringLiteral("list_icon_refresh_hover"), {18, 18}, [](QPainter& p) { refresh(p, kHover); });
  // Scales the 16 x 16 box to the 15 x 15 picture; without it the mark would sit off centre
  // towards the lower right. The empty box below gets the same scale so the pair still matches.
  save(QStringLiteral("message_select"), {15, 15}, [](QPainter& p) { p.scale(15.0 / 16, 15.0 / 16); checkedBox(p, kSelected); });
  save(QStringLiteral("message_normal"), {15, 15}, [](QPainter& p) { p.scale(15.0 / 16, 15.0 / 16); emptyBox(p, kMark); });

  // The "me" page.
  save(QStringLiteral("icon_more"), {14, 14}, [](QPainter& p) { moreArrow(p, TdFixedColors::of(TdFixedColors::kQfiiText)); });
  save(QStringLiteral("mine_today_rate"), {20, 20}, [](QPainter& p) { exchangeRate(p, kNormal); });
  save(QStringLiteral("mine_today_rate_hover"), {20, 20}, [](QPainter& p) { exchangeRate(p, kSelected); });
  save(QStringLiteral("logo_tundra"), {24, 24}, [](QPainter& p) { crest(p, kSelected, 24); });

  // The deposit dialogs.
  save(QStringLiteral("trade_golden_bg"), {320, 40}, depositBanner);
  save(QStringLiteral("trade_golden_icon"), {16, 16}, [](QPainter& p) { plusRing(p, kSelected); });
  save(QStringLiteral("trade_golden_upload_picture"), {24, 24}, [](QPainter& p) { pictureUpload(p, kNormal); });
  save(QStringLiteral("btn_down"), {16, 16}, [](QPainter& p) { chevronDown(p, kNormal); });
  save(QStringLiteral("btn_close"), {16, 16}, [](QPainter& p) { clearMark(p, kMark); });

  // The new-version prompt.
  save(QStringLiteral("update_back"), {100, 100}, updatePicture);

  // Any failed picture makes the whole run fail, though the others have been written by then.
  return g_failures == 0 ? 0 : 1;
}
