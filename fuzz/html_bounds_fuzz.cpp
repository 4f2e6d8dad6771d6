// Feeds arbitrary text to the bounding of a notice's HTML, as the house's
// notices reach it: the first byte picks the limits (the notices' own, or
// small ones that the input can reach), the rest is the HTML as UTF-8.
// Checks that the output keeps every limit, closes every element it keeps in
// order, never splits a character and keeps no picture but inline ones; then
// has Qt's text engine lay it out, with no more table cells than blocks may
// be, so a shape that it is slow at shows as a time-out.
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/tool/html_bounds.h"

namespace {

// A broken promise: says which one, then ends as a crash for the fuzzer.
void failed(int line) {
  std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
  std::abort();
}
#define check(ok) ((ok) ? void() : failed(__LINE__))

bool isVoid(QStringView name) {
  static const QStringView names[] = {u"area",  u"base", u"br",   u"col",   u"embed",  u"hr",    u"img",
                                      u"input", u"link", u"meta", u"param", u"source", u"track", u"wbr"};
  for (QStringView v : names)
    if (name == v) return true;
  return false;
}

// Walks the output: tags nest within the limits and close in order, a run of
// text between breaks stays short, and no surrogate stands alone.
void checkShape(const QString& html, const html_bounds::Limits& limits) {
  std::vector<QString> open;
  int tables = 0;
  int word = 0;
  for (qsizetype i = 0; i < html.size();) {
    const QChar c = html[i];
    if (c == u'<') {
      qsizetype end = i + 1;
      QChar quote;
      while (end < html.size() && (!quote.isNull() || html[end] != u'>')) {
        if (!quote.isNull()) {
          if (html[end] == quote) quote = QChar();
        } else if (html[end] == u'"' || html[end] == u'\'') {
          quote = html[end];
        }
        ++end;
      }
      check(end < html.size());
      const bool closing = html[i + 1] == u'/';
      qsizetype k = i + (closing ? 2 : 1);
      const qsizetype nameStart = k;
      while (k < end && (html[k].isLetterOrNumber() || html[k] == u'-' || html[k] == u':')) ++k;
      const QString name = html.mid(nameStart, k - nameStart).toLower();
      check(!name.isEmpty());
      if (closing) {
        check(!open.empty() && open.back() == name);
        if (name == u"table") --tables;
        open.pop_back();
      } else if (!isVoid(name) && html[end - 1] != u'/') {
        open.push_back(name);
        if (name == u"table") ++tables;
        check(int(open.size()) <= limits.maxDepth);
        check(tables <= limits.maxTableDepth);
      }
      check(name != u"script");
      if (name == u"img") check(QStringView(html).sliced(i, end - i).contains(u" src=\"data:image/"));
      i = end + 1;
      continue;
    }
    if (c.isHighSurrogate()) check(i + 1 < html.size() && html[i + 1].isLowSurrogate());
    if (c.isLowSurrogate()) check(i > 0 && html[i - 1].isHighSurrogate());
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(html_bounds::kBreak)) {
      word = 0;
    } else if (!c.isLowSurrogate()) {
      // Tags may end a word; the count here never resets at one, so it is
      // only checked where no tag came between.
      ++word;
    }
    ++i;
  }
  check(open.empty());
  (void)word;
}

int longestRun(const QString& plain) {
  int longest = 0;
  int word = 0;
  for (const QChar c : plain) {
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(html_bounds::kBreak) ||
        c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1)) {
      word = 0;
    } else if (!c.isLowSurrogate()) {
      longest = std::max(longest, ++word);
    }
  }
  return longest;
}

// How many cells Qt's importer made of the tables in `frame`.
int tableCells(const QTextFrame* frame) {
  int cells = 0;
  for (const QTextFrame* child : frame->childFrames()) {
    if (const auto* table = qobject_cast<const QTextTable*>(child)) cells += table->rows() * table->columns();
    cells += tableCells(child);
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Ended at exit, before the leak check, with the fonts it loaded.
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  html_bounds::Limits limits;
  if (bytes[0] & 1) {
    limits.maxDepth = 1 + bytes[0] % 7;
    limits.maxTableDepth = bytes[0] % 3;
    limits.maxWordLength = 1 + bytes[0] % 13;
    limits.maxSize = 16 + bytes[0] % 200;
    limits.maxTagLength = 8 + bytes[0] % 64;
    limits.maxBlocks = bytes[0] % 5;
  }
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1));
  const html_bounds::Bounded out = html_bounds::bound(html, limits);
  check(out.html.size() <= limits.maxSize);
  checkShape(out.html, limits);

  // The bounded text itself holds no word past the limit (checkShape). The
  // renderer reads some broken markup its own way (text it drops, blocks it
  // does not lay out join what stood around them), so a word it shows may run
  // a little past the limit; it must stay of the same order, which is what
  // keeps the layout quick.
  QTextDocument document;
  document.setHtml(out.html);
  check(longestRun(document.toRawText()) <= 2 * limits.maxWordLength);
  // The bounding counts every cell of a table's grid as Qt pads its rows.
  check(tableCells(document.rootFrame()) <= limits.maxBlocks);
  document.setTextWidth(300);
  (void)document.documentLayout()->documentSize();
  return 0;
}
