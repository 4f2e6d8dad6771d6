#include "pages/message/widget/message_html.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QUrl>

#include "common/tool/app_tool.h"
#include "common/tool/html_bounds.h"

namespace message_html {

QString withoutScripts(const QString& html) { return html_bounds::bound(html).html; }

QString bodyText(const QString& html) {
  MessageHtmlDocument document;
  document.setHtml(withoutScripts(html));
  QString text = document.toPlainText();
  text.remove(QChar(html_bounds::kBreak));
  qsizetype start = 0;
  while (start < text.size() && (text.at(start).isSpace() || text.at(start) == QChar::ObjectReplacementCharacter))
    ++start;
  return text.mid(start);
}

bool isInlineResource(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("data") || scheme == QLatin1String("qrc");
}

bool isWebLink(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

}  // namespace message_html

namespace {

// The picture a document's resource holds, null when it holds none.
QImage pictureOf(const QVariant& resource) {
  if (resource.userType() == QMetaType::QImage) return resource.value<QImage>();
  if (resource.userType() == QMetaType::QPixmap) return resource.value<QPixmap>().toImage();
  return {};
}

// `bytes` decoded as a picture, when it is one and of a bounded size: a few
// bytes can declare a picture of any size.
QImage boundedPicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  const int side = MessageHtmlDocument::kMaxPictureSide;
  if (!size.isValid() || size.width() > side || size.height() > side) return {};
  return reader.read();
}

// The bytes a data: URL carries ("data:[type][;base64],payload").
QByteArray dataOf(const QUrl& url) {
  const QByteArray text = url.toEncoded(QUrl::RemoveScheme);
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return {};
  const QByteArray payload = QByteArray::fromPercentEncoding(text.sliced(comma + 1));
  if (text.first(comma).toLower().endsWith(";base64")) return QByteArray::fromBase64(payload);
  return payload;
}

}  // namespace

QVariant MessageHtmlDocument::loadResource(int type, const QUrl& name) {
  if (!message_html::isInlineResource(name)) return {};
  // Qt would decode an inline picture of any size: it is decoded here, once.
  if (type != QTextDocument::ImageResource || name.scheme().toLower() != QLatin1String("data"))
    return QTextDocument::loadResource(type, name);
  const QImage picture = boundedPicture(dataOf(name));
  if (picture.isNull()) return {};
  addResource(type, name, picture);
  return picture;
}

QSizeF NoticePictureHandler::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
  const QTextImageFormat picture = format.toImageFormat();
  const QImage image = pictureOf(document->resource(QTextDocument::ImageResource, QUrl(picture.name())));
  if (image.isNull()) return {};
  // The size the notice gives it, the other side kept in proportion.
  QSizeF size = image.size();
  const bool width = picture.hasProperty(QTextFormat::ImageWidth);
  const bool height = picture.hasProperty(QTextFormat::ImageHeight);
  if (width && height) size = QSizeF(picture.width(), picture.height());
  else if (width) size = QSizeF(picture.width(), picture.width() * image.height() / image.width());
  else if (height) size = QSizeF(picture.height() * image.width() / image.height(), picture.height());
  return size;
}

void NoticePictureHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                      const QTextFormat& format) {
  const QImage image =
      pictureOf(document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())));
  if (!image.isNull()) painter->drawImage(rect, image);
}

MessageHtmlBrowser::MessageHtmlBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("messageHtml"));
  // The document asks its own loader first and would then read local files
  // itself: both stay with inline resources.
  setDocument(new MessageHtmlDocument(this));
  document()->documentLayout()->registerHandler(QTextFormat::ImageObject, new NoticePictureHandler(this));
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
    if (message_html::isWebLink(url)) (void)AppTool::launchInWebViewOrVC(url.toString(QUrl::FullyEncoded));
  });
}

void MessageHtmlBrowser::setNoticeHtml(const QString& html) { setHtml(html_bounds::forLayout(html)); }

QVariant MessageHtmlBrowser::loadResource(int type, const QUrl& name) {
  // QTextBrowser would read local files and follow relative names from the
  // working folder; only inline resources are taken.
  if (!message_html::isInlineResource(name)) return {};
  return QTextEdit::loadResource(type, name);
}

QString MessagePreviews::preview(qint64 id, const QString& html) {
  auto it = entries_.find(id);
  if (it != entries_.end() && it->html == html) return it->text;
  ++parses_;
  const QString text = message_html::bodyText(html);
  entries_.insert(id, Entry{html, text});
  return text;
}

void MessagePreviews::keepOnly(const QList<qint64>& ids) {
  const QSet<qint64> kept(ids.begin(), ids.end());
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (kept.contains(it.key())) ++it;
    else it = entries_.erase(it);
  }
}
