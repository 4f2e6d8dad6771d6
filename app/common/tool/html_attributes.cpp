/*
 * Cuts the attributes, inline styles and style sheets of a notice's markup down to a fixed set,
 * bounding sizes as it goes. `write` looks each attribute up in kAllowed and passes its value to
 * attributeValue, which returns the text to write or nothing. A style value goes on to
 * `declarations`, which looks properties up in kProperties and asks propertyValue in the same way;
 * `styleSheet` sends the body of each rule it keeps through that path too. No state is kept
 * between calls, and a name without a row in the tables is dropped, so supporting a new one starts
 * with a row there.
 */
#include "common/tool/html_attributes.h"

#include <QList>
#include <algorithm>
#include <cmath>

namespace html_attributes {

namespace {

// The forms a kept value may take.
enum class Kind {
  Link,
  Picture,
  Span,
  Length,
  Spacing,
  Colour,
  FontFace,
  FontSize,
  Align,
  Direction,
  ListType,
  ClassNames,
  Style,
};

// One row of the table. Names are compared exactly, so element and attribute must arrive in lower
// case to match.
struct Allowed {
  QStringView element;  // empty: any element
  QStringView attribute;
  Kind kind;
};

// The attributes a notice keeps, by element.
constexpr Allowed kAllowed[] = {
    {u"", u"style", Kind::Style},
    {u"", u"class", Kind::ClassNames},
    {u"", u"dir", Kind::Direction},
    {u"", u"align", Kind::Align},
    {u"a", u"href", Kind::Link},
    {u"img", u"src", Kind::Picture},
    {u"img", u"width", Kind::Length},
    {u"img", u"height", Kind::Length},
    {u"font", u"color", Kind::Colour},
    {u"font", u"face", Kind::FontFace},
    {u"font", u"size", Kind::FontSize},
    {u"body", u"bgcolor", Kind::Colour},
    {u"table", u"border", Kind::Spacing},
    {u"table", u"cellspacing", Kind::Spacing},
    {u"table", u"cellpadding", Kind::Spacing},
    {u"table", u"width", Kind::Length},
    {u"table", u"height", Kind::Length},
    {u"table", u"bgcolor", Kind::Colour},
    {u"tr", u"bgcolor", Kind::Colour},
    {u"tr", u"valign", Kind::Align},
    {u"td", u"colspan", Kind::Span},
    {u"td", u"rowspan", Kind::Span},
    {u"td", u"width", Kind::Length},
    {u"td", u"height", Kind::Length},
    {u"td", u"bgcolor", Kind::Colour},
    {u"td", u"valign", Kind::Align},
    {u"th", u"colspan", Kind::Span},
    {u"th", u"rowspan", Kind::Span},
    {u"th", u"width", Kind::Length},
    {u"th", u"height", Kind::Length},
    {u"th", u"bgcolor", Kind::Colour},
    {u"th", u"valign", Kind::Align},
    {u"hr", u"width", Kind::Length},
    {u"ol", u"type", Kind::ListType},
    {u"ul", u"type", Kind::ListType},
};

// The forms a kept style property may take.
enum class Property { Colour, Weight, FontStyle, FontFace, FontSize, Words, Align, Length, Spacing, LineHeight };

struct AllowedProperty {
  QStringView name;
  Property kind;
};

// Shorthands such as background or border have no row here and are dropped whole; margin and
// padding are split into their parts in propertyValue.
constexpr AllowedProperty kProperties[] = {
    {u"color", Property::Colour},          {u"background-color", Property::Colour},
    {u"font-weight", Property::Weight},    {u"font-style", Property::FontStyle},
    {u"font-family", Property::FontFace},  {u"font-size", Property::FontSize},
    {u"text-decoration", Property::Words}, {u"text-align", Property::Align},
    {u"vertical-align", Property::Align},  {u"width", Property::Length},
    {u"height", Property::Length},         {u"margin", Property::Spacing},
    {u"margin-top", Property::Spacing},    {u"margin-right", Property::Spacing},
    {u"margin-bottom", Property::Spacing}, {u"margin-left", Property::Spacing},
    {u"padding", Property::Spacing},       {u"padding-top", Property::Spacing},
    {u"padding-right", Property::Spacing}, {u"padding-bottom", Property::Spacing},
    {u"padding-left", Property::Spacing},  {u"text-indent", Property::Spacing},
    {u"line-height", Property::LineHeight},
};

// A style sheet keeps at most this many rules, each of a short selector: a
// notice's own styles are a handful, and every rule is matched against
// every element.
constexpr int kMaxRules = 64;
constexpr qsizetype kMaxSelectorLength = 128;
constexpr qsizetype kMaxWordsLength = 64;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

template <class Pred>
bool all(QStringView text, Pred pred) {
  // True for an empty text, so a caller that needs content has to test for that itself.
  return std::all_of(text.begin(), text.end(), pred);
}

bool oneOf(QStringView value, std::initializer_list<QStringView> words) {
  for (QStringView w : words)
    if (value.compare(w, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A number as CSS and HTML write a size: digits, a fraction, a unit; no
// sign, so nothing negative passes.
struct Number {
  double value = 0;
  QString unit;  // lower case: "", "px", "pt", "em", "%"
};

// Reads digits, an optional fraction and a unit that follows directly: "1.5em" gives 1.5 and "em".
// Nothing comes back for ".5", which has no whole digit, or for "12 px", whose unit would begin
// with a space.
std::optional<Number> number(QStringView text) {
  text = text.trimmed();
  qsizetype i = 0;
  while (i < text.size() && isDigit(text[i])) ++i;
  const qsizetype whole = i;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  // At most nine whole digits keep the value below 10^9, well within the cast to qint64 in
  // `integer`.
  if (whole == 0 || whole > 9) return std::nullopt;
  bool ok = false;
  const double value = text.first(i).toDouble(&ok);
  if (!ok) return std::nullopt;
  const QString unit = text.sliced(i).toString().toLower();
  if (!unit.isEmpty() && unit != u"px" && unit != u"pt" && unit != u"em" && unit != u"%") return std::nullopt;
  return Number{value, unit};
}

QString integer(double value) { return QString::number(qint64(std::floor(value))); }

// What one pixel-like unit is worth in pixels, for the bounds.
double pixels(const Number& n) {
  // 12pt counts as 16 and 2em as 32, taking an em as 16 pixels whatever the font. A percentage
  // comes back unconverted, so callers must deal with "%" before they compare.
  if (n.unit == u"pt") return n.value * 4 / 3;
  if (n.unit == u"em") return n.value * 16;
  return n.value;
}

bool isColour(QStringView v) {
  v = v.trimmed();
  if (v.startsWith(u'#'))
    return (v.size() == 4 || v.size() == 5 || v.size() == 7 || v.size() == 9) &&
           all(v.sliced(1), [](QChar c) { return isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'); });
  // Checks the characters, not the number or range of the components. With no ";", quote or slash
  // among them, the value cannot run out of its declaration.
  if (v.startsWith(u"rgb", Qt::CaseInsensitive))
    return v.size() <= 40 && v.endsWith(u')') && all(v, [](QChar c) {
             return isAsciiLetter(c) || isDigit(c) || c == u'(' || c == u')' || c == u',' || c == u'.' ||
                    c == u'%' || c == u' ';
           });
  return !v.isEmpty() && v.size() <= 24 && all(v, isAsciiLetter);
}

// Letters of any script pass, so localized font names survive; double quotes, ";" and brackets do
// not, which keeps the value inside its attribute or declaration.
bool isFontFace(QStringView v) {
  return !v.trimmed().isEmpty() && v.size() <= kMaxWordsLength &&
         all(v, [](QChar c) { return c.isLetterOrNumber() || c == u' ' || c == u',' || c == u'-' || c == u'_' || c == u'\''; });
}

bool isAlign(QStringView v) {
  return oneOf(v.trimmed(), {u"left", u"right", u"center", u"justify", u"top", u"middle", u"bottom", u"baseline"});
}

// A width or height: pixels up to kMaxLength, or a percentage up to 100.
std::optional<QString> length(const Number& n, bool css) {
  if (n.unit == u"%") return integer(std::min(n.value, 100.0)) + u'%';
  // An HTML attribute takes a bare number or px, and the result is a bare number. CSS needs the
  // unit, so there pt and em come back converted to px.
  if (!css && !n.unit.isEmpty() && n.unit != u"px") return std::nullopt;
  const double px = std::min(pixels(n), double(kMaxLength));
  return integer(px) + (css ? QStringLiteral("px") : QString());
}

// The value `kind` keeps of `value`, bounded; none when it keeps nothing.
std::optional<QString> attributeValue(Kind kind, QStringView value) {
  switch (kind) {
    case Kind::Link:
      return value.toString();
    case Kind::Picture:
      if (!isInlinePicture(value)) return std::nullopt;
      return value.toString();
    case Kind::Span: {
      const auto n = number(value);
      if (!n || !n->unit.isEmpty() || n->value < 1) return std::nullopt;
      return integer(std::min(n->value, double(kMaxSpan)));
    }
    case Kind::Length: {
      const auto n = number(value);
      if (!n) return std::nullopt;
      return length(*n, false);
    }
    case Kind::Spacing: {
      const auto n = number(value);
      if (!n || (!n->unit.isEmpty() && n->unit != u"px")) return std::nullopt;
      return integer(std::min(n->value, double(kMaxSpacing)));
    }
    case Kind::Colour:
      if (!isColour(value)) return std::nullopt;
      return value.trimmed().toString();
    case Kind::FontFace:
      if (!isFontFace(value)) return std::nullopt;
      return value.toString();
    case Kind::FontSize: {
      // 1 to 7, or a step from the default 3.
      QStringView v = value.trimmed();
      const bool relative = v.startsWith(u'+') || v.startsWith(u'-');
      const QStringView digits = relative ? v.sliced(1) : v;
      // Nine digits at most, so toInt and the sum with 3 stay within int. "+2" then gives 5, and
      // "-5" gives -2, which the clamp lifts to 1.
      if (digits.isEmpty() || digits.size() > 9 || !all(digits, isDigit)) return std::nullopt;
      int size = digits.toInt();
      if (relative) size = v.startsWith(u'-') ? 3 - size : 3 + size;
      return QString::number(std::clamp(size, 1, 7));
    }
    case Kind::Align:
      if (!isAlign(value)) return std::nullopt;
      return value.trimmed().toString().toLower();
    case Kind::Direction:
      if (!oneOf(value.trimmed(), {u"ltr", u"rtl"})) return std::nullopt;
      return value.trimmed().toString().toLower();
    case Kind::ListType:
      if (value.isEmpty() || value.size() > 8 || !all(value, [](QChar c) { return isAsciiLetter(c) || isDigit(c); }))
        return std::nullopt;
      return value.toString();
    case Kind::ClassNames:
      if (value.trimmed().isEmpty() || value.size() > kMaxWordsLength ||
          !all(value, [](QChar c) { return isAsciiLetter(c) || isDigit(c) || c == u'_' || c == u'-' || c == u' '; }))
        return std::nullopt;
      return value.toString();
    case Kind::Style: {
      QString kept = declarations(value).trimmed();
      if (kept.isEmpty()) return std::nullopt;
      return kept;
    }
  }
  return std::nullopt;
}

// The value a style property keeps, bounded: `value` itself when it is
// within bounds as written.
std::optional<QString> propertyValue(Property kind, QStringView value) {
  // `declarations` compares the result with the trimmed value, so the value is trimmed here too;
  // otherwise an unchanged one would look rewritten.
  value = value.trimmed();
  switch (kind) {
    case Property::Colour:
      if (!isColour(value)) return std::nullopt;
      return value.toString();
    case Property::Weight:
      if (oneOf(value, {u"normal", u"bold", u"bolder", u"lighter"}) ||
          (value.size() == 3 && value[0] >= u'1' && value[0] <= u'9' && value.endsWith(u"00")))
        return value.toString();
      return std::nullopt;
    case Property::FontStyle:
      if (!oneOf(value, {u"normal", u"italic", u"oblique"})) return std::nullopt;
      return value.toString();
    case Property::FontFace:
      if (!isFontFace(value)) return std::nullopt;
      return value.toString();
    case Property::FontSize: {
      if (oneOf(value, {u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large"}))
        return value.toString();
      // Only sizes of their own: one relative to the parent's grows with
      // every level it is nested in.
      const auto n = number(value);
      if (!n || (n->unit != u"px" && n->unit != u"pt")) return std::nullopt;
      // Compared in pixels, so 12pt is judged as 16; a size over the cap is written in px whatever
      // unit it had.
      if (pixels(*n) <= kMaxFontPixels) return value.toString();
      return QString::number(kMaxFontPixels) + QStringLiteral("px");
    }
    case Property::Words:
      if (value.isEmpty() || value.size() > kMaxWordsLength ||
          !all(value, [](QChar c) { return isAsciiLetter(c) || c == u'-' || c == u' '; }))
        return std::nullopt;
      return value.toString();
    case Property::Align:
      if (!isAlign(value)) return std::nullopt;
      return value.toString();
    case Property::Length: {
      const auto n = number(value);
      if (!n) return std::nullopt;
      // Within bounds the text stays as written, fraction and unit included; beyond them `length`
      // rewrites it, so "150%" becomes "100%".
      if ((n->unit == u"%" && n->value <= 100) || (n->unit != u"%" && pixels(*n) <= kMaxLength))
        return value.toString();
      return length(*n, true);
    }
    case Property::Spacing: {
      // One to four sizes, as margin and padding take them.
      const QList<QStringView> parts = value.split(u' ', Qt::SkipEmptyParts);
      if (parts.isEmpty() || parts.size() > 4) return std::nullopt;
      QString out;
      bool clamped = false;
      for (QStringView part : parts) {
        const auto n = number(part);
        // One part that is not a plain size, such as "auto" or a percentage, drops the whole
        // property: leaving out just that part would shift the sides the others apply to.
        if (!n || n->unit == u"%") return std::nullopt;
        if (!out.isEmpty()) out += u' ';
        if (pixels(*n) <= kMaxSpacing) {
          out += part;
        } else {
          out += QString::number(kMaxSpacing) + QStringLiteral("px");
          clamped = true;
        }
      }
      return clamped ? out : value.toString();
    }
    case Property::LineHeight: {
      const auto n = number(value);
      if (!n) return std::nullopt;
      if (n->unit == u"%") return n->value <= 300 ? value.toString() : QStringLiteral("300%");
      if (n->unit.isEmpty()) return n->value <= 3 ? value.toString() : QStringLiteral("3");
      return pixels(*n) <= 3 * kMaxFontPixels ? value.toString() : QString::number(3 * kMaxFontPixels) + QStringLiteral("px");
    }
  }
  return std::nullopt;
}

// Brackets, quotes, parentheses and slashes are not in the set, so "[type=x]", ":nth-child(2)" and
// a selector with a comment in it are refused. The length is measured after trimming.
bool isSelector(QStringView selector) {
  const QStringView s = selector.trimmed();
  return !s.isEmpty() && s.size() <= kMaxSelectorLength && all(s, [](QChar c) {
    return isAsciiLetter(c) || isDigit(c) || isSpace(c) || c == u'.' || c == u'#' || c == u',' || c == u'_' ||
           c == u'-' || c == u'*' || c == u'>' || c == u'+' || c == u'~' || c == u':';
  });
}

}  // namespace

// Appends the kept attributes to `markup` in the order given, each with a space before it, so the
// output can follow a tag name directly. Repeats are recognised by their table row, which is why
// `written` holds pointers into kAllowed.
void write(QStringView element, const std::vector<Attribute>& attributes, QString& markup) {
  // An attribute written twice counts once, as every reader takes the first.
  std::vector<const Allowed*> written;
  for (const Attribute& attribute : attributes) {
    const auto rule = std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& a) {
      return (a.element.isEmpty() || a.element == element) && a.attribute == attribute.name;
    });
    if (rule == std::end(kAllowed) || !attribute.value ||
        std::find(written.begin(), written.end(), rule) != written.end())
      continue;
    const std::optional<QString> value = attributeValue(rule->kind, *attribute.value);
    if (!value) continue;
    // Noted only once a value was kept: in width="abc" width="20" the first gives nothing and the
    // second is written.
    written.push_back(rule);
    markup += u' ';
    markup += attribute.name;
    markup += QStringLiteral("=\"");
    for (const QChar v : *value) {
      if (v == u'"') markup += QStringLiteral("&quot;");
      else if (v == u'<') markup += QStringLiteral("&lt;");
      else if (v == u'>') markup += QStringLiteral("&gt;");
      else markup += v;
    }
    markup += u'"';
  }
}

// Reads through the same attributeValue call as `write`, so the number equals the one in the
// markup, cap included; with no readable span the result is 1.
int span(const std::vector<Attribute>& attributes, QStringView name) {
  // The one `write` keeps: the first that reads as a span, so that an
  // unreadable one before it cannot hide the span the renderer lays out.
  for (const Attribute& attribute : attributes) {
    if (attribute.name != name || !attribute.value) continue;
    if (const std::optional<QString> value = attributeValue(Kind::Span, *attribute.value)) return value->toInt();
  }
  return 1;
}

bool isInlinePicture(QStringView src) { return src.trimmed().startsWith(u"data:image/", Qt::CaseInsensitive); }

// Filters a ";"-separated list piece by piece. In "width:150%; position:fixed" the first piece is
// bounded to "width: 100%;" and the second has no row in kProperties, so it goes; the style did
// not end in ";", so the last one is removed and "width: 100%" is returned.
QString declarations(QStringView style) {
  QString out;
  for (QStringView piece : style.split(u';')) {
    // The first colon ends the name. No property kind accepts a second one in the value, so an
    // address with a scheme does not get through.
    const qsizetype colon = piece.indexOf(u':');
    if (colon < 0) {
      // White space between declarations stays as written.
      if (all(piece, isSpace)) out += piece;
      continue;
    }
    const QString name = piece.first(colon).trimmed().toString().toLower();
    const auto allowed = std::find_if(std::begin(kProperties), std::end(kProperties),
                                      [&](const AllowedProperty& p) { return p.name == name; });
    if (allowed == std::end(kProperties)) continue;
    const QStringView value = piece.sliced(colon + 1);
    const std::optional<QString> kept = propertyValue(allowed->kind, value);
    if (!kept) continue;
    // An unchanged value keeps its piece exactly as written, upper case and spaces included; a
    // bounded one keeps the name part and takes the new value.
    if (*kept == value.trimmed()) {
      out += piece;
    } else {
      out += piece.first(colon + 1);
      out += u' ';
      out += *kept;
    }
    out += u';';
  }
  // The last declaration's ";" only where the style had one.
  if (out.endsWith(u';') && !style.trimmed().endsWith(u';')) out.chop(1);
  return out;
}

// Walks the sheet once from left to right: white space between rules is copied, comments and
// at-rules are skipped, and a kept rule is written with its body filtered. Comments are recognised
// only between rules. An unclosed comment or rule ends the walk, and what was kept before it is
// returned.
QString styleSheet(QStringView sheet) {
  QString out;
  int rules = 0;
  qsizetype i = 0;
  const qsizetype n = sheet.size();
  while (i < n) {
    if (isSpace(sheet[i])) {
      out += sheet[i++];
      continue;
    }
    if (sheet.sliced(i).startsWith(u"/*")) {
      const qsizetype end = sheet.indexOf(u"*/", i + 2);
      if (end < 0) break;
      i = end + 2;
      continue;
    }
    if (sheet[i] == u'@') {
      // An at-rule, up to its ";" or with its block.
      qsizetype k = i;
      while (k < n && sheet[k] != u';' && sheet[k] != u'{') ++k;
      // Braces are counted so that nested rules go too: in "@media print{p{color:red}}" the depth
      // runs 1, 2, 1, 0 and the scan stops at the last brace.
      if (k < n && sheet[k] == u'{') {
        int depth = 0;
        for (; k < n; ++k) {
          if (sheet[k] == u'{') ++depth;
          else if (sheet[k] == u'}' && --depth == 0) break;
        }
      }
      // With an unclosed block or a missing ";", k equals n, so i becomes n + 1 and the loop ends.
      i = k + 1;
      continue;
    }
    const qsizetype open = sheet.indexOf(u'{', i);
    if (open < 0) break;
    const qsizetype close = sheet.indexOf(u'}', open);
    if (close < 0) break;
    const QStringView selector = sheet.sliced(i, open - i);
    const QStringView body = sheet.sliced(open + 1, close - open - 1);
    // Only kept rules count toward the cap; later ones are still walked over but not written. A
    // "{" in the body means nesting, which `declarations` does not read, so the rule is dropped.
    if (rules < kMaxRules && isSelector(selector) && !body.contains(u'{')) {
      out += selector;
      out += u'{';
      out += declarations(body);
      out += u'}';
      ++rules;
    }
    i = close + 1;
  }
  return out;
}

}  // namespace html_attributes
