#include "common/tool/html_bounds.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

#include "common/tool/html_attributes.h"
#include "platform/translations.h"

namespace html_bounds {

namespace {

constexpr qsizetype kMaxNameLength = 32;
constexpr qsizetype kMaxEntityLength = 32;
// How many elements may be open at once, those left out for depth included.
constexpr std::size_t kMaxOpen = 1024;
// The room an end tag takes at most: "</", the name, ">".
constexpr qsizetype kCloseRoom = kMaxNameLength + 3;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isNameChar(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':'; }
bool isAttributeChar(QChar c) { return isNameChar(c) || c == u'_' || c == u'.'; }
bool isHtmlSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// The characters a line may break at: HTML's white space (a no-break space
// is none) and the zero-width break.
bool breaksLine(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(kBreak);
}

// Elements that have no content and no closing tag.
bool isVoid(QStringView name) {
  static const QStringView names[] = {u"area", u"base", u"br",   u"col",   u"embed",  u"hr",    u"img",
                                      u"input", u"link", u"meta", u"param", u"source", u"track", u"wbr"};
  for (QStringView v : names)
    if (name == v) return true;
  return false;
}

// Elements that end a line, each a block of its own for the layout. A word
// is not taken to end at their tags: the renderer joins the text around a
// block it does not lay out (a table without cells), so a word runs on
// across every tag and only white space ends it.
bool endsWord(QStringView name) {
  static const QStringView names[] = {u"address", u"blockquote", u"body", u"br",  u"caption", u"center", u"dd",
                                      u"div",     u"dl",         u"dt",   u"h1",  u"h2",      u"h3",     u"h4",
                                      u"h5",      u"h6",         u"hr",   u"html", u"li",     u"ol",     u"p",
                                      u"pre",     u"table",      u"td",   u"th",  u"tr",      u"ul"};
  for (QStringView v : names)
    if (name == v) return true;
  return false;
}

// The parts of a table, which stand nowhere else.
bool isTablePart(QStringView name) {
  return name == u"tr" || name == u"td" || name == u"th" || name == u"tbody" || name == u"thead" ||
         name == u"tfoot" || name == u"caption" || name == u"colgroup" || name == u"col";
}

// The elements that hold rows: a table and its groups of rows.
bool holdsRows(QStringView name) {
  return name == u"table" || name == u"tbody" || name == u"thead" || name == u"tfoot";
}

// Whether `name` stands in its place right inside `parent`, the innermost
// element kept: each part of a table where a table has it, and nothing else
// between a table's cells. Qt's importer reads misplaced parts its own way
// (cells after a closed row become a table of their own, padded anew), so
// they are left out, and the table kept is the one that was counted.
bool placedWell(QStringView name, QStringView parent) {
  if (name == u"tr") return holdsRows(parent);
  if (name == u"td" || name == u"th") return parent == u"tr";
  if (name == u"tbody" || name == u"thead" || name == u"tfoot" || name == u"caption" || name == u"colgroup")
    return parent == u"table";
  if (name == u"col") return parent == u"table" || parent == u"colgroup";
  return !holdsRows(parent) && parent != u"tr" && parent != u"colgroup";
}

// Elements left out with their content: what runs, and what is not shown.
bool isDropped(QStringView name) { return name == u"script" || name == u"title"; }

class Bounder {
 public:
  Bounder(QStringView in, const Limits& limits) : in_(in), limits_(limits) {
    out_.reserve(qMin(in.size(), limits.maxSize) + 64);
  }

  Bounded run() {
    qsizetype i = 0;
    const qsizetype n = in_.size();
    while (i < n && !cut_) {
      if (in_[i] == u'<') i = tag(i);
      else i = text(i);
    }
    // Whatever is still open is closed, innermost first.
    while (!stack_.empty()) pop();
    return {std::move(out_), cut_ || shownLess_};
  }

 private:
  struct Open {
    QString name;
    bool kept;
  };

  // The cells of a kept table's grid as Qt's importer lays them out: as many
  // rows as it has, each as wide as its widest row, a cell that spans rows
  // widening the rows below it.
  struct Grid {
    int rows = 0;
    int columns = 0;
    int rowColumns = 0;
    // The columns that cells spanning down take in the rows to come, the
    // next row first.
    std::vector<int> below;

    int area() const { return rows * columns; }

    // The grid with the row or cell `name` added.
    Grid with(QStringView name, const std::vector<html_attributes::Attribute>& attributes) const {
      Grid grid = *this;
      if (name == u"tr") {
        ++grid.rows;
        grid.rowColumns = 0;
        if (!grid.below.empty()) {
          grid.rowColumns = grid.below.front();
          grid.below.erase(grid.below.begin());
        }
      } else if (name == u"td" || name == u"th") {
        // A cell outside every row opens one.
        grid.rows = std::max(grid.rows, 1);
        const int columns = html_attributes::span(attributes, u"colspan");
        const int rows = html_attributes::span(attributes, u"rowspan");
        grid.rowColumns += columns;
        if (grid.below.size() < std::size_t(rows - 1)) grid.below.resize(rows - 1, 0);
        for (int r = 0; r < rows - 1; ++r) grid.below[r] += columns;
      } else {
        return grid;
      }
      grid.columns = std::max(grid.columns, grid.rowColumns);
      return grid;
    }
  };

  struct Table {
    bool kept;
    Grid grid;
  };

  // Whether `piece` stays within the size limit, room kept for the end tags
  // of every kept element still open and of `opening` more that it opens.
  bool fits(QStringView piece, int opening = 0) const {
    return out_.size() + piece.size() + (keptDepth_ + opening) * kCloseRoom <= limits_.maxSize;
  }
  // Appends `piece` if it fits; one that does not ends the run, cut.
  bool put(QStringView piece, int opening = 0) {
    if (!fits(piece, opening)) {
      cut_ = true;
      return false;
    }
    out_.append(piece);
    return true;
  }

  // Counts `weight` characters shown into the current word, first giving the
  // word a break when they would take it past the limit.
  bool count(int weight) {
    blockEdge_ = false;
    if (word_ > 0 && word_ + weight > limits_.maxWordLength) {
      if (!put(QStringView(&kBreak, 1))) return false;
      word_ = 0;
    }
    word_ += weight;
    return true;
  }

  // The name of the innermost element kept; empty outside every one.
  QStringView keptParent() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
      if (it->kept) return it->name;
    return {};
  }

  // The innermost table kept, if any.
  Table* keptTable() {
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it)
      if (it->kept) return &*it;
    return nullptr;
  }

  // Whether text here stands in a kept table or row, outside every cell.
  bool betweenCells() const {
    const QStringView parent = keptParent();
    return holdsRows(parent) || parent == u"tr";
  }

  // One run of text up to the next "<": copied with a break opportunity in
  // every overlong word.
  qsizetype text(qsizetype i) {
    const qsizetype n = in_.size();
    if (betweenCells()) {
      // The renderer shows no text that stands in a table outside its cells:
      // left out here too, so that no word is counted that it never shows.
      // Past the block limit that is the text of the cells left out, and the
      // reader is told that some was not shown.
      for (; i < n && in_[i] != u'<'; ++i)
        if (blocksFull_ && !isHtmlSpace(in_[i])) shownLess_ = true;
      return i;
    }
    while (i < n && in_[i] != u'<') {
      const QChar c = in_[i];
      qsizetype len = 1;
      if (c == u'&') {
        // An entity is never split. It counts with its whole length, since
        // the renderer shows one it does not know as it is written; one
        // longer than a word may be is taken as plain text.
        qsizetype j = i + 1;
        while (j < n && j - i <= kMaxEntityLength && (in_[j].isLetterOrNumber() || in_[j] == u'#')) ++j;
        if (j < n && in_[j] == u';' && j > i + 1 && j + 1 - i <= limits_.maxWordLength) len = j + 1 - i;
      } else if (c.isHighSurrogate() && i + 1 < n && in_[i + 1].isLowSurrogate()) {
        len = 2;
      }
      if (!breaksLine(c)) {
        if (!count(c == u'&' ? int(len) : 1)) return n;
      } else if (!blockEdge_ || c == QChar(kBreak)) {
        // White space right after a block's tag is dropped by the renderer
        // (a block starts without it), and when the block is not laid out
        // either (a table without cells) the words on both sides join: such
        // space ends no word. A zero-width break always does.
        word_ = 0;
      }
      if (!put(in_.sliced(i, len))) return n;
      i += len;
    }
    return i;
  }

  // The markup at `i` (a "<"): answers where the text goes on.
  qsizetype tag(qsizetype i) {
    const qsizetype n = in_.size();
    if (in_.sliced(i).startsWith(u"<!--")) {
      const qsizetype end = in_.indexOf(u"-->", i + 4);
      return end < 0 ? n : end + 3;
    }
    qsizetype k = i + 1;
    if (k < n && (in_[k] == u'!' || in_[k] == u'?')) {
      const qsizetype end = in_.indexOf(u'>', k);
      return end < 0 ? n : end + 1;
    }
    const bool closing = k < n && in_[k] == u'/';
    if (closing) ++k;
    if (k >= n || !isAsciiLetter(in_[k])) {
      // Not markup: a lone "<" is text (left out between cells, as all text).
      if (betweenCells()) return i + 1;
      if (!count(1)) return n;
      put(u"&lt;");
      return i + 1;
    }
    const qsizetype nameStart = k;
    while (k < n && isNameChar(in_[k])) ++k;
    const QString name = in_.sliced(nameStart, k - nameStart).toString().toLower();
    // A name that runs on into other characters ("<td\u025E>") reads
    // differently to every reader: such a tag is left out.
    const bool plainName = k < n && (isHtmlSpace(in_[k]) || in_[k] == u'/' || in_[k] == u'>');
    // The tag is written anew from what was read of it, so that every reader
    // reads the same element and attributes out of it, whatever the sender
    // meant by its quotes; it keeps only the attributes a notice needs.
    bool selfClosed = false;
    attributes_.clear();
    const qsizetype end = attributes(i, k, selfClosed);
    if (end < 0) {
      // Overlong: left out whole, up to its end.
      const qsizetype after = in_.indexOf(u'>', qMin(n, i + limits_.maxTagLength));
      return after < 0 ? n : after + 1;
    }
    if (end >= n) return n;  // never closed: the rest is one broken tag
    const qsizetype next = end + 1;
    if (name.size() > kMaxNameLength || !plainName) return next;
    if (endsWord(name)) blockEdge_ = true;
    QString markup = closing ? QStringLiteral("</") : QStringLiteral("<");
    markup += name;
    if (!closing) html_attributes::write(name, attributes_, markup);
    markup += u'>';

    if (isDropped(name)) return closing ? next : skipTo(next, QStringLiteral("</") + name);
    if (name == u"style") return closing ? next : style(next, markup);
    if (closing) {
      close(name);
      return next;
    }
    if (isVoid(name)) {
      if (!placedWell(name, keptParent())) return next;
      // A notice shows only the pictures it carries inline: one named by a
      // path or an address is left out, and so no file is read for it.
      if (name == u"img" && !markup.contains(QStringLiteral(" src=\""))) return next;
      // A picture stands in the line like one character of it.
      if (name == u"img" && !count(1)) return n;
      put(markup);
      return next;
    }
    closeImplied(name);
    // Past this many open elements, kept or not, a start tag is left out: the
    // count of what is open stays small whatever the text.
    if (stack_.size() >= kMaxOpen) return next;
    // A cell outside a row opens one, as HTML reads it.
    if ((name == u"td" || name == u"th") && holdsRows(keptParent()) && !open(QStringLiteral("tr"), {}, u"<tr>"))
      return n;
    if (!open(name, attributes_, markup)) return n;
    // "<div/>" opens and closes at once; it goes on as "<div></div>", which
    // no reader takes for an element left open.
    if (selfClosed) pop();
    return next;
  }

  // Opens the element `name`, written as `markup`: kept where it stands in
  // its place and within the limits, else left out with its content joining
  // its parent's. Answers false when the size limit ends the run.
  bool open(const QString& name, const std::vector<html_attributes::Attribute>& attributes, QStringView markup) {
    const bool table = name == u"table";
    // A row or cell in its place stands in the innermost table kept. (One of
    // a table left out for depth stands in a cell, out of place.)
    Table* owner = keptTable();
    // Each block costs the layout a pass of its own: past `maxBlocks` their
    // text runs on in the last one kept.
    const bool block = endsWord(name);
    // A row or cell also costs the cells it adds to its table's grid.
    const Grid grid = owner ? owner->grid.with(name, attributes) : Grid{};
    const int cost = (block ? 1 : 0) + (owner ? grid.area() - owner->grid.area() : 0);
    const bool overBlocks = block && blocks_ + cost > limits_.maxBlocks;
    if (overBlocks) blocksFull_ = true;
    const bool kept = keptDepth_ < limits_.maxDepth && (!table || tableDepth_ < limits_.maxTableDepth) &&
                      placedWell(name, keptParent()) && (!isTablePart(name) || owner) && !overBlocks;
    if (kept) {
      if (!put(markup, 1)) return false;
      blocks_ += cost;
      if (owner) owner->grid = grid;
    }
    push(name, kept);
    return true;
  }

  // Reads the attributes of the tag that starts at `start`, from `from` on,
  // into `attributes_`; a name that is not plain ASCII is left out. A quote
  // opens a value only right after its "=". Answers where the tag's ">"
  // stands (the text's end when it has none), or -1 when the tag runs past
  // `maxTagLength`.
  qsizetype attributes(qsizetype start, qsizetype from, bool& selfClosed) {
    const qsizetype n = in_.size();
    const qsizetype limit = qMin(n, start + limits_.maxTagLength);
    auto within = [&](qsizetype pos) { return pos < limit; };
    qsizetype pos = from;
    while (true) {
      if (!within(pos)) return limit == n ? n : -1;
      const QChar c = in_[pos];
      if (c == u'>') return pos;
      if (isHtmlSpace(c)) {
        ++pos;
        continue;
      }
      if (c == u'/') {
        selfClosed = pos + 1 < n && in_[pos + 1] == u'>';
        ++pos;
        continue;
      }
      selfClosed = false;
      const qsizetype nameStart = pos;
      while (within(pos) && !isHtmlSpace(in_[pos]) && in_[pos] != u'=' && in_[pos] != u'>' && in_[pos] != u'/') ++pos;
      const QStringView attribute = in_.sliced(nameStart, pos - nameStart);
      while (within(pos) && isHtmlSpace(in_[pos])) ++pos;
      std::optional<QStringView> value;
      if (within(pos) && in_[pos] == u'=') {
        ++pos;
        while (within(pos) && isHtmlSpace(in_[pos])) ++pos;
        if (within(pos) && (in_[pos] == u'"' || in_[pos] == u'\'')) {
          const QChar quote = in_[pos++];
          const qsizetype valueStart = pos;
          while (within(pos) && in_[pos] != quote) ++pos;
          if (!within(pos)) return limit == n ? n : -1;
          value = in_.sliced(valueStart, pos - valueStart);
          ++pos;
        } else {
          const qsizetype valueStart = pos;
          while (within(pos) && !isHtmlSpace(in_[pos]) && in_[pos] != u'>') ++pos;
          value = in_.sliced(valueStart, pos - valueStart);
        }
      }
      if (attribute.isEmpty() || !std::all_of(attribute.begin(), attribute.end(), isAttributeChar)) continue;
      attributes_.push_back({attribute.toString().toLower(), value});
    }
  }

  // A style sheet, from after its start tag `markup` at `from`: kept with
  // its end tag and the declarations a notice keeps, and with no "<" in it,
  // so that no reader finds markup there; one never closed is left out with
  // the rest of the text.
  qsizetype style(qsizetype from, const QString& markup) {
    const qsizetype close = in_.indexOf(u"</style", from, Qt::CaseInsensitive);
    if (close < 0) return in_.size();
    const qsizetype end = in_.indexOf(u'>', close);
    if (end < 0) return in_.size();
    QString sheet = markup;
    sheet += html_attributes::styleSheet(in_.sliced(from, close - from)).replace(u'<', QStringLiteral("&lt;"));
    sheet += QStringLiteral("</style>");
    // Left out when there is no room: the text goes on in the defaults.
    if (keptDepth_ < limits_.maxDepth && fits(sheet)) out_.append(sheet);
    return end + 1;
  }

  // Skips to past the end tag that starts with `endTag` (case aside), or to
  // the end when there is none.
  qsizetype skipTo(qsizetype from, QStringView endTag) {
    const qsizetype at = in_.indexOf(endTag, from, Qt::CaseInsensitive);
    if (at < 0) return in_.size();
    const qsizetype end = in_.indexOf(u'>', at);
    return end < 0 ? in_.size() : end + 1;
  }

  void push(const QString& name, bool kept) {
    stack_.push_back({name, kept});
    ++openCount_[name];
    if (name == u"table") tables_.push_back({kept, {}});
    if (kept) {
      ++keptDepth_;
      if (name == u"table") ++tableDepth_;
    }
  }

  // Closes the innermost open element, with its end tag when it was kept.
  void pop() {
    Open top = std::move(stack_.back());
    stack_.pop_back();
    --openCount_[top.name];
    if (top.name == u"table") tables_.pop_back();
    if (!top.kept) return;
    --keptDepth_;
    if (top.name == u"table") --tableDepth_;
    // Its room was kept when it opened.
    out_.append(u"</");
    out_.append(top.name);
    out_.append(u'>');
  }

  // An end tag closes its element and everything opened inside it; one with
  // no open element of its name is left out.
  void close(const QString& name) {
    if (openCount_.value(name) <= 0) return;
    while (!stack_.empty()) {
      const bool match = stack_.back().name == name;
      pop();
      if (match) return;
    }
  }

  // The start tags that close an open sibling, as HTML has it: a paragraph,
  // list item, cell or row does not nest in its own kind.
  void closeImplied(const QString& name) {
    auto topIs = [this](QStringView n) { return !stack_.empty() && stack_.back().name == n; };
    if (name == u"p" || name == u"li" || name == u"dt" || name == u"dd" || name == u"option") {
      if (topIs(name)) pop();
    } else if (name == u"td" || name == u"th") {
      if (topIs(u"td") || topIs(u"th")) pop();
    } else if (name == u"tr") {
      if (topIs(u"td") || topIs(u"th")) pop();
      if (topIs(u"tr")) pop();
    }
  }

  QStringView in_;
  const Limits& limits_;
  QString out_;
  std::vector<Open> stack_;
  // Each open table, innermost last: whether it is kept, and its grid.
  std::vector<Table> tables_;
  // The attributes of the tag being read.
  std::vector<html_attributes::Attribute> attributes_;
  QHash<QString, int> openCount_;
  int keptDepth_ = 0;
  int blocks_ = 0;
  int tableDepth_ = 0;
  int word_ = 0;
  // Whether only white space and inline tags came since a block's tag.
  bool blockEdge_ = false;
  bool cut_ = false;
  // Whether a block was left out for the block limit, and whether text was
  // left out for it.
  bool blocksFull_ = false;
  bool shownLess_ = false;
};

}  // namespace

Bounded bound(QStringView html, const Limits& limits) { return Bounder(html, limits).run(); }

QString forLayout(QStringView html, const Limits& limits) {
  Bounded bounded = bound(html, limits);
  if (!bounded.cut) return std::move(bounded.html);
  return bounded.html + QStringLiteral("<p>") + translate(QStringLiteral("公告内容过长，其余部分未显示")).toHtmlEscaped() +
         QStringLiteral("</p>");
}

}  // namespace html_bounds
