// A cell text drawn onto its solid ground once and copied from then on
// must leave the very pixels a direct draw leaves, whatever the text, its
// alignment, the fraction of a pixel it starts at, the ground's top line or
// where the painter stands; where the copy cannot stand for the draw, the
// draw happens.
#include "widgets/text_line_cache.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStaticText>
#include <QWidget>

#include "common/config/app_theme.h"
#include "widgets/td_fonts.h"

namespace {

constexpr QRgb kGround = 0xFF1E1F22;
constexpr QRgb kLine = 0xFF3D5573;
constexpr QRgb kRise = 0xFFFB5B51;
constexpr QRgb kPlain = 0xFFEEEEEE;

// The application's font, with the family substitutions the application
// sets up (the CJK outline font, which Qt blends gamma-corrected).
QFont cellFont(int pixelSize = 14, int weight = QFont::Normal) {
  static const bool themed = [] {
    QWidget root;
    AppTheme::apply(&root);
    return true;
  }();
  (void)themed;
  return TdFonts::font(pixelSize, weight);
}

QImage ground(QSize size, QRgb color, QRgb topLine, const QRect& cell) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(color));
  if (topLine) {
    QPainter painter(&image);
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), QColor::fromRgba(topLine));
  }
  return image;
}

struct Case {
  const char* name;
  QString text;
  Qt::Alignment alignment;
  int boxWidth;
  QRgb pen;
  QRgb topLine;
};

class TextOnGround : public ::testing::TestWithParam<Case> {};

TEST_P(TextOnGround, LeavesThePixelsOfADirectDraw) {
  const Case& c = GetParam();
  const QFont font = cellFont();
  const QSize size(200, 60);
  // Boxes at odd places, so centred texts start at fractions of a pixel,
  // in cells of padding 14 on either side.
  for (const QRect& box : {QRect(21, 5, c.boxWidth, 35), QRect(45, 12, c.boxWidth + 1, 36)}) {
    SCOPED_TRACE(box.left());
    const QRect cell = box.adjusted(-14, 0, 14, 0);
    TextLineCache direct(font);
    QImage expected = ground(size, kGround, c.topLine, cell);
    {
      QPainter painter(&expected);
      painter.setFont(font);
      painter.setPen(QColor::fromRgba(c.pen));
      direct.draw(painter, box, c.text, c.alignment);
    }
    TextLineCache copied(font);
    // The first draw is direct, the second keeps the text's picture and
    // copies it; the third copies it through a painter moved by whole
    // pixels.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      QImage shown = ground(size, kGround, c.topLine, cell);
      QPainter painter(&shown);
      painter.setFont(font);
      QRect at = box;
      QRect area = cell;
      if (round == 2) {
        painter.translate(-4, 3);
        at.translate(4, -3);
        area.translate(4, -3);
      }
      copied.drawOnGround(painter, at, c.text, c.alignment, c.pen, {area, kGround, c.topLine});
      painter.end();
      ASSERT_EQ(shown, expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TextOnGround,
    ::testing::Values(Case{"PriceRight", QStringLiteral("12.34"), Qt::AlignRight, 120, kRise, 0},
                      Case{"ChangeCentred", QStringLiteral("-0.56%"), Qt::AlignHCenter, 99, kRise, 0},
                      Case{"VolumeLeft", QStringLiteral("1.23万"), Qt::AlignLeft, 120, kPlain, 0},
                      Case{"NameUnderTheSelectedLine", QStringLiteral("股票A"), Qt::AlignLeft, 90, kPlain, kLine},
                      Case{"CentredUnderTheSelectedLine", QStringLiteral("9.87"), Qt::AlignHCenter, 63, kRise, kLine},
                      Case{"CutWithAnEllipsis", QStringLiteral("123,456,789.00"), Qt::AlignRight, 40, kPlain, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A sweep whose front has reached the text: a gradient lies left of the
// front and the solid ground right of it. Whatever column the front stands
// at, the text drawn left of it and copied right of it leaves the pixels of
// one draw over both.
TEST(TextOnGround, AFrontWithinTheTextLeavesThePixelsOfADirectDraw) {
  const QFont font = cellFont();
  const QSize size(200, 50);
  const QRect cell(10, 5, 150, 35);
  const QRect box = cell.adjusted(14, 0, -14, 0);
  const QString text = QStringLiteral("-12.34%");
  TextLineCache probe(font);
  const std::optional<QRect> run = probe.groundRect(box, text, Qt::AlignRight, cell);
  ASSERT_TRUE(run.has_value());
  const auto swept = [&](int front, QRgb line) {
    QImage image = ground(size, kGround, line, cell);
    QPainter painter(&image);
    QLinearGradient gradient(cell.left(), 0, front, 0);
    gradient.setColorAt(0, QColor(0, 0, 0, 0));
    gradient.setColorAt(1, QColor::fromRgba(kRise));
    painter.fillRect(QRect(cell.left(), cell.top(), front - cell.left(), cell.height()), gradient);
    return image;
  };
  for (const QRgb line : {QRgb(0), kLine}) {
    TextLineCache copied(font);
    for (int front = run->left() - 1; front <= run->right() + 2; ++front) {
      SCOPED_TRACE(front);
      QImage expected = swept(front, line);
      {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(kRise));
        probe.draw(painter, box, text, Qt::AlignRight);
      }
      // The first front draws, the second keeps the picture, and every
      // later one copies from it.
      QImage shown = swept(front, line);
      {
        QPainter painter(&shown);
        painter.setFont(font);
        copied.drawOnGround(painter, box, text, Qt::AlignRight, kRise,
                            {cell.adjusted(front - cell.left(), 0, 0, 0), kGround, line});
      }
      ASSERT_EQ(shown, expected);
    }
  }
}

// A text's picture outlives the cache filling up with other texts' ones,
// and a text whose picture was forgotten is drawn again: either way the
// text leaves the pixels of a direct draw.
TEST(TextOnGround, ATextDrawnAfterManyOthersLeavesThePixelsOfADirectDraw) {
  const QFont font = cellFont();
  const QRect cell(0, 0, 120, 35);
  const QRect box = cell.adjusted(14, 0, -14, 0);
  const QString text = QStringLiteral("12.34");
  QImage expected = ground(cell.size(), kGround, 0, cell);
  {
    TextLineCache direct(font);
    QPainter painter(&expected);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kRise));
    direct.draw(painter, box, text, Qt::AlignRight);
  }
  for (const int others : {TextLineCache::kMaxImages / 2, TextLineCache::kMaxImages + 1}) {
    SCOPED_TRACE(others);
    TextLineCache copied(font);
    QImage shown = ground(cell.size(), kGround, 0, cell);
    QPainter painter(&shown);
    painter.setFont(font);
    const auto draw = [&](const QString& drawn) {
      painter.fillRect(cell, QColor::fromRgba(kGround));
      copied.drawOnGround(painter, box, drawn, Qt::AlignRight, kRise, {cell, kGround, 0});
    };
    // Twice each, so every text keeps a picture.
    for (int round = 0; round < 2; ++round) draw(text);
    for (int i = 0; i < others; ++i)
      for (int round = 0; round < 2; ++round) draw(QString::number(i));
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      draw(text);
      ASSERT_EQ(shown, expected);
    }
  }
}

TEST(TextOnGround, AScaledPainterDrawsTheText) {
  const QFont font = cellFont();
  const QRect box(3, 3, 80, 30);
  QImage expected = ground(QSize(200, 90), kGround, 0, box);
  TextLineCache direct(font);
  {
    QPainter painter(&expected);
    painter.scale(2, 2);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kRise));
    direct.draw(painter, box, QStringLiteral("12.34"), Qt::AlignRight);
  }
  TextLineCache copied(font);
  QImage shown = ground(QSize(200, 90), kGround, 0, box);
  {
    QPainter painter(&shown);
    painter.scale(2, 2);
    painter.setFont(font);
    copied.drawOnGround(painter, box, QStringLiteral("12.34"), Qt::AlignRight, kRise, {QRect(0, 0, 100, 45), kGround, 0});
  }
  EXPECT_EQ(shown, expected);
}

TEST(TextOnGround, TheRunLiesWithinTheGroundOrThereIsNone) {
  TextLineCache texts(cellFont());
  const QRect cell(0, 0, 148, 35);
  const QRect box = cell.adjusted(14, 0, -14, 0);
  const std::optional<QRect> run = texts.groundRect(box, QStringLiteral("12.34"), Qt::AlignRight, cell);
  ASSERT_TRUE(run.has_value());
  EXPECT_TRUE(cell.contains(*run));
  EXPECT_EQ(run->right(), box.right() + 2) << "the ink margin reaches into the cell's padding";
  EXPECT_EQ(run->height(), box.height());
  EXPECT_FALSE(texts.groundRect(box, QString(), Qt::AlignRight, cell).has_value());
  // A text that fills its box has no room for the margin in a cell
  // without padding.
  EXPECT_FALSE(texts.groundRect(box, QStringLiteral("123,456,789.00"), Qt::AlignRight, box).has_value());
}

// A text is cut with an ellipsis exactly when its advance exceeds the
// width, at the edge too, and with trailing spaces, which count in the
// advance.
TEST(TextLineLayout, CutsATextExactlyWhenItsAdvanceExceedsTheWidth) {
  const QFont font = cellFont();
  const QFontMetrics metrics(font);
  for (const QString& text : {QStringLiteral("10.23"), QStringLiteral("浦发银行 600000"), QStringLiteral("Avg    "),
                              QStringLiteral("1.2万  ")}) {
    const int advance = metrics.horizontalAdvance(text);
    for (int width : {advance + 5, advance + 1, advance, advance - 1, advance / 2}) {
      SCOPED_TRACE(text.toStdString() + " in " + std::to_string(width));
      TextLineCache texts(font);
      const QString expected = advance > width ? metrics.elidedText(text, Qt::ElideRight, width) : text;
      EXPECT_EQ(texts.layout(text, width).text(), expected);
    }
  }
}


// A text is drawn as its shaped line is, whether it is made of figures
// (laid out from their glyphs) or not, fits its box or is cut: the same
// pixels at any alignment and at any fraction of a pixel it starts at.
QImage shapedDraw(const QFont& font, const QSize& size, const QRect& box, const QString& text,
                  Qt::Alignment alignment, QRgb pen) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(kGround));
  const QFontMetrics metrics(font);
  QStaticText line(metrics.horizontalAdvance(text) > box.width()
                       ? metrics.elidedText(text, Qt::ElideRight, box.width())
                       : text);
  line.setTextFormat(Qt::PlainText);
  line.prepare(QTransform(), font);
  const QSizeF laid = line.size();
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.left() + box.width() - laid.width();
  else if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - laid.width()) / 2;
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor::fromRgba(pen));
  painter.drawStaticText(QPointF(x, box.top() + (box.height() - laid.height()) / 2), line);
  return image;
}

TEST(TextLineLayout, DrawsEveryTextAsItsShapedLine) {
  const QFont font = cellFont();
  const QString figures = QStringLiteral("0123456789.,+-%:/ 万亿");
  QStringList texts = {QStringLiteral("10.23"),    QStringLiteral("+0.35"),   QStringLiteral("-1.24%"),
                       QStringLiteral("1,234"),    QStringLiteral("123.45万"), QStringLiteral("1.23亿"),
                       QStringLiteral("09:31:05"), QStringLiteral("2024/01/02"),
                       QStringLiteral("2024-01-02 09:30:00.406"), QStringLiteral("1  2"), QStringLiteral(" 1"),
                       QStringLiteral("1 "),
                       // not figures only: shaped as ever
                       QStringLiteral("A1"), QStringLiteral("股票1"), QStringLiteral("1/"),
                       // too wide for the narrow box: cut
                       QStringLiteral("1234567890.1234567890")};
  // Every figure, and every figure beside every other, straight or with a
  // space between (a pair that kerned would stand apart from the sum of the
  // advances).
  for (const QChar a : figures) {
    texts << QString(a);
    for (const QChar b : figures) texts << QString(a) + b << QString(a) + QLatin1Char(' ') + b;
  }
  const QSize size(160, 48);
  int compared = 0;
  for (const QString& text : texts)
    for (const Qt::Alignment alignment : {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter})
      for (const QRect& box : {QRect(7, 4, 120, 36), QRect(12, 9, 91, 35), QRect(3, 2, 50, 37)}) {
        SCOPED_TRACE(qPrintable(text + QStringLiteral(" in ") + QString::number(box.width())));
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(QColor::fromRgba(kGround));
        TextLineCache texts(font);
        {
          QPainter painter(&drawn);
          painter.setFont(font);
          painter.setPen(QColor::fromRgba(kRise));
          texts.draw(painter, box, text, alignment);
        }
        const QImage shaped = shapedDraw(font, size, box, text, alignment, kRise);
        if (!text.trimmed().isEmpty()) {
          ASSERT_NE(shaped, ground(size, kGround, 0, box)) << "nothing drawn";
        }
        ASSERT_EQ(drawn, shaped);
        // The run a kept picture covers holds all the text's ink.
        const std::optional<QRect> run = texts.groundRect(box, text, alignment, QRect(QPoint(0, 0), size));
        ASSERT_TRUE(run.has_value());
        QImage outside = drawn;
        {
          QPainter painter(&outside);
          painter.fillRect(*run, QColor::fromRgba(kGround));
        }
        ASSERT_EQ(outside, ground(size, kGround, 0, box));
        ++compared;
      }
  EXPECT_EQ(compared, texts.size() * 9);
}

QImage figureCanvas() {
  QImage image(QSize(240, 60), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(kGround));
  return image;
}

// A figure met for the first time is drawn straight from its glyphs, and
// from its second sight on copied from its picture: in every font the stock
// page draws its figures in, whatever the alignment and the fraction of a
// pixel the text starts at, it must leave the pixels of the whole text
// shaped and drawn on every sight; a text that is no figure, or too wide for
// its box, is drawn as the text cache draws it.
TEST(TextOnGround, AFigureLeavesThePixelsOfTheWholeTextShapedOnEverySight) {
  // The tick list's, the quote panel's and the order book's 12 px, the
  // charts' 10 and 14 px, and bold faces, which are shaped.
  const QList<QPair<int, int>> fonts{{12, QFont::Normal}, {10, QFont::Normal}, {14, QFont::Normal},
                                     {14, QFont::Bold},   {16, QFont::Bold},   {22, QFont::Bold}};
  const QStringList texts{QStringLiteral("13:05:23"), QStringLiteral("10.05"),    QStringLiteral("-0.03"),
                          QStringLiteral("+1.25%"),   QStringLiteral("1,234"),    QStringLiteral("0.00%"),
                          QStringLiteral("2026/12/15"), QStringLiteral("1.23亿"), QStringLiteral("--"),
                          QStringLiteral("123,456,789.00")};
  // Every figure character at a text's end, where its ink may reach past
  // its advance, and at its start.
  QStringList allTexts = texts;
  for (const QChar c : QStringLiteral("0123456789.,+-%:/")) {
    allTexts << QStringLiteral("12") + c << c + QStringLiteral("34");
  }
  for (const auto& [size, weight] : fonts) {
    const QFont font = cellFont(size, weight);
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
      // Boxes at odd places, so a centred text starts at a fraction of a
      // pixel; the narrow one cuts the longest texts with an ellipsis.
      for (const QRect& box : {QRect(21, 5, 151, 35), QRect(45, 12, 90, 34), QRect(8, 3, 40, 30)}) {
        TextLineCache cache(font);
        // The application's faces kern no figures, so a figure that fits
        // skips shaping.
        EXPECT_TRUE(cache.laysOutFromGlyphs(QStringLiteral("13:05:23"), 1000)) << size;
        for (const QString& text : allTexts) {
          SCOPED_TRACE(QStringLiteral("%1 at %2 px, alignment %3, box %4 wide")
                           .arg(text)
                           .arg(size)
                           .arg(int(alignment))
                           .arg(box.width())
                           .toStdString());
          QImage expected = figureCanvas();
          {
            TextLineCache shaped(font);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(QColor::fromRgba(kRise));
            shaped.draw(painter, box, text, alignment | Qt::AlignVCenter);
          }
          const TextLineCache::Ground ground{box.adjusted(-6, 0, 6, 0), kGround, 0};
          for (int sight = 0; sight < 3; ++sight) {
            QImage shown = figureCanvas();
            QPainter painter(&shown);
            painter.setFont(font);
            cache.drawOnGround(painter, box, text, alignment | Qt::AlignVCenter, kRise, ground);
            painter.end();
            ASSERT_EQ(shown, expected) << "sight " << sight;
          }
        }
      }
    }
  }
}

}  // namespace
