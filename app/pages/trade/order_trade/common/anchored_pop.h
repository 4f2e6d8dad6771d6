// A pop-up held under a control of a form: the content sits at the control's
// top left plus an offset, over a transparent layer covering the window that
// closes the pop-up on a click beside it. One pop-up at a time.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

class AnchoredPop : public QWidget {
  Q_OBJECT
 public:
  // Shows `content` (taken over) in `size` at `anchor`'s top left plus
  // `offset`, in `anchor`'s window; an earlier pop-up closes first.
  static AnchoredPop* show(QWidget* anchor, QWidget* content, QSize size, QPoint offset);
  // Closes the pop-up on screen, if any.
  static void dismiss();
  static AnchoredPop* current();

  QWidget* content() const { return content_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AnchoredPop(QWidget* window, QWidget* content);

  QWidget* content_;
};
