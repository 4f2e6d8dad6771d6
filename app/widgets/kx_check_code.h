// Draws an image code: each character in its own random weight (100-900),
// size (16-20 px) and height, the row centred, and five random dots over it.
// A zero is drawn slashed, so that it is never read as the letter "o".
//
// The layout is centred on the given width and may run past it (wide letters
// at the larger sizes): a control wider than that width draws it centred on
// itself, so that its owner can let the code run past the box uncut.
// Every build (construction, setCode) draws a new layout of the same code;
// painting reuses the layout, so a repaint does not move the characters.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QWidget>

// One drawing of a code.
struct KxCheckCodeLayout {
  struct Glyph {
    QString text;
    QFont font;
    QPointF position;
  };
  struct Dot {
    QPointF position;
    int dotWidth = 0;
    QColor color;
  };
  QList<Glyph> painterData;
  qreal offsetX = 0;
  QList<Dot> dotData;
};

class KxCheckCode : public QWidget {
  Q_OBJECT
 public:

  KxCheckCode(const QString& code, int dotCount, int width, int height, QWidget* parent = nullptr);

  QString code() const { return code_; }
  // A new code (or the same one) with a new layout.
  void setCode(const QString& code);
  const KxCheckCodeLayout& layout() const { return layout_; }
  // The width the characters take, gaps included.
  qreal layoutWidth() const { return width_ - 2 * layout_.offsetX; }

  // As wide as the larger of the given width and the code's width in "8"s at
  // 25 px, weight 900; as high as the given height.
  QSize sizeHint() const override;

  // A random layout of `code` in a box of `width` x `height`.
  static KxCheckCodeLayout getRandomData(const QString& code, int dotCount, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString code_;
  int dotCount_;
  int width_;
  int height_;
  KxCheckCodeLayout layout_;
};
