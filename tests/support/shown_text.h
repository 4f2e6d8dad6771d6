// What Qt shows of a label's text or of a tool tip, read without laying it
// out: a text shown as HTML is what its document holds, a plain one itself.
// (A test of hostile markup must never run the layout it guards against.)
#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

namespace testing_support {

// `text` as a label of `format` shows it: as HTML when the format says so,
// or when it is automatic and Qt takes the text for HTML.
inline QString shownText(const QString& text, Qt::TextFormat format) {
  const bool html = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!html) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

inline QString shownText(const QLabel* label) { return shownText(label->text(), label->textFormat()); }

// A tool tip is shown by a label of automatic format.
inline QString shownToolTip(const QString& tip) { return shownText(tip, Qt::AutoText); }

// Hostile house texts: 20 nested tables (laid out, they held the UI thread
// for minutes) and a picture named by its path on the local disk.
inline QString nestedTables(int depth = 20) {
  return QStringLiteral("<table><tr><td>").repeated(depth) + QStringLiteral("停牌") +
         QStringLiteral("</td></tr></table>").repeated(depth);
}
inline QString localPicture(const QString& path) { return QStringLiteral("<img src=\"%1\">").arg(path); }

// The path of a picture 3000 px tall saved in `dir` (empty if it could not
// be): a text laid out with it would be as tall.
inline QString tallPicture(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("tall.png"));
  QImage tall(40, 3000, QImage::Format_RGB32);
  tall.fill(Qt::red);
  return tall.save(path) ? path : QString();
}

}  // namespace testing_support
