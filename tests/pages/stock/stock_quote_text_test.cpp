// A head figure keeps its text's picture from the text's second sight on,
// as the text cache promises: the first paint draws the glyphs and keeps
// nothing, the second and later ones copy the picture and draw no glyph.
// The paints are recorded by an engine of the test's own, which counts what
// reaches it.
#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPalette>

#include "common/config/app_theme.h"
#include "pages/stock/widget/stock_quote_text.h"
#include "widgets/td_fonts.h"

namespace {

// Counts the texts and the images drawn; draws nothing.
class CountingEngine : public QPaintEngine {
 public:
  CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++images; }
  void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
  Type type() const override { return QPaintEngine::User; }

  int texts = 0;
  int images = 0;
};

class CountingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable CountingEngine engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return 200;
      case PdmHeight: return 40;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }
};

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
    CountingDevice device;
    figure.render(&device);
    EXPECT_EQ(device.engine.texts > 0, s.drawn);
    EXPECT_EQ(device.engine.images > 0, s.copied);
  }
}

}  // namespace
