// Fonts of the shared controls. Sizes are pixel sizes in the application's
// own family, the same scale as its 14 px base text.
#pragma once

#include <QFont>

namespace TdFonts {

// `weight` as CSS weights: 400 normal, 700 bold.
QFont font(int pixelSize, int weight = QFont::Normal);

}  // namespace TdFonts
