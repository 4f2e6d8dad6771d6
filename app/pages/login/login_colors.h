// The sign-in screens' own colours. The steps sit on a white panel beside the
// dark picture, so they use fixed light-scheme colours rather than the dark
// palette; each is named once here.
#pragma once

#include <QColor>

namespace LoginColors {

inline constexpr QRgb kPanel = 0xFFFFFFFF;
inline constexpr QRgb kTitle = 0xFF222222;
inline constexpr QRgb kText = 0xFF222222;
inline constexpr QRgb kHint = 0xFFBBBBBB;
inline constexpr QRgb kTip = 0xFF999999;
// Field underline: resting, focused, in error; the icons at its end.
inline constexpr QRgb kUnderline = 0xFFBBBBBB;
inline constexpr QRgb kUnderlineFocused = 0xFFF2BE49;
inline constexpr QRgb kUnderlineError = 0xFFEB4B42;
inline constexpr QRgb kFieldIcon = 0xFFBBBBBB;
// Login buttons of the three steps: face, hovered, disabled.
inline constexpr QRgb kButton = 0xFFF2BE49;
inline constexpr QRgb kButtonHover = 0xFFE8B135;
inline constexpr QRgb kButtonDisabled = 0xFFF8E4B9;
// The mailed-code link, and the open-account button's label.
inline constexpr QRgb kLink = 0xFFEA941B;
inline constexpr QRgb kCodeButton = 0xFF2992E4;
inline constexpr QRgb kOutlineGrey = 0xFFC0C0C0;
inline constexpr QRgb kOutlineAccent = 0xFFF2BE49;
// The image-code box and its characters.
inline constexpr QRgb kCaptchaBox = 0xFFEBDFCD;
inline constexpr QRgb kCaptchaText = 0xFF5B360A;
inline QColor color(QRgb argb) { return QColor::fromRgba(argb); }

}  // namespace LoginColors
