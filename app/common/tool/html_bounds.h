// Bounds HTML that the house sends before Qt's text engine lays it out.
//
// QTextDocument's layout is far from linear in a few shapes of input: each
// level of nested tables roughly doubles the time (twenty levels, a few
// hundred bytes, hold the UI thread for over a minute), and one unbroken
// word of a million characters takes minutes. A notice is outside input, so
// before anything is laid out it is brought within limits in one pass, in
// time linear in its length:
// - elements nest at most `maxDepth` deep, tables at most `maxTableDepth`
//   deep; a deeper element's tags are left out and its content joins its
//   parent's, so no text is lost to depth;
// - at most `maxBlocks` block elements (paragraphs, cells, list items...)
//   are kept, the text of later ones running on in the last one kept; a
//   table's rows and cells count with every cell of its grid, as Qt lays
//   out as many in each row as its widest row has;
// - each part of a table is kept only where a table has it (a cell outside
//   a row opens one), and no other element between cells, so that Qt's
//   importer makes of a table the grid that was counted;
// - each element keeps only the attributes a notice needs, every size and
//   span in them bounded (html_attributes), and a picture only when it is
//   inline data;
// - a run of text without a break gets a break opportunity (U+200B, zero
//   width) every `maxWordLength` characters;
// - the markup, end tags included, stays within `maxSize` characters: it
//   ends at a tag or character boundary, with the open elements closed;
// - scripts, titles and comments are left out, and a style sheet never
//   closed; a tag longer than `maxTagLength` is left out whole.
// The output is well-formed enough for Qt's HTML importer: every element it
// opened and kept is closed in order.
#pragma once

#include <QString>
#include <QStringView>

namespace html_bounds {

struct Limits {
  int maxDepth = 24;
  int maxTableDepth = 3;
  int maxWordLength = 200;
  int maxBlocks = 256;
  qsizetype maxSize = 16 * 1024;
  int maxTagLength = 2048;
};

struct Bounded {
  QString html;
  // Whether text was left out: at the end (the size limit), or in cells
  // past the block limit.
  bool cut = false;
};

// The zero-width break opportunity put into long words.
inline constexpr char16_t kBreak = u'\u200B';

Bounded bound(QStringView html, const Limits& limits = {});

// `html` bounded and, when it was cut, followed by a paragraph that says so
// in the UI's language ("公告内容过长，其余部分未显示").
QString forLayout(QStringView html, const Limits& limits = {});

}  // namespace html_bounds
