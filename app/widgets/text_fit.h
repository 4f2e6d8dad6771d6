// Fitting a text into the box its column or label gives it: the font steps
// down a pixel at a time, to 10 px at least, until the text fits. An English
// text is often twice as wide as the Chinese one that the box was sized for.
//
// How the text is laid out decides what "fits" means (Wrap). Each way
// measures the text exactly as it is then drawn: a one-line text by the
// pen's advance, a block of lines by the rectangle Qt lays it out in, which
// rounds differently and depends on where the box stands and how the text is
// aligned in it.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace TextFit {

inline constexpr int kSmallestPx = 10;

enum class Wrap {
  // On one line: the advance of its widest line ("\n" breaks it) is held to
  // the box's width; the height is not asked.
  None,
  // On its own lines ("\n" breaks them) as laid out in the box: held to the
  // box's width and height.
  Lines,
  // Wrapped at word boundaries onto as many lines as the box's height
  // holds; a word wider than the box does not fit.
  Words,
};

// The Qt::TextFlag values that draw a text as `wrap` lays it out.
int flags(Wrap wrap);

// Whether `text` in `font` fits `box`, laid out as `wrap` says and drawn
// there with `alignment`.
bool fits(const QFont& font, const QString& text, const QRect& box, Wrap wrap, Qt::Alignment alignment = {});

// The largest pixel size from `base`'s own (kSmallestPx where it has none)
// down to kSmallestPx at which `text` fits `box`; kSmallestPx when none does
// (or `base`'s own size, when that is smaller).
int pixelSize(const QFont& base, const QString& text, const QRect& box, Wrap wrap, Qt::Alignment alignment = {});
// `base` at that size.
QFont fitted(const QFont& base, const QString& text, const QRect& box, Wrap wrap, Qt::Alignment alignment = {});
// The same for a box at the top left, with no alignment.
QFont fitted(const QFont& base, const QString& text, QSize box, Wrap wrap);

// `base` at `px` pixels.
QFont atPixelSize(const QFont& base, int px);

// A title drawn in `box` with `alignment`: on its own lines at the largest
// size from `base`'s own down to kSmallestPx that fits; else wrapped between
// words at the largest such size that fits; else at kSmallestPx, wrapped
// between words with each word wider than the box elided ("Direc…"), or on
// one elided line when those lines are too many. A title is never broken
// inside a word: half a word on each line reads as two words.
struct Fit {
  int pixelSize;
  Wrap wrap;
  // What to draw: the title, or its elided form.
  QString text;
};
Fit fitWrapping(const QFont& base, const QString& text, const QRect& box, Qt::Alignment alignment);

}  // namespace TextFit
