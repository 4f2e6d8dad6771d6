// A head figure keeps its text's picture from the text's second sight on,
// as the text cache promises: the first paint draws the glyphs and keeps
// nothing, the second and later ones copy the picture and draw no glyph.
// The paints are recorded by a device that keeps the texts and counts the
// images that reach it.
#include <gtest/gtest.h>

#include <QPalette>

#include "common/config/app_theme.h"
#include "kline_chart/chart_test_support.h"
#include "pages/stock/widget/stock_quote_text.h"
#include "widgets/td_fonts.h"

namespace {

TEST(StockQuoteTextTest, KeepsATextsPictureFromItsSecondSightOn) {
  QWidget root;
  AppTheme::apply(&root);
  StockQuoteText figure(TdFonts::font(22, QFont::Bold), &root);
  QPalette palette = figure.palette();
  palette.setColor(QPalette::Window, QColor(0x1E, 0x1F, 0x22));
  figure.setPalette(palette);
  figure.setColor(QColor(0xFB, 0x5B, 0x51));
  figure.setText(QStringLiteral("123.45"));
  figure.resize(figure.sizeHint());
  struct Sight {
    int sight;
    bool drawn;  // the glyphs reach the painter
    bool copied;  // the kept picture does
  };
  const Sight sights[] = {{1, true, false}, {2, false, true}, {3, false, true}};
  for (const Sight& s : sights) {
    SCOPED_TRACE(s.sight);
    chart_test::TextRecorder device(200, 40);
    figure.render(&device);
    EXPECT_EQ(!device.texts.isEmpty(), s.drawn);
    EXPECT_EQ(device.images > 0, s.copied);
  }
}

}  // namespace
