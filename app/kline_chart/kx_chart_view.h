// What the K-line and the intraday chart views share: three panes stacked
// in a column, the top one taking the height that the other two leave, each
// drawn by a painter in two layers. The base layer, which does not follow
// the pointer, is kept as a picture and painted again only when the
// painters change, and then only where they paint differently when the
// view knows that place (a pushed quote moves the newest bar alone); a
// pointer move paints again only where the overlay (cross-hair, tags,
// legends) was and now is. However often either changes, the view paints
// once a frame at most (Qt's update() coalesces).
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

class KxChartView : public QWidget {
 public:
  // Paints the whole chart as it stands onto `painter`, base and overlay
  // alike, without the picture the view keeps of the base.
  void paintChart(QPainter& painter) const;

 protected:
  KxChartView(double middleHeight, double bottomHeight, QWidget* parent);

  QRect topPane() const;
  QRect middlePane() const;
  QRect bottomPane() const;

  // The base (true) or the overlay (false) of the three panes.
  virtual void paintLayer(QPainter& painter, bool base) const = 0;
  // Where the overlay paints.
  virtual QRegion overlayRegion() const = 0;

  // The painters changed: the base is painted again, and the whole view.
  void baseChanged();
  // The painters changed, but their base differs from the one before only
  // within `region`: the base is painted again there alone, and the view
  // there and where the overlay was and now is.
  void baseChangedIn(const QRegion& region);
  // The painters changed, and their base is the one before moved `dx`
  // pixels sideways (a new bar moves every bar one slot to the left), but
  // within `region`: the kept base is moved by as much and painted again
  // there, and the whole view is painted. `dx` must be a whole number of
  // the base's device pixels.
  void baseScrolled(int dx, const QRegion& region);
  // The overlay moved: paints where it was and where it now is.
  void overlayChanged();

  // paintLayer() of three painters, each at its pane, with what their
  // overlays follow (the cross-hair).
  template <class Top, class Middle, class Bottom, class Cross>
  void paintPainters(QPainter& painter, bool base, const Top& top, const Middle& middle, const Bottom& bottom,
                     const Cross& cross) const;
  // overlayRegion() of three painters, each at its pane.
  template <class Top, class Middle, class Bottom, class Cross>
  QRegion regionOf(const Top& top, const Middle& middle, const Bottom& bottom, const Cross& cross) const {
    QRegion region = top.overlayRegion(cross);
    region += middle.overlayRegion(cross).translated(middlePane().topLeft());
    region += bottom.overlayRegion(cross).translated(bottomPane().topLeft());
    return region;
  }

  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  template <class Painter, class Cross>
  static void paintOne(QPainter& painter, bool base, const Painter& pane, const Cross& cross) {
    if (base)
      pane.paintBase(painter);
    else
      pane.paintOverlay(painter, cross);
  }

  // Paints the base afresh within `rect`, on `ground`.
  void paintBaseIn(QPainter& painter, const QRect& rect, const QColor& ground) const;

  double middleHeight_;
  double bottomHeight_;
  QPixmap base_;
  bool baseValid_ = false;
  QRegion baseStale_;  // where the kept base is out of date while baseValid_
  int baseShift_ = 0;  // how far the kept base is to be moved sideways before baseStale_ is painted
  QRegion overlay_;  // where the overlay was last painted
};

template <class Top, class Middle, class Bottom, class Cross>
void KxChartView::paintPainters(QPainter& painter, bool base, const Top& top, const Middle& middle,
                                const Bottom& bottom, const Cross& cross) const {
  // A base painted again in part paints each pane within its own share of
  // the clip, with the row below the pane where its frame's bottom line
  // falls: a pane that only needs its newest bar's column then sees that
  // column as its clip, not the bounds of all the panes' parts.
  const bool inPart = base && painter.hasClipping();
  const QRegion stale = inPart ? painter.clipRegion() : QRegion();
  const auto paintAt = [&](const QRect& pane, const auto& panePainter) {
    QRegion part;
    if (inPart) {
      part = stale & QRect(pane.left(), pane.top(), pane.width(), pane.height() + 1);
      if (part.isEmpty()) return;
    }
    painter.save();
    if (inPart) painter.setClipRegion(part);
    painter.translate(pane.topLeft());
    paintOne(painter, base, panePainter, cross);
    painter.restore();
  };
  if (topPane().height() > 0) paintAt(topPane(), top);
  paintAt(middlePane(), middle);
  paintAt(bottomPane(), bottom);
}
