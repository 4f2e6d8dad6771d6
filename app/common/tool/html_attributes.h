// The attributes a notice keeps, each with its value brought within bounds.
//
// Qt's text engine takes an attribute's number as it is written: one cell
// spanning 20,480 columns over ten rows makes a table of 200,000 cells, and
// half a minute of layout, from 300 bytes; a width, a padding or a font size
// of the same order costs the layout or the painting as much. So a notice
// keeps only the attributes it needs to look as meant (links, inline
// pictures, colours, alignment, a table's frame and spans, the simple
// properties of a style), per element, and every number in them within a
// bound that a notice 672 wide never needs to pass. Whatever is not allowed
// is left out: an unknown attribute, a value of another form, a style
// property that could fetch, run or grow anything.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace html_attributes {

// How many columns or rows one cell may span.
inline constexpr int kMaxSpan = 16;
// A width or height, in pixels (a percentage stays within 100).
inline constexpr int kMaxLength = 1000;
// A border, spacing, padding, margin or indent, in pixels.
inline constexpr int kMaxSpacing = 40;
// A font's size, in pixels.
inline constexpr int kMaxFontPixels = 72;

// One attribute as read from a tag: its name in lower case, and its value
// when it has one.
struct Attribute {
  QString name;
  std::optional<QStringView> value;
};

// Appends the attributes of `element` (its name in lower case) that a notice
// keeps to `markup`, each as ` name="value"`, the value bounded and escaped.
void write(QStringView element, const std::vector<Attribute>& attributes, QString& markup);

// The span an attribute kept by `write` gives a cell ("colspan" or
// "rowspan"): 1 when there is none.
int span(const std::vector<Attribute>& attributes, QStringView name);

// Whether `src` names a picture inline (a "data:image/" URL): the only
// pictures a notice shows.
bool isInlinePicture(QStringView src);

// The declarations of a style attribute that a notice keeps, each bounded,
// in their order; the others are left out.
QString declarations(QStringView style);

// A style sheet's rules with only the declarations a notice keeps, and at
// most a few dozen rules of plain selectors; at-rules (imports, fonts,
// media) are left out.
QString styleSheet(QStringView sheet);

}  // namespace html_attributes
