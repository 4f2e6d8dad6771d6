// A notice's HTML, as the message centre shows it. The house writes notices
// in HTML, but what reaches the client is outside input: it is shown without
// its scripts and without loading anything from anywhere (no remote image or
// style sheet reveals to a third party that, when and where a notice was
// read; no local file is read on its behalf). A link opens in the system
// browser only when clicked, and only an http(s) one.
#pragma once

#include <QHash>
#include <QString>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace message_html {

// `html` without its <script> elements (an unclosed one runs to the end),
// and within the bounds of what is laid out (html_bounds): the markup the
// renderer and the preview parse.
QString withoutScripts(const QString& html);

// The text of the notice's body, leading white space removed: the list's
// preview. Parsed without loading any resource.
QString bodyText(const QString& html);

// Whether the renderer may use a resource at `url`: inline data and the
// application's own resources only.
bool isInlineResource(const QUrl& url);

// Whether a clicked link may go to the system browser.
bool isWebLink(const QUrl& url);

}  // namespace message_html

// A QTextDocument that loads only inline resources (data: and qrc:); an
// inline picture only when it decodes within kMaxPictureSide on each side.
class MessageHtmlDocument : public QTextDocument {
  Q_OBJECT
 public:
  static constexpr int kMaxPictureSide = 4096;

  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

// Lays out and draws a notice's pictures from what the document's resource
// loader gives, and nothing else. Qt's own picture handler (QTextImageHandler in
// qtextimagehandler.cpp, as of Qt 6.4) reads a picture's file by its name
// when the loader refuses it (QImage::load on the name, after looking for a
// "@2x" file beside it on a dense screen): with this one, a picture the
// loader refuses takes no room, draws nothing and opens no file.
class NoticePictureHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)
 public:
  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                  const QTextFormat& format) override;
};

// The detail dialog's renderer: read-only, default styles, nothing fetched,
// no navigation; a click on an http(s) link with a host opens the system
// browser (a failure is told by a toast). What it lays out is bounded
// first, and a notice cut to size ends with a line that says so.
class MessageHtmlBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit MessageHtmlBrowser(QWidget* parent = nullptr);

  void setNoticeHtml(const QString& html);
  // What a load of `name` answers; tests ask it directly.
  QVariant loadResource(int type, const QUrl& name) override;
};

// The list's previews by notice, kept while a notice's content stays the
// same: a reload of the list parses only notices new or changed since.
class MessagePreviews {
 public:
  QString preview(qint64 id, const QString& html);
  // Forgets the notices not in `ids` (deleted or filtered away).
  void keepOnly(const QList<qint64>& ids);
  int size() const { return int(entries_.size()); }
  // How many times a preview was parsed (not found in the cache).
  int parses() const { return parses_; }

 private:
  struct Entry {
    QString html;
    QString text;
  };
  QHash<qint64, Entry> entries_;
  int parses_ = 0;
};
