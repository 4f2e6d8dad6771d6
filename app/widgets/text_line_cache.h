// One-line cell texts cut to their width and laid out once: a cell drawn
// again with the same text (every frame of a flash, every repaint of a row)
// is not measured and shaped again. A list keeps one cache per font; it
// forgets everything once it holds kMaxEntries texts.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QString>

class QPainter;
class QRect;

class TextLineCache {
 public:
  static constexpr int kMaxEntries = 8192;

  explicit TextLineCache(const QFont& font);
  const QFont& font() const { return font_; }
  const QFontMetrics& metrics() const { return metrics_; }
  // `text` in one line, cut with an ellipsis at `width`.
  const QStaticText& layout(const QString& text, int width);
  // Draws `text` as layout() gives it in `box`, placed by `alignment`
  // (left, right or centred; always centred vertically), with the painter's
  // pen. The painter's font must be font().
  void draw(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment);

 private:
  struct Key {
    QString text;
    int width;
    friend bool operator==(const Key& a, const Key& b) { return a.width == b.width && a.text == b.text; }
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.text, k.width); }
  };
  QFont font_;
  QFontMetrics metrics_;
  QHash<Key, QStaticText> entries_;
};
