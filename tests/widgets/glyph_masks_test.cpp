// A line of figures blended from its glyphs' coverage leaves the very pixels
// Qt's own text drawing leaves, over any ground a quote cell has (solid, a
// sweep's gradient, the selected row's line, a ground that is not opaque),
// in any pen, in the fonts of the cells and of their tags, at any fraction
// of a pixel; where the painter is not plain, Qt draws it.
#include "widgets/glyph_masks.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QScreen>
#include <QStaticText>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "common/config/app_theme.h"
#include "widgets/raster_pixels.h"
#include "widgets/td_fonts.h"
#include "widgets/text_line_cache.h"

namespace {

constexpr QRgb kDark = 0xFF1E1F22;
constexpr QRgb kLight = 0xFFFFFFFF;
constexpr QRgb kSelected = 0xFF283139;
constexpr QRgb kLine = 0xFF3D5573;
constexpr QRgb kRise = 0xFFFB5B51;
constexpr QRgb kFall = 0xFF2EBD85;
constexpr QRgb kPlain = 0xFFEEEEEE;
constexpr QRgb kInk = 0xFF222222;

QFont appFont(int pixelSize) {
  static const bool themed = [] {
    QWidget root;
    AppTheme::apply(&root);
    return true;
  }();
  (void)themed;
  return TdFonts::font(pixelSize);
}

const QSize kSize(180, 44);
const QRect kCell(6, 4, 160, 36);

// The grounds a text is drawn over.
struct Ground {
  const char* name;
  std::function<void(QImage&)> lay;
};

QImage laid(const Ground& ground) {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  ground.lay(image);
  return image;
}

void solid(QImage& image, QRgb color) { image.fill(QColor::fromRgba(color)); }

// A sweep in `sweep` up to `front` over `color`, as a flashing cell shows.
void swept(QImage& image, QRgb color, QRgb sweep, int front, QRgb topLine = 0) {
  image.fill(QColor::fromRgba(color));
  QPainter painter(&image);
  if (topLine) painter.fillRect(QRect(kCell.left(), kCell.top(), kCell.width(), 1), QColor::fromRgba(topLine));
  QLinearGradient gradient(kCell.left(), 0, kCell.left() + front, 0);
  QColor clear = QColor::fromRgba(sweep);
  clear.setAlpha(0);
  gradient.setColorAt(0, clear);
  gradient.setColorAt(1, QColor::fromRgba(sweep));
  painter.fillRect(QRect(kCell.left(), kCell.top(), front, kCell.height()), gradient);
}

const std::vector<Ground>& grounds() {
  static const std::vector<Ground> all = {
      {"dark", [](QImage& i) { solid(i, kDark); }},
      {"light", [](QImage& i) { solid(i, kLight); }},
      {"riseSweepOnDark", [](QImage& i) { swept(i, kDark, kRise, 150); }},
      {"fallSweepOnLight", [](QImage& i) { swept(i, kLight, kFall, 97); }},
      {"sweepUnderTheSelectedLine", [](QImage& i) { swept(i, kSelected, kRise, 131, kLine); }},
      {"halfClear", [](QImage& i) { solid(i, 0x80402010); }},
      {"clear", [](QImage& i) { solid(i, 0); }},
  };
  return all;
}

// Qt's drawing of `text` as a shaped line, placed as TextLineCache places it.
void shapedDraw(QPainter& painter, const QFont& font, const QRect& box, const QString& text,
                Qt::Alignment alignment) {
  const QFontMetrics metrics(font);
  QStaticText line(metrics.horizontalAdvance(text) > box.width() ? metrics.elidedText(text, Qt::ElideRight, box.width())
                                                                  : text);
  line.setTextFormat(Qt::PlainText);
  line.prepare(QTransform(), font);
  const QSizeF size = line.size();
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.left() + box.width() - size.width();
  else if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - size.width()) / 2;
  painter.setFont(font);
  painter.drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), line);
}

const QStringList kTexts = {QStringLiteral("10.23"),  QStringLiteral("+0.35"),    QStringLiteral("-1.24%"),
                            QStringLiteral("1,234"),  QStringLiteral("123.45万"), QStringLiteral("1.23亿"),
                            QStringLiteral("09:31:05"), QStringLiteral("0123456789")};

TEST(GlyphMasks, FiguresLeaveThePixelsOfQtsDrawOverEveryGround) {
  int compared = 0;
  for (const int pixelSize : {14, 10})
    for (const Ground& ground : grounds())
      for (const QRgb pen : {kRise, kFall, kPlain, kInk}) {
        const QFont font = appFont(pixelSize);
        TextLineCache texts(font);
        for (const QString& text : kTexts)
          for (const Qt::Alignment alignment : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter})
            for (const QRect& box : {QRect(20, 4, 132, 36), QRect(27, 7, 91, 33)}) {
              SCOPED_TRACE(qPrintable(QStringLiteral("%1 px, %2, pen %3, %4 in %5")
                                          .arg(pixelSize)
                                          .arg(QLatin1String(ground.name))
                                          .arg(pen, 0, 16)
                                          .arg(text)
                                          .arg(box.width())));
              ASSERT_TRUE(texts.laysOutFromGlyphs(text, box.width()));
              QImage drawn = laid(ground);
              {
                QPainter painter(&drawn);
                painter.setFont(font);
                painter.setPen(QColor::fromRgba(pen));
                texts.draw(painter, box, text, alignment);
              }
              QImage expected = laid(ground);
              {
                QPainter painter(&expected);
                painter.setPen(QColor::fromRgba(pen));
                shapedDraw(painter, font, box, text, alignment);
              }
              ASSERT_NE(expected, laid(ground)) << "nothing drawn";
              ASSERT_EQ(drawn, expected);
              ++compared;
            }
      }
  EXPECT_EQ(compared, 2 * int(grounds().size()) * 4 * kTexts.size() * 3 * 2);
}

// A sweep's front within the text: the text is copied from its picture on
// the solid ground right of the front and blended from its glyphs left of
// it, at every front, and the two parts make up Qt's one draw.
TEST(GlyphMasks, AFrontWithinTheTextLeavesThePixelsOfQtsDraw) {
  const QFont font = appFont(14);
  const QRect box = kCell.adjusted(14, 0, -14, 0);
  const QString text = QStringLiteral("-12.34%");
  TextLineCache texts(font);
  const std::optional<QRect> run = texts.groundRect(box, text, Qt::AlignRight, kCell);
  ASSERT_TRUE(run.has_value());
  for (const QRgb line : {QRgb(0), kLine}) {
    const QRgb color = line ? kSelected : kDark;
    for (int front = run->left() - kCell.left() - 1; front <= run->right() - kCell.left() + 2; ++front) {
      SCOPED_TRACE(front);
      const Ground ground{"sweep", [&](QImage& i) { swept(i, color, kRise, front, line); }};
      QImage expected = laid(ground);
      {
        QPainter painter(&expected);
        painter.setPen(QColor::fromRgba(kRise));
        shapedDraw(painter, font, box, text, Qt::AlignRight);
      }
      // The first fronts draw and keep the picture; the later ones copy it.
      QImage shown = laid(ground);
      {
        QPainter painter(&shown);
        painter.setFont(font);
        texts.drawOnGround(painter, box, text, Qt::AlignRight, kRise,
                           {kCell.adjusted(front, 0, 0, 0), color, line});
      }
      ASSERT_EQ(shown, expected);
    }
  }
}

// The glyphs of `text` in `font`, laid out by their advances.
struct Line {
  QRawFont raw;
  QList<quint32> glyphs;
  QList<QPointF> positions;

  // The line as Qt draws it.
  QGlyphRun run() const {
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
  }
  // `masks` set to the line's font, checked against the line.
  void setFontOf(GlyphMasks& masks) const {
    masks.setFont(raw, glyphs.constData(), positions.constData(), int(glyphs.size()));
  }
};

Line figureLine(const QFont& font, const QString& text = QStringLiteral("0123456789")) {
  Line line{QRawFont::fromFont(font), {}, {}};
  line.glyphs = line.raw.glyphIndexesForString(text);
  qreal x = 0;
  for (const QPointF& advance : line.raw.advancesForGlyphIndexes(line.glyphs)) {
    line.positions << QPointF(x, 0);
    x += advance.x();
  }
  return line;
}

// A plain painter takes the masks; any other declines them (drawing
// nothing), and Qt's drawing of the text stands.
struct PainterCase {
  const char* name;
  std::function<void(QPainter&)> set;
  QRgb pen;
  bool plain;
};

TEST(GlyphMasks, APlainPainterTakesTheMasksAndAnyOtherDeclinesThem) {
  const std::vector<PainterCase> cases = {
      {"plain", [](QPainter&) {}, kRise, true},
      {"movedByWholePixels", [](QPainter& p) { p.translate(-3, 2); }, kFall, true},
      {"antialiased", [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }, kRise, true},
      {"movedByAFraction", [](QPainter& p) { p.translate(0.37, 0.5); }, kRise, false},
      {"scaled", [](QPainter& p) { p.scale(1.5, 1.5); }, kRise, false},
      {"clippedToARectangle", [](QPainter& p) { p.setClipRect(QRect(60, 0, 40, 44)); }, kRise, true},
      {"clippedToAMovedRectangle",
       [](QPainter& p) {
         p.translate(5, -2);
         p.setClipRect(QRect(31, 20, 57, 13));
       },
       kFall, true},
      {"clippedToNothing", [](QPainter& p) { p.setClipRect(QRect()); }, kRise, true},
      {"clippedToAnEllipse",
       [](QPainter& p) {
         QPainterPath ellipse;
         ellipse.addEllipse(QRectF(40, 2, 90, 40));
         p.setClipPath(ellipse);
       },
       kRise, false},
      {"halfOpaque", [](QPainter& p) { p.setOpacity(0.5); }, kRise, false},
      {"sourceMode", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }, kRise, false},
      {"textNotSmoothed", [](QPainter& p) { p.setRenderHint(QPainter::TextAntialiasing, false); }, kRise, false},
      {"clearPen", [](QPainter&) {}, 0x80FB5B51, false},
  };
  for (const int pixelSize : {14, 10}) {
    const Line line = figureLine(appFont(pixelSize));
    ASSERT_EQ(line.glyphs.size(), 10);
    GlyphMasks masks;
    line.setFontOf(masks);
    const QGlyphRun run = line.run();
    const Ground ground{"riseSweepOnDark", [](QImage& i) { swept(i, kDark, kRise, 150); }};
    for (const PainterCase& c : cases) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 px, %2").arg(pixelSize).arg(QLatin1String(c.name))));
      const QPointF origin(23.4, 26.7);
      QImage drawn = laid(ground);
      {
        QPainter painter(&drawn);
        c.set(painter);
        painter.setPen(QColor::fromRgba(c.pen));
        ASSERT_EQ(masks.draw(painter, origin, line.glyphs.constData(), line.positions.constData(),
                             int(line.glyphs.size())),
                  c.plain);
        if (!c.plain) {
          ASSERT_EQ(drawn, laid(ground)) << "declined, yet drawn";
          painter.drawGlyphRun(origin, run);
        }
      }
      QImage expected = laid(ground);
      {
        QPainter painter(&expected);
        c.set(painter);
        painter.setPen(QColor::fromRgba(c.pen));
        painter.drawGlyphRun(origin, run);
      }
      if (QLatin1String(c.name) != QLatin1String("clippedToNothing"))
        ASSERT_NE(expected, laid(ground)) << "nothing drawn";
      EXPECT_EQ(drawn, expected);
    }
  }
}

// The pixels a painter paints into, whatever it was opened on: an opaque
// image, a pixmap, and a widget, whose pixels are its window's backing
// store and which is painted in part. The masks draw them all, and leave
// what Qt leaves.
class FigureWidget : public QWidget {
 public:
  FigureWidget(const Line& line, GlyphMasks* masks, QWidget* parent) : QWidget(parent), line_(line), masks_(masks) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  int maskDraws = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Each paint in another pen and on another ground: what it leaves
    // outside the part painted again shows.
    const bool odd = paints_++ % 2;
    painter.fillRect(rect(), QColor::fromRgba(odd ? kSelected : kDark));
    painter.setPen(QColor::fromRgba(odd ? kFall : kRise));
    const QPointF origin(7.3, 20.6);
    if (masks_ && masks_->draw(painter, origin, line_.glyphs.constData(), line_.positions.constData(),
                               int(line_.glyphs.size()))) {
      ++maskDraws;
      return;
    }
    painter.drawGlyphRun(origin, line_.run());
  }

 private:
  const Line& line_;
  GlyphMasks* masks_;
  int paints_ = 0;
};

TEST(GlyphMasks, EveryKindOfPaintedPixelsTakesTheMasks) {
  const Line line = figureLine(appFont(14));
  GlyphMasks masks;
  line.setFontOf(masks);
  const QPointF origin(9.6, 25.2);
  // The figures in `pen` through the masks onto `drawn`, and by Qt onto
  // `expected`.
  const auto drawBoth = [&](QPaintDevice& drawn, QPaintDevice& expected, QRgb pen) {
    QPainter painter(&drawn);
    painter.setPen(QColor::fromRgba(pen));
    ASSERT_TRUE(
        masks.draw(painter, origin, line.glyphs.constData(), line.positions.constData(), int(line.glyphs.size())));
    QPainter qt(&expected);
    qt.setPen(QColor::fromRgba(pen));
    qt.drawGlyphRun(origin, line.run());
  };
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    SCOPED_TRACE(format);
    QImage drawn(kSize, format);
    drawn.fill(QColor::fromRgba(kSelected));
    QImage expected = drawn.copy();
    ASSERT_NO_FATAL_FAILURE(drawBoth(drawn, expected, kFall));
    EXPECT_EQ(drawn, expected);
  }
  QPixmap drawn(kSize);
  drawn.fill(QColor::fromRgba(kLight));
  QPixmap expected = drawn.copy();
  ASSERT_NO_FATAL_FAILURE(drawBoth(drawn, expected, kInk));
  EXPECT_EQ(drawn.toImage(), expected.toImage());

  // Two windows, alike but for how the figures are drawn, each with the
  // figures' widget below another.
  struct Window {
    QWidget top;
    FigureWidget* figures;
    QWidget* above;
    Window(const Line& line, GlyphMasks* masks) {
      top.resize(220, 90);
      top.setAutoFillBackground(true);
      QPalette palette = top.palette();
      palette.setColor(QPalette::Window, QColor::fromRgba(kLight));
      top.setPalette(palette);
      figures = new FigureWidget(line, masks, &top);
      figures->setGeometry(13, 17, 170, 40);
      above = new QWidget(&top);
      above->setAutoFillBackground(true);
      above->setGeometry(60, 30, 25, 50);
      top.show();
    }
    // The window's pixels as they stand: its backing store.
    QImage shown() { return top.screen()->grabWindow(top.winId()).toImage(); }
  };
  Window masked(line, &masks);
  Window qt(line, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&masked.top));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&qt.top));
  // Painted in part: the figures are kept to what is painted again, and
  // the widget above them keeps its pixels. The last part is a region of
  // many rectangles, as a list's changed cells are, most of which the
  // figures miss.
  QRegion cells;
  for (int y = 0; y < 40; y += 8)
    for (int x = 0; x < 170; x += 34) cells += QRect(x + (y % 16), y, 13, 5);
  for (const QRegion& part : {QRegion(20, 0, 31, 40), QRegion(0, 9, 170, 6), QRegion(40, 5, 100, 30), cells}) {
    const QRect bounds = part.boundingRect();
    SCOPED_TRACE(qPrintable(QStringLiteral("%1,%2 %3x%4 in %5")
                                .arg(bounds.x())
                                .arg(bounds.y())
                                .arg(bounds.width())
                                .arg(bounds.height())
                                .arg(part.rectCount())));
    const int before = masked.figures->maskDraws;
    masked.figures->repaint(part);
    qt.figures->repaint(part);
    EXPECT_GT(masked.figures->maskDraws, before);
    const QImage shown = masked.shown();
    ASSERT_EQ(shown.size(), masked.top.size());
    EXPECT_EQ(shown, qt.shown());
  }
}

// Every figure is taken from its mask, small or large, at fractions of a
// pixel all round: none is cut by the image it was taken from.
TEST(GlyphMasks, EveryFigureAtEverySizeIsDrawnFromItsMask) {
  const QString figures = QStringLiteral("0123456789.,+-%:\u4E07\u4EBF");
  for (const int pixelSize : {10, 14, 24, 63}) {
    const Line line = figureLine(appFont(pixelSize), figures);
    ASSERT_EQ(line.glyphs.size(), figures.size());
    GlyphMasks masks;
    line.setFontOf(masks);
    const QGlyphRun run = line.run();
    const QSize size(int(std::ceil(run.boundingRect().width())) + 24, pixelSize * 2 + 16);
    const qreal baseline = pixelSize + 4;
    for (const QPointF origin : {QPointF(3, baseline), QPointF(3.27, baseline + 0.5), QPointF(3.89, baseline + 0.98)}) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 px at %2, %3").arg(pixelSize).arg(origin.x()).arg(origin.y())));
      QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
      drawn.fill(QColor::fromRgba(kDark));
      QImage expected = drawn.copy();
      {
        QPainter painter(&drawn);
        painter.setPen(QColor::fromRgba(kRise));
        ASSERT_TRUE(masks.draw(painter, origin, line.glyphs.constData(), line.positions.constData(),
                               int(line.glyphs.size())));
      }
      {
        QPainter painter(&expected);
        painter.setPen(QColor::fromRgba(kRise));
        painter.drawGlyphRun(origin, run);
      }
      EXPECT_EQ(drawn, expected);
    }
  }
}

// Through the cell texts, the same: a painter that is not plain draws the
// figures as Qt does.
TEST(GlyphMasks, CellTextsOnAPainterThatIsNotPlainAreQtsDraw) {
  const QFont font = appFont(14);
  const QRect box(20, 4, 132, 36);
  const Ground ground{"riseSweepOnDark", [](QImage& i) { swept(i, kDark, kRise, 150); }};
  const std::vector<std::function<void(QPainter&)>> painters = {
      [](QPainter& p) { p.translate(0.37, 0.5); }, [](QPainter& p) { p.scale(1.5, 1.5); },
      [](QPainter& p) { p.setClipRect(QRect(60, 0, 40, 44)); }, [](QPainter& p) { p.setOpacity(0.5); }};
  for (std::size_t i = 0; i < painters.size(); ++i) {
    SCOPED_TRACE(i);
    TextLineCache texts(font);
    QImage drawn = laid(ground);
    {
      QPainter painter(&drawn);
      painters[i](painter);
      painter.setFont(font);
      painter.setPen(QColor::fromRgba(kRise));
      texts.draw(painter, box, QStringLiteral("-1.24%"), Qt::AlignRight);
    }
    QImage expected = laid(ground);
    {
      QPainter painter(&expected);
      painters[i](painter);
      painter.setPen(QColor::fromRgba(kRise));
      shapedDraw(painter, font, box, QStringLiteral("-1.24%"), Qt::AlignRight);
    }
    EXPECT_EQ(drawn, expected);
  }
}

// The run's gate: the switch, a scaled screen or an engine that blends text
// otherwise closes it, each named; the engine's blend is tried only when
// the rest leaves the gate open.
TEST(FastPaintGate, DecidesFromTheSwitchTheScreenAndTheEnginesBlend) {
  struct Case {
    const char* switchValue;
    qreal ratio;
    bool blendKnown;
    bool on;
    bool blendAsked;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"", 1.0, true, true, true, "HCWT_FAST_PAINT=0 turns it off"},
      {"1", 1.0, true, true, true, "HCWT_FAST_PAINT=0 turns it off"},
      {"0", 1.0, true, false, false, "HCWT_FAST_PAINT=0"},
      {" 0\n", 1.0, true, false, false, "HCWT_FAST_PAINT=0"},
      {"", 1.5, true, false, false, "the screen is scaled by 1.5"},
      {"", 2.0, true, false, false, "the screen is scaled by 2"},
      {"", 1.0, false, false, true, "the engine blends text otherwise than the masks (its gamma is not 1.7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qPrintable(QStringLiteral("'%1' at %2").arg(QLatin1String(c.switchValue)).arg(c.ratio)));
    bool asked = false;
    const RasterPixels::Decision decision = RasterPixels::decide(c.switchValue, c.ratio, [&] {
      asked = true;
      return c.blendKnown;
    });
    EXPECT_EQ(decision.on, c.on);
    EXPECT_EQ(asked, c.blendAsked);
    EXPECT_EQ(decision.reason, QString::fromLatin1(c.reason));
    EXPECT_EQ(decision.line(), QStringLiteral("fast paint path: %1 (%2)")
                                   .arg(c.on ? QStringLiteral("on") : QStringLiteral("off"), QLatin1String(c.reason)));
  }
  // Here (an unscaled offscreen screen, the engine's gamma of 1.7) it is open.
  appFont(14);
  EXPECT_TRUE(GlyphMasks::engineBlendsAppFiguresAsMasks());
  EXPECT_TRUE(RasterPixels::decision().on) << qPrintable(RasterPixels::decision().line());
}

// With the switch off, nothing writes behind a painter, however plain: the
// masks and the straight copy decline, and the figures and the cell texts
// leave Qt's own drawing.
TEST(FastPaintGate, WithTheSwitchOffQtDrawsEveryFigure) {
  struct Restore {
    ~Restore() {
      qunsetenv(RasterPixels::kSwitch);
      RasterPixels::decideAgainForTests();
    }
  } restore;
  const Line line = figureLine(appFont(14));
  GlyphMasks learned;  // its font set with the gate open
  line.setFontOf(learned);
  qputenv(RasterPixels::kSwitch, "0");
  RasterPixels::decideAgainForTests();
  ASSERT_FALSE(RasterPixels::decision().on);
  GlyphMasks masks;
  line.setFontOf(masks);
  const Ground ground{"riseSweepOnDark", [](QImage& i) { swept(i, kDark, kRise, 150); }};
  const QPointF origin(23.4, 26.7);
  for (GlyphMasks* m : {&learned, &masks}) {
    QImage drawn = laid(ground);
    QPainter painter(&drawn);
    painter.setPen(QColor::fromRgba(kRise));
    EXPECT_FALSE(RasterPixels::of(painter).has_value());
    EXPECT_FALSE(m->draw(painter, origin, line.glyphs.constData(), line.positions.constData(),
                         int(line.glyphs.size())));
    painter.end();
    EXPECT_EQ(drawn, laid(ground)) << "declined, yet drawn";
  }
  // Through the cell texts, on every ground, drawn and on their ground
  // (drawn, kept, copied).
  const QFont font = appFont(14);
  TextLineCache texts(font);
  const QRect box(20, 4, 132, 36);
  for (const Ground& g : grounds())
    for (const QString& text : kTexts) {
      SCOPED_TRACE(qPrintable(QStringLiteral("%1 on %2").arg(text, QLatin1String(g.name))));
      QImage expected = laid(g);
      {
        QPainter painter(&expected);
        painter.setPen(QColor::fromRgba(kRise));
        shapedDraw(painter, font, box, text, Qt::AlignRight);
      }
      QImage drawn = laid(g);
      {
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(kRise));
        texts.draw(painter, box, text, Qt::AlignRight);
      }
      ASSERT_EQ(drawn, expected);
    }
  for (int sight = 0; sight < 3; ++sight) {
    SCOPED_TRACE(sight);
    const Ground dark{"dark", [](QImage& i) { solid(i, kDark); }};
    QImage expected = laid(dark);
    {
      QPainter painter(&expected);
      painter.setPen(QColor::fromRgba(kRise));
      shapedDraw(painter, font, box, QStringLiteral("-1.24%"), Qt::AlignRight);
    }
    QImage shown = laid(dark);
    {
      QPainter painter(&shown);
      painter.setFont(font);
      texts.drawOnGround(painter, box, QStringLiteral("-1.24%"), Qt::AlignRight, kRise, {kCell, kDark, 0});
    }
    ASSERT_EQ(shown, expected);
  }
}

}  // namespace
