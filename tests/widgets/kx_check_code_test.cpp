// The image code: every character of its alphabet must read as itself.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtMath>

#include "widget_test_support.h"
#include "widgets/kx_check_code.h"

namespace {

// Whether the pixel at the middle of each glyph's ink carries ink.
QList<bool> inkAtGlyphCentres(KxCheckCode& code) {
  // Grabbed as the screen shows it (a plain image would measure fonts at
  // another resolution than the layout did), over a white background.
  QPalette palette = code.palette();
  palette.setColor(QPalette::Window, Qt::white);
  code.setPalette(palette);
  const QImage picture = code.grab().toImage();
  QList<bool> inked;
  for (const KxCheckCodeLayout::Glyph& glyph : code.layout().painterData) {
    const QFontMetricsF metrics(glyph.font);
    const QPointF baseline = glyph.position + QPointF(code.layout().offsetX, metrics.ascent());
    // The pixel that holds the exact centre.
    const QPointF middle = metrics.tightBoundingRect(glyph.text).translated(baseline).center();
    const QPoint centre(qFloor(middle.x()), qFloor(middle.y()));
    inked.append(qGray(picture.pixel(centre)) < 200);
  }
  return inked;
}

TEST(KxCheckCodeTest, AZeroIsSlashedAndTheLetterOIsNotAtEveryWeightAndSize) {
  KxCheckCode code(QStringLiteral("0o0o"), 0, 100, 30);
  code.resize(code.sizeHint());
  // Every drawing picks new weights and sizes; a few dozen cover them.
  for (int drawing = 0; drawing < 40; ++drawing) {
    code.setCode(QStringLiteral("0o0o"));
    EXPECT_EQ(inkAtGlyphCentres(code), (QList<bool>{true, false, true, false})) << drawing;
  }
}

}  // namespace
