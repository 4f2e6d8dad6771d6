// How much of a text from the house each kind of place shows.
//
// A reply may hold a message, a title, a name or a remark of any length (up
// to ::Json::kMaxStringBytes), and Qt measures, lays out and paints a label's
// whole text, however little of it fits: a toast of a megabyte held the UI
// thread for seconds at every repaint, a row with a title that long was
// millions of pixels wide and its tool tip laid out for minutes. So every
// house text is cut here, to what its place can show, before a widget gets
// it; the lengths below are the one list of those bounds. A cut text ends in
// an ellipsis, and is cut between characters (never inside a surrogate pair
// or a grapheme).
//
// The helpers return their argument itself (shared, nothing copied) when it
// is within its bound, so a painter may call them for every cell.
#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

class HouseText {
 public:
  // One line: a name, a list row's title, a cell's remark. More than the
  // widest window shows on a line at the smallest size; the label then
  // elides what does not fit its width.
  static constexpr qsizetype kLineChars = 256;
  // A title of at most two lines (a notice's detail).
  static constexpr qsizetype kTitleChars = 2 * kLineChars;
  // A toast: a few lines of the window's width (its label wraps and is never
  // wider than the window).
  static constexpr qsizetype kToastChars = 1024;
  // A preview of a body on two lines.
  static constexpr qsizetype kPreviewChars = 2 * kLineChars;
  // A tool tip, where a cut text is shown whole: a few wrapped lines.
  static constexpr qsizetype kToolTipChars = 1024;
  static constexpr char16_t kEllipsis = u'\u2026';

  // `text` within `maxChars` characters (UTF-16 units) and the ellipsis: as
  // it is when it fits.
  static QString cut(const QString& text, qsizetype maxChars);

  static QString line(const QString& text) { return cut(text, kLineChars); }
  static QString title(const QString& text) { return cut(text, kTitleChars); }
  static QString preview(const QString& text) { return cut(text, kPreviewChars); }
  static QString toast(const QString& text) { return cut(text, kToastChars); }
  // What a tool tip, or a label whose tool tip shows it whole, keeps.
  static QString toolTip(const QString& text) { return cut(text, kToolTipChars); }
};

}  // namespace platform
