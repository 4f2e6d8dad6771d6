#include "pages/message/widget/message_html.h"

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

QVariant MessageHtmlDocument::loadResource(int type, const QUrl& name) {
  if (!message_html::isInlineResource(name)) return {};
  return QTextDocument::loadResource(type, name);
}

MessageHtmlBrowser::MessageHtmlBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("messageHtml"));
  // The document asks its own loader first and would then read local files
  // itself: both stay with inline resources.
  setDocument(new MessageHtmlDocument(this));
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
