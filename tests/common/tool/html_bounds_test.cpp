// HTML the house sends, bounded before it is laid out: hostile shapes come
// out within every limit (checked by walking the output and by Qt's own
// reading of it), and ordinary notices come out as they went in.
#include "common/tool/html_bounds.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

#include "common/tool/html_attributes.h"
#include "platform/translations.h"
#include "utils/translation/messages.h"

namespace {

using html_bounds::bound;
using html_bounds::Limits;

QString repeated(const QString& piece, int times) { return piece.repeated(times); }

// Tables nested `levels` deep, each cell holding its level's word "Ln".
QString nestedTables(int levels) {
  QString html;
  for (int i = 0; i < levels; ++i) html += QStringLiteral("<table border=1><tr><td>L%1 ").arg(i);
  html += QStringLiteral("x");
  for (int i = 0; i < levels; ++i) html += QStringLiteral("</td></tr></table>");
  return html;
}

bool isVoidElement(const QString& name) {
  static const QStringList names = {"area", "base", "br",    "col",    "embed", "hr",  "img",
                                    "input", "link", "meta", "param", "source", "track", "wbr"};
  return names.contains(name);
}

// What a walk over the output finds: how deep elements and tables nest, the
// longest run of text without a break, and whether every element it opened
// was closed in order.
struct Shape {
  int depth = 0;
  int tableDepth = 0;
  int longestWord = 0;
  bool balanced = true;
  bool loneSurrogate = false;
};

Shape shapeOf(const QString& html) {
  Shape shape;
  std::vector<QString> open;
  int tables = 0;
  int word = 0;
  for (qsizetype i = 0; i < html.size();) {
    const QChar c = html[i];
    if (c == u'<') {
      const qsizetype end = html.indexOf(u'>', i);
      if (end < 0) {
        shape.balanced = false;
        break;
      }
      const QString tag = html.mid(i + 1, end - i - 1);
      const bool closing = tag.startsWith(u'/');
      QString name = tag.mid(closing ? 1 : 0);
      name = name.left(name.indexOf(QRegularExpression(QStringLiteral("[\\s/]")))).toLower();
      if (name == u"table" || name == u"td" || name == u"p" || name == u"div" || name == u"li" || name == u"br")
        word = 0;
      if (closing) {
        if (open.empty() || open.back() != name) shape.balanced = false;
        else {
          if (name == u"table") --tables;
          open.pop_back();
        }
      } else if (!isVoidElement(name) && !tag.endsWith(u'/')) {
        open.push_back(name);
        if (name == u"table") ++tables;
        shape.depth = std::max(shape.depth, int(open.size()));
        shape.tableDepth = std::max(shape.tableDepth, tables);
      }
      i = end + 1;
      continue;
    }
    if (c.isHighSurrogate()) {
      if (i + 1 >= html.size() || !html[i + 1].isLowSurrogate()) shape.loneSurrogate = true;
    } else if (c.isLowSurrogate() && (i == 0 || !html[i - 1].isHighSurrogate())) {
      shape.loneSurrogate = true;
    }
    if (c == u' ' || c == u'\n' || c == QChar(html_bounds::kBreak)) word = 0;
    else if (!c.isLowSurrogate()) shape.longestWord = std::max(shape.longestWord, ++word);
    ++i;
  }
  if (!open.empty()) shape.balanced = false;
  return shape;
}

// How deep Qt's importer nests the tables of `html`.
int qtTableDepth(const QTextFrame* frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame->childFrames())
    deepest = std::max(deepest, qtTableDepth(child) + (qobject_cast<const QTextTable*>(child) ? 1 : 0));
  return deepest;
}

struct Hostile {
  const char* name;
  QString html;
  bool cut;
  // Words the output must keep (text is not lost to depth).
  QStringList kept;
};

std::vector<Hostile> hostileCases() {
  QString overlongTag = QStringLiteral("<p title=\"") + QString(1'000'000, u'x') + QStringLiteral("\">after</p>");
  QString emoji;
  for (int i = 0; i < 300'000; ++i) emoji += QString::fromUcs4(U"\U0001F600");
  return {
      {"TwentyNestedTables", nestedTables(20), false, {"L0", "L1", "L2", "L10", "L19", "x"}},
      {"TwentyTwoNestedTables", nestedTables(22), false, {"L0", "L21", "x"}},
      {"AWordOfAMillionCharacters", QString(1'000'000, u'a'), true, {}},
      {"AWordAcrossInlineTags", repeated(QStringLiteral("<b>aaaa</b><i>bbbb</i>"), 50'000), true, {}},
      {"AWordOfNoBreakSpaces", repeated(QStringLiteral("&nbsp;\u00A0"), 100'000), true, {}},
      {"AFiveMegabyteDocument", repeated(QStringLiteral("<p>系统 维护 通知 notice</p>\n"), 200'000), true, {"系统"}},
      {"AHundredThousandUnclosedDivs", repeated(QStringLiteral("<div>"), 100'000) + QStringLiteral("end"), false,
       {"end"}},
      {"AThousandNestedLists", repeated(QStringLiteral("<ul><li>item "), 1000), false, {"item"}},
      {"ManyUnmatchedEndTags", repeated(QStringLiteral("</td></table></x>"), 100'000) + QStringLiteral("ok"), false,
       {"ok"}},
      {"AnUnclosedScript", QStringLiteral("before<script>") + QString(1'000'000, u'<'), false, {"before"}},
      {"AnUnclosedComment", QStringLiteral("before<!--") + QString(1'000'000, u'-'), false, {"before"}},
      {"AnOverlongTag", overlongTag, false, {"after"}},
      {"AWordOfEmoji", emoji, true, {}},
  };
}

TEST(HtmlBounds, HostileShapesComeOutWithinEveryLimit) {
  const Limits limits;
  for (const Hostile& c : hostileCases()) {
    SCOPED_TRACE(c.name);
    const html_bounds::Bounded out = bound(c.html, limits);
    const Shape shape = shapeOf(out.html);
    EXPECT_EQ(out.cut, c.cut);
    EXPECT_TRUE(shape.balanced);
    EXPECT_FALSE(shape.loneSurrogate);
    EXPECT_LE(shape.depth, limits.maxDepth);
    EXPECT_LE(shape.tableDepth, limits.maxTableDepth);
    EXPECT_LE(shape.longestWord, limits.maxWordLength);
    EXPECT_LE(out.html.size(), limits.maxSize);
    for (const QString& word : c.kept) EXPECT_TRUE(out.html.contains(word)) << word.toStdString();
    EXPECT_FALSE(out.html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(out.html.contains(QStringLiteral("<!--")));

    // Qt's own reading of the output agrees on the tables and the words.
    QTextDocument document;
    document.setHtml(out.html);
    EXPECT_LE(qtTableDepth(document.rootFrame()), limits.maxTableDepth);
    const QString shown = document.toPlainText();
    for (const QString& word : c.kept) EXPECT_TRUE(shown.contains(word)) << "shown: " << word.toStdString();
    int word = 0;
    int longest = 0;
    // The raw text keeps the no-break spaces that the plain text turns into
    // spaces.
    for (const QChar ch : document.toRawText()) {
      if (ch.isSpace() && ch != QChar::Nbsp) word = 0;
      else if (ch == QChar(html_bounds::kBreak) || ch == QChar(0xFDD0) || ch == QChar(0xFDD1)) word = 0;  // frames
      else if (!ch.isLowSurrogate()) longest = std::max(longest, ++word);
    }
    EXPECT_LE(longest, limits.maxWordLength);
  }
}

TEST(HtmlBounds, OtherLimitsAreKeptToo) {
  const Limits tight{
      .maxDepth = 3, .maxTableDepth = 1, .maxWordLength = 5, .maxBlocks = 256, .maxSize = 100, .maxTagLength = 20};
  const html_bounds::Bounded out = bound(nestedTables(4) + QString(500, u'y'), tight);
  const Shape shape = shapeOf(out.html);
  EXPECT_TRUE(out.cut);
  EXPECT_TRUE(shape.balanced);
  EXPECT_LE(shape.depth, 3);
  EXPECT_LE(shape.tableDepth, 1);
  EXPECT_LE(shape.longestWord, 5);
  EXPECT_LE(out.html.size(), 100);
}

TEST(HtmlBounds, PastTheBlockLimitTextRunsOnInTheLastBlockKept) {
  EXPECT_EQ(bound(QStringLiteral("<p>a</p><p>b</p><div>c</div><p>d<b>e</b></p>"), Limits{.maxBlocks = 2}).html,
            QStringLiteral("<p>a</p><p>b</p>cd<b>e</b>"));
  EXPECT_FALSE(bound(QStringLiteral("<p>a</p><p>b</p><div>c</div>"), Limits{.maxBlocks = 2}).cut);
  // A cell's text has no block to run on in: the bounded text says that some
  // was left out, and the notice ends with the line that says so.
  const html_bounds::Bounded table =
      bound(QStringLiteral("<table>\n<tr><td>a</td></tr>\n<tr><td>b</td></tr>\n</table>"), Limits{.maxBlocks = 5});
  EXPECT_EQ(table.html, QStringLiteral("<table><tr><td>a</td></tr></table>"));
  EXPECT_TRUE(table.cut);
  EXPECT_FALSE(bound(QStringLiteral("<table>\n<tr><td>a</td></tr>\n</table>"), Limits{.maxBlocks = 5}).cut);
  const QString many = QStringLiteral("<p>line</p>").repeated(1000);
  QTextDocument document;
  document.setHtml(bound(many).html);
  EXPECT_LE(document.blockCount(), Limits{}.maxBlocks + 1);
  EXPECT_EQ(document.toPlainText().count(QStringLiteral("line")), 1000);
}

TEST(HtmlBounds, OrdinaryNoticesComeOutAsTheyWentIn) {
  const char* same[] = {
      "<p>本周六 <b>系统</b> 维护，请提前安排交易。</p>",
      "<html><head><style>p { color: red; }</style></head><body><p>正文</p></body></html>",
      "<table border=\"1\"><tr><td>港股</td><td>09:30</td></tr><tr><td>美股</td><td>21:30</td></tr></table>",
      "<ul><li>一</li><li>二</li></ul><p>详情见 <a href=\"https://www.harbor-crest.test/n/1\">公告</a></p>",
      "<p>a &amp; b &lt; c</p><br><img src=\"data:image/png;base64,AAAA\"><hr>",
      "<div><div><table><tr><td><table><tr><td><table><tr><td>三层表格</td></tr></table></td></tr></table></td></tr>"
      "</table></div></div>",
  };
  for (const char* html : same) {
    const html_bounds::Bounded out = bound(QString::fromUtf8(html));
    EXPECT_EQ(out.html, QString::fromUtf8(html));
    EXPECT_FALSE(out.cut);
  }
}

TEST(HtmlBounds, LooseMarkupIsClosedAsHtmlReadsIt) {
  const struct {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<p>a<p>b", "<p>a</p><p>b</p>"},
      {"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
      {"<table><tr><td>a<td>b<tr><td>c</table>", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"},
      {"<div><b>bold</div>after", "<div><b>bold</b></div>after"},
      {"stray</p> end tag", "stray end tag"},
      {"1 < 2 and <3", "1 &lt; 2 and &lt;3"},
      {"a<!-- note -->b<!DOCTYPE html>c", "abc"},
      {"a<script src=x></script >b<SCRIPT>c()</SCRIPT>d<title>t</title>", "abd"},
      // A picture named by a path or an address is left out.
      {"<br/><div/>x<img src=a.png/>", "<br><div></div>x"},
      // Every tag is written anew: quotes only around values, values escaped,
      // names in lower case, attributes whose names are no names left out.
      {"<P Class=x ti\"tle=\"a\">b\">q</P>", "<p class=\"x\">b\">q</p>"},
      {"<a href='x\"y<z'>l</a>", "<a href=\"x&quot;y&lt;z\">l</a>"},
      {"<td\u025E>x", "x"},
      {"<style>p{}<b></style>s", "<style>p{}</style>s"},
      {"<style>p{} never closed", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(bound(QString::fromUtf8(c.html)).html, QString::fromUtf8(c.expected)) << c.html;
}

TEST(HtmlBounds, ALongWordGetsZeroWidthBreaksAndKeepsItsEntitiesWhole) {
  const Limits limits{.maxWordLength = 4};
  EXPECT_EQ(bound(QStringLiteral("abcdefghij klm"), limits).html, QStringLiteral("abcd\u200Befgh\u200Bij klm"));
  // An entity counts with its length, as an unknown one shows.
  EXPECT_EQ(bound(QStringLiteral("abc&amp;defg"), Limits{.maxWordLength = 8}).html,
            QStringLiteral("abc&amp;\u200Bdefg"));
  EXPECT_EQ(bound(QStringLiteral("abcdef&amp;g"), Limits{.maxWordLength = 8}).html,
            QStringLiteral("abcdef\u200B&amp;g"));
  // No tag ends a word: the renderer joins the text around a block it does
  // not lay out (a table without cells), so only white space does.
  EXPECT_EQ(bound(QStringLiteral("ab<b>cdef</b>"), limits).html, QStringLiteral("ab<b>cd\u200Bef</b>"));
  EXPECT_EQ(bound(QStringLiteral("abcd<p>efgh</p>"), limits).html, QStringLiteral("abcd<p>\u200Befgh</p>"));
}

// What the renderer reads of the bounded text has no word past the limit,
// however it joins the text around the tags it does not lay out.
TEST(HtmlBounds, TheRenderersTextHasNoWordPastTheLimit) {
  const Limits limits{.maxDepth = 2, .maxTableDepth = 1, .maxWordLength = 10};
  for (const QString& html : {QStringLiteral("abc<table>defghij</table>klmno"),
                              QStringLiteral("\uFFFD\uFFFD\uFFFDd><table>x/r><able>x/r>xtr></able></table>"),
                              QStringLiteral("abcde<table><tr><td>fghij</td></tr></table>klmno"),
                              // The space after a table without cells is dropped with the table.
                              QStringLiteral("aaaaaaaa<table></table> bbbbbbbb<table></table> cccccccc<table>"
                                             "</table> dddddddd"),
                              QStringLiteral("aaaaaaaa<table> </table>\n<b> bbbbbbbb</b><table></table>\t"
                                             "cccccccc")}) {
    QTextDocument document;
    document.setHtml(bound(html, limits).html);
    int word = 0;
    int longest = 0;
    for (const QChar c : document.toRawText()) {
      if (c.isSpace() || c == QChar(0x200B) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
          c == QChar(0xFDD0) || c == QChar(0xFDD1))
        word = 0;
      else
        longest = std::max(longest, ++word);
    }
    EXPECT_LE(longest, limits.maxWordLength) << html.toStdString();
  }
  // Text in a table outside its cells is not shown by the renderer, so it is
  // left out rather than counted into a word.
  EXPECT_EQ(bound(QStringLiteral("<table>ab<tr>cd<td>ef</td> < </tr></table>"), Limits{}).html,
            QStringLiteral("<table><tr><td>ef</td></tr></table>"));
}

// Each element keeps the attributes a notice needs, every size and span in
// them bounded; the rest are left out.
TEST(HtmlBounds, AttributesAreKeptByElementWithTheirSizesBounded) {
  const struct {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<table><tr><td colspan=20480 rowspan=99>x</table>",
       "<table><tr><td colspan=\"16\" rowspan=\"16\">x</td></tr></table>"},
      {"<table><tr><td colspan=0 rowspan=2x>x</table>", "<table><tr><td>x</td></tr></table>"},
      {"<table><tr><td colspan=x colspan=3 colspan=5>x</table>", "<table><tr><td colspan=\"3\">x</td></tr></table>"},
      {"<table width=100000 height=5000 border=900 cellspacing=500 cellpadding=700 bgcolor=red onclick=x><tr><td "
       "width=150% height=20px nowrap background=/etc/a.png>x</table>",
       "<table width=\"1000\" height=\"1000\" border=\"40\" cellspacing=\"40\" cellpadding=\"40\" "
       "bgcolor=\"red\"><tr><td width=\"100%\" height=\"20\">x</td></tr></table>"},
      {"<font size=+100 color=#ff0000 face=\"宋体\">a</font><font size=-9>b</font><font size=99999999>c</font>",
       "<font size=\"7\" color=\"#ff0000\" face=\"宋体\">a</font><font size=\"1\">b</font><font size=\"7\">c</font>"},
      {"<p style=\"font-size:100000px; color:red; width: 99999px; margin: 1px 90000px; "
       "background-image:url(/etc/x.png); position:absolute\">a</p>",
       "<p style=\"font-size: 72px; color:red; width: 1000px; margin: 1px 40px\">a</p>"},
      {"<span style=\"font-size: 50em; line-height: 9000%\">a</span><span style=\"white-space:nowrap\">b</span>",
       "<span style=\"line-height: 300%\">a</span><span>b</span>"},
      {"<img src=\"data:image/png;base64,AAAA\" width=100000 height=3000 onerror=x>",
       "<img src=\"data:image/png;base64,AAAA\" width=\"1000\" height=\"1000\">"},
      {"<img src=\"file:///tmp/a.png\"><img src=\"http://127.0.0.1:9/a.png\"><img>x", "x"},
      {"<a href=\"https://x.test/\" target=_blank onclick=\"x()\" name=n>l</a>", "<a href=\"https://x.test/\">l</a>"},
      {"<p align=CENTER dir=rtl id=p1 class=\"note big\">a</p>", "<p align=\"center\" dir=\"rtl\" class=\"note big\">a</p>"},
      {"<style>@import url(x.css); @media all { p{color:red} } p{font-size:200pt;color:red} td[x]{color:red}</style>",
       "<style>  p{font-size: 72px;color:red} </style>"},
  };
  for (const auto& c : cases) EXPECT_EQ(bound(QString::fromUtf8(c.html)).html, QString::fromUtf8(c.expected)) << c.html;
}

// How many cells Qt's importer makes of the tables in `frame`.
int qtTableCells(const QTextFrame* frame) {
  int cells = 0;
  for (const QTextFrame* child : frame->childFrames()) {
    if (const auto* table = qobject_cast<const QTextTable*>(child)) cells += table->rows() * table->columns();
    cells += qtTableCells(child);
  }
  return cells;
}

// Notices of a few hundred bytes that held the UI thread for half a minute
// to minutes (one cell spanning 20,480 columns, every row padded to it) lay
// out in a few of Qt's table cells, quickly, at the detail view's width.
TEST(HtmlBounds, WideCellsAndHugeSizesLayOutQuickly) {
  auto rows = [](const QString& row, int times) { return QStringLiteral("<table>") + row.repeated(times) + "</table>"; };
  const struct {
    const char* name;
    QString html;
  } cases[] = {
      {"a cell spanning 20480 columns, 10 rows", rows(QStringLiteral("<tr><td colspan=20480>x</td></tr>"), 10)},
      {"a cell spanning 20480 columns, 50 rows", rows(QStringLiteral("<tr><td colspan=20480>x</td></tr>"), 50)},
      {"cells spanning 20480 rows", rows(QStringLiteral("<tr><td rowspan=20480>x</td><td>y</td></tr>"), 50)},
      // The span kept is the first readable one, and the grid is counted by it.
      {"a span written twice, the first unreadable",
       rows(QStringLiteral("<tr><td colspan=x colspan=16 rowspan=- rowspan=16>x</td></tr>"), 50)},
      {"a wide row over many narrow ones",
       rows(QStringLiteral("<tr>") + QStringLiteral("<td>w</td>").repeated(120) + QStringLiteral("</tr>") +
                QStringLiteral("<tr><td>n</td></tr>").repeated(120),
            1)},
      {"huge sizes",
       QStringLiteral("<table width=100000 cellpadding=100000 border=100000><tr><td width=100000 height=100000>"
                      "<p style=\"font-size:100000px; margin:100000px; padding:100000px; text-indent:100000px\">"
                      "<font size=100000>x</font></p></td></tr></table>")},
  };
  const Limits limits;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString out = bound(c.html, limits).html;
    QTextDocument document;
    QElapsedTimer clock;
    clock.start();
    document.setHtml(out);
    document.setTextWidth(672);
    const QSizeF size = document.documentLayout()->documentSize();
    EXPECT_LT(clock.elapsed(), 5000);  // unbounded: 29 s and more; room for a loaded machine
    EXPECT_LE(qtTableCells(document.rootFrame()), limits.maxBlocks);
    EXPECT_LE(size.width(), 2 * html_attributes::kMaxLength);
    EXPECT_LE(size.height(), 100'000);
  }
}

// Each part of a table stands where a table has it, so Qt's importer makes
// of it the grid that was counted: a cell outside a row opens one (Qt made
// the cells after a closed row a second table, padded anew), a row or cell
// inside some other element between cells joins the row or table around it,
// and nothing else stands between cells.
TEST(HtmlBounds, TablePartsStandWhereTheGridCountsThem) {
  const struct {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<table><td>a<td>b</table>", "<table><tr><td>a</td><td>b</td></tr></table>"},
      {"<table><tr><td>a</td></tr><td>b</td><td>c</td></table>",
       "<table><tr><td>a</td></tr><tr><td>b</td><td>c</td></tr></table>"},
      {"<table><tbody><td>a</tbody></table>", "<table><tbody><tr><td>a</td></tr></tbody></table>"},
      {"<table><tr><b><td>a</td></b><i>t</i><br><img src=\"data:image/png;base64,AA\"></tr></table>",
       "<table><tr><td>a</td></tr></table>"},
      {"<table><tr><td>a</td></tr><tr><x><y><tr><td>b</td></tr><tr></tr><td>c</td></y></x></tr></table>",
       "<table><tr><td>a</td></tr><tr><td>b</td><td>c</td></tr></table>"},
      {"<table><tr><td>a<b><td>b</b></td></tr></table>", "<table><tr><td>a<b>b</b></td></tr></table>"},
      {"<table><tr><table><tr><td>a</td></tr></table></tr></table>", "<table><tr><td>a</td></tr></table>"},
      {"<tr><td>a</td></tr><caption>c</caption>", "ac"},
      {"<table><caption>c</caption><colgroup><col></colgroup><thead><tr><th>h</th></tr></thead></table>",
       "<table><caption>c</caption><colgroup><col></colgroup><thead><tr><th>h</th></tr></thead></table>"},
  };
  for (const auto& c : cases) EXPECT_EQ(bound(QString::fromUtf8(c.html)).html, QString::fromUtf8(c.expected)) << c.html;

  // A fuzz finding: cells after closed rows, which Qt laid out as a table of
  // their own beside the one counted, 257 cells for a limit of 256.
  const QString finding = QStringLiteral(
      "<table><td><tr><tr><td colspan=20><td colspan=20><tr><tr><tr><tr><<tr><td colspan=24><td colspan=48><td>");
  const Limits limits;
  QTextDocument document;
  document.setHtml(bound(finding, limits).html);
  EXPECT_LE(qtTableCells(document.rootFrame()), limits.maxBlocks);
  EXPECT_EQ(qtTableDepth(document.rootFrame()), 1);
}

TEST(HtmlBounds, ACutNoticeEndsWithALineThatSaysSoInTheUisLanguage) {
  auto& tr = platform::Translations::instance();
  const QString oldLocale = tr.localeName();
  const auto oldMaps = tr.maps();
  tr.setMaps(Messages::keys());
  const Limits small{.maxSize = 200};
  const QString longNotice = QStringLiteral("<div><p>") + repeated(QStringLiteral("word "), 100) + QStringLiteral("</p></div>");

  tr.setLocale(QStringLiteral("zh_CN"));
  const QString zh = html_bounds::forLayout(longNotice, small);
  EXPECT_TRUE(zh.endsWith(QStringLiteral("</p></div><p>公告内容过长，其余部分未显示</p>"))) << zh.toStdString();
  tr.setLocale(QStringLiteral("en_US"));
  const QString en = html_bounds::forLayout(longNotice, small);
  EXPECT_TRUE(en.endsWith(QStringLiteral("</p></div><p>This notice is too long; the rest of it is not shown</p>")))
      << en.toStdString();
  // A notice within the limits has no such line.
  EXPECT_EQ(html_bounds::forLayout(QStringLiteral("<p>short</p>"), small), QStringLiteral("<p>short</p>"));
  tr.setMaps(oldMaps);
  tr.setLocale(oldLocale);
}

}  // namespace
