// A notice's HTML as the message centre shows it: scripts gone, nothing
// loaded but inline data, links to the browser only on a click and only
// http(s); and the previews parsed once per notice and content.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include "pages/message/widget/message_html.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "platform/url_launcher.h"
#include "utils/translation/messages.h"

namespace {

using namespace message_html;

TEST(MessageHtml, ScriptsAreRemovedWhateverTheirSpelling) {
  const struct {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<p>a</p><script>alert(1)</script><p>b</p>", "<p>a</p><p>b</p>"},
      {"<SCRIPT type=\"text/javascript\">x()</SCRIPT >ok", "ok"},
      {"<script src=\"http://h/x.js\"></script>ok", "ok"},
      {"a<script>\nline1\nline2\n</script>b<script>c</script>d", "abd"},
      {"keep<script>never closed <p>gone</p>", "keep"},
      {"<p>describes &lt;script&gt; in text</p>", "<p>describes &lt;script&gt; in text</p>"},
      {"<scripts>not a script element</scripts>", "<scripts>not a script element</scripts>"},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutScripts(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}

TEST(MessageHtml, ThePreviewIsTheBodysTextWithoutLeadingSpaceOrScript) {
  const struct {
    const char* html;
    const char* expected;
  } cases[] = {
      {"<p>本周六系统维护</p>", "本周六系统维护"},
      {"\n  <div>\n\n  <p>  正文</p></div>", "正文"},
      {"<html><head><title>标题不算</title><style>p{color:red}</style></head><body><p>只有正文</p></body></html>",
       "只有正文"},
      {"<p>可见</p><script>document.write('SCRIPTTEXT')</script>", "可见"},
      {"<div><br><img src=\"http://127.0.0.1:1/x.png\"></div>", ""},
      {"<p></p><br/><hr>", ""},
      {"纯文本 &amp; 实体", "纯文本 & 实体"},
  };
  for (const auto& c : cases) EXPECT_EQ(bodyText(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}

TEST(MessageHtml, OnlyInlineResourcesAreLoaded) {
  QTemporaryDir dir;
  QFile local(dir.filePath(QStringLiteral("secret.png")));
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(local.fileName(), "PNG"));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");

  MessageHtmlBrowser browser;
  for (const QUrl& refused : {QUrl::fromLocalFile(local.fileName()), QUrl(QStringLiteral("http://127.0.0.1:9/x.png")),
                              QUrl(QStringLiteral("https://example.test/x.css")), QUrl(QStringLiteral("secret.png")),
                              QUrl(QStringLiteral("ftp://example.test/x.png"))}) {
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, refused).isValid()) << refused.toString().toStdString();
    EXPECT_FALSE(browser.document()->resource(QTextDocument::ImageResource, refused).isValid())
        << refused.toString().toStdString();
  }
  // A local file named by the notice is not read, even from the folder the
  // document is told it came from.
  browser.document()->setBaseUrl(QUrl::fromLocalFile(dir.path() + QLatin1Char('/')));
  EXPECT_FALSE(browser.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("secret.png"))).isValid());

  const QUrl inline_(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
  EXPECT_TRUE(browser.document()->resource(QTextDocument::ImageResource, inline_).isValid());
}

// The height of the tallest line laid out: a picture shown makes its line at
// least as tall as itself.
qreal tallestLine(QTextDocument* document) {
  qreal tallest = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; layout && i < layout->lineCount(); ++i) tallest = std::max(tallest, layout->lineAt(i).height());
  }
  return tallest;
}

QString dataUrl(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// A picture that a notice names by a path, a file URL or a relative name is
// neither read nor shown, whether it reaches the renderer through the
// bounding or not; so is an inline one that does not decode (Qt would then
// read a file of its name in the working folder) or is too large. Only an
// inline picture within bounds is shown.
TEST(MessageHtml, OnlyInlinePicturesAreShownAndNoFileIsRead) {
  QTemporaryDir dir;
  QImage tall(30, 90, QImage::Format_ARGB32);
  tall.fill(Qt::red);
  const QString path = dir.filePath(QStringLiteral("secret.png"));
  ASSERT_TRUE(tall.save(path, "PNG"));
  const QString undecodable = QStringLiteral("data:image/png;base64,AAAA");
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data:image")));
  ASSERT_TRUE(tall.save(dir.filePath(undecodable), "PNG"));
  QImage wide(MessageHtmlDocument::kMaxPictureSide + 1, 90, QImage::Format_Mono);
  wide.fill(0);
  // Relative names are read from the working folder.
  const QString workingFolder = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  struct Restore {
    QString folder;
    ~Restore() { QDir::setCurrent(folder); }
  } restore{workingFolder};

  const struct {
    const char* name;
    QString src;
    bool shown;
  } cases[] = {
      {"an absolute path", path, false},
      {"a file URL", QUrl::fromLocalFile(path).toString(), false},
      {"a relative name", QStringLiteral("secret.png"), false},
      {"an inline picture that does not decode", undecodable, false},
      {"an inline picture wider than the bound", dataUrl(wide), false},
      {"an inline picture", dataUrl(tall), true},
  };
  for (const auto& c : cases) {
    for (const bool bounded : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (bounded ? ", bounded" : ", as written"));
      MessageHtmlBrowser browser;
      browser.resize(672, 400);
      const QString html = QStringLiteral("<p>a<img src=\"%1\">b</p>").arg(c.src);
      if (bounded) browser.setNoticeHtml(html);
      else browser.document()->setHtml(html);
      browser.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
      (void)browser.grab();
      (void)browser.document()->documentLayout()->documentSize();
      EXPECT_EQ(tallestLine(browser.document()) >= 90, c.shown) << tallestLine(browser.document());
      if (!c.shown)
        EXPECT_FALSE(browser.document()->resource(QTextDocument::ImageResource, QUrl(c.src)).isValid());
      EXPECT_TRUE(browser.toPlainText().contains(u'a'));
    }
  }
}

TEST(MessageHtml, ALinkOpensTheBrowserOnlyWhenClickedAndOnlyForTheWeb) {
  struct Recorder : platform::UrlLauncher {
    QList<QUrl> opened;
    bool launch(const QUrl& url) override {
      opened.append(url);
      return true;
    }
  };
  auto& recorder = static_cast<Recorder&>(platform::Get::put<platform::UrlLauncher>(std::make_unique<Recorder>()));
  MessageHtmlBrowser browser;
  browser.resize(400, 200);
  browser.setNoticeHtml(QStringLiteral("<p><a href=\"https://www.harbor-crest.test/n/1\">详情</a></p>"));
  browser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
  EXPECT_TRUE(recorder.opened.isEmpty());
  EXPECT_FALSE(browser.openLinks());
  EXPECT_FALSE(browser.openExternalLinks());

  // A real click on the link.
  QTextCursor word = browser.document()->find(QStringLiteral("详情"));
  ASSERT_FALSE(word.isNull());
  word.setPosition(word.selectionStart() + 1);
  QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(word).center());
  ASSERT_EQ(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.harbor-crest.test/n/1"))});
  recorder.opened.clear();

  const QString schemes[] = {QStringLiteral("https://www.harbor-crest.test/n/1"), QStringLiteral("http://a.test/x"),
                             QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                             QStringLiteral("mailto:x@y.test"), QStringLiteral("relative/page.html"),
                             // http(s) in name only: no host to go to, so the browser would guess one.
                             QStringLiteral("http:relative/page"), QStringLiteral("https:/page"),
                             QStringLiteral("http:///page"), QStringLiteral("HTTP:relative")};
  for (const QString& link : schemes) emit browser.anchorClicked(QUrl(link));
  EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl(schemes[0]), QUrl(schemes[1])}));
  // The view did not navigate anywhere.
  EXPECT_TRUE(browser.source().isEmpty());
  EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("详情")));
  platform::Get::reset();
}

// Notices shaped to hold the UI thread (each took from over a minute to
// several minutes to lay out whole): the browser lays out what is left of
// them, and one cut to size ends with a line that says so.
TEST(MessageHtml, HostileNoticesAreLaidOutWithinBounds) {
  auto nestedTables = [](int levels) {
    QString html;
    for (int i = 0; i < levels; ++i) html += QStringLiteral("<table border=1><tr><td>L%1 ").arg(i);
    html += QStringLiteral("x");
    for (int i = 0; i < levels; ++i) html += QStringLiteral("</td></tr></table>");
    return html;
  };
  const struct {
    const char* name;
    QString html;
    bool cut;
  } cases[] = {
      {"20 nested tables", nestedTables(20), false},
      {"22 nested tables", nestedTables(22), false},
      {"a word of 1M characters", QString(1'000'000, u'w'), true},
      {"a 5 MB notice", QStringLiteral("<p>系统维护通知 notice text</p>").repeated(200'000), true},
      // Its rows past the block limit are left out, and the line says so.
      {"a cell spanning 20480 columns over 50 rows",
       QStringLiteral("<table>") + QStringLiteral("<tr><td colspan=20480>x</td></tr>").repeated(50) +
           QStringLiteral("</table>"),
       true},
  };
  const QString cutLine = QStringLiteral("公告内容过长，其余部分未显示");
  auto& tr = platform::Translations::instance();
  const auto oldMaps = tr.maps();
  const QString oldLocale = tr.localeName();
  tr.setMaps(Messages::keys());
  tr.setLocale(QStringLiteral("zh_CN"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageHtmlBrowser browser;
    browser.resize(672, 500);
    browser.setNoticeHtml(c.html);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    // The whole document laid out, as scrolling to its end needs.
    QTextDocument* document = browser.document();
    const QSizeF size = document->documentLayout()->documentSize();
    EXPECT_GT(size.height(), 0);
    EXPECT_LE(size.width(), browser.viewport()->width() + 1);
    const QString text = document->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("x")) || text.contains(QStringLiteral("w")) ||
                text.contains(QStringLiteral("系统")));
    EXPECT_EQ(document->lastBlock().text() == cutLine, c.cut) << document->lastBlock().text().toStdString();
    // No line is wider than the view: long words wrap.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
      const QTextLayout* layout = block.layout();
      for (int i = 0; layout && i < layout->lineCount(); ++i)
        ASSERT_LE(layout->lineAt(i).naturalTextWidth(), browser.viewport()->width());
    }
  }
  tr.setMaps(oldMaps);
  tr.setLocale(oldLocale);
}

TEST(MessagePreviewCache, ANoticeIsParsedOncePerContent) {
  MessagePreviews previews;
  EXPECT_EQ(previews.preview(1, QStringLiteral("<p>一</p>")), QStringLiteral("一"));
  EXPECT_EQ(previews.preview(2, QStringLiteral("<p>二</p>")), QStringLiteral("二"));
  EXPECT_EQ(previews.parses(), 2);
  for (int reload = 0; reload < 5; ++reload) {
    EXPECT_EQ(previews.preview(1, QStringLiteral("<p>一</p>")), QStringLiteral("一"));
    EXPECT_EQ(previews.preview(2, QStringLiteral("<p>二</p>")), QStringLiteral("二"));
  }
  EXPECT_EQ(previews.parses(), 2);
  // A notice whose content changed is parsed again.
  EXPECT_EQ(previews.preview(1, QStringLiteral("<p>新</p>")), QStringLiteral("新"));
  EXPECT_EQ(previews.parses(), 3);
  // Notices no longer listed are forgotten.
  previews.keepOnly({2});
  EXPECT_EQ(previews.size(), 1);
  EXPECT_EQ(previews.preview(2, QStringLiteral("<p>二</p>")), QStringLiteral("二"));
  EXPECT_EQ(previews.parses(), 3);
}

}  // namespace
