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

// A QTextDocument that loads only inline resources (data: and qrc:).
class MessageHtmlDocument : public QTextDocument {
  Q_OBJECT
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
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
