// A figure met for the first time is drawn straight from its glyphs, and
// from its second sight on copied from its picture: in every font the stock
// page draws its figures in, whatever the alignment and the fraction of a
// pixel the text starts at, it must leave the pixels of the whole text
// shaped and drawn on every sight; a text that is no figure, or too wide for
// its box, is drawn as the text cache draws it.
#include "widgets/quote_text_cache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "common/config/app_theme.h"
#include "widgets/td_fonts.h"

namespace {

constexpr QRgb kGround = 0xFF1E1F22;
constexpr QRgb kPen = 0xFFFB5B51;

// The application's fonts, with the family substitutions the application
// sets up.
QFont appFont(int pixelSize, int weight) {
  static const bool themed = [] {
    QWidget root;
    AppTheme::apply(&root);
    return true;
  }();
  (void)themed;
  return TdFonts::font(pixelSize, weight);
}

QImage canvas() {
  QImage image(QSize(240, 60), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgba(kGround));
  return image;
}

TEST(QuoteTextCache, AFigureLeavesThePixelsOfTheWholeTextShapedOnEverySight) {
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
    const QFont font = appFont(size, weight);
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter}) {
      // Boxes at odd places, so a centred text starts at a fraction of a
      // pixel; the narrow one cuts the longest texts with an ellipsis.
      for (const QRect& box : {QRect(21, 5, 151, 35), QRect(45, 12, 90, 34), QRect(8, 3, 40, 30)}) {
        QuoteTextCache cache(font);
        // The application's faces kern no figures, so a figure that fits
        // skips shaping.
        EXPECT_TRUE(cache.lines().laysOutFromGlyphs(QStringLiteral("13:05:23"), 1000)) << size;
        for (const QString& text : allTexts) {
          SCOPED_TRACE(QStringLiteral("%1 at %2 px, alignment %3, box %4 wide")
                           .arg(text)
                           .arg(size)
                           .arg(int(alignment))
                           .arg(box.width())
                           .toStdString());
          QImage expected = canvas();
          {
            TextLineCache shaped(font);
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(QColor::fromRgba(kPen));
            shaped.draw(painter, box, text, alignment | Qt::AlignVCenter);
          }
          const TextLineCache::Ground ground{box.adjusted(-6, 0, 6, 0), kGround, 0};
          for (int sight = 0; sight < 3; ++sight) {
            QImage shown = canvas();
            QPainter painter(&shown);
            painter.setFont(font);
            cache.drawOnGround(painter, box, text, alignment | Qt::AlignVCenter, kPen, ground);
            painter.end();
            ASSERT_EQ(shown, expected) << "sight " << sight;
          }
        }
      }
    }
  }
}

}  // namespace
