/*
 * Finds layout faults in a live widget tree by comparing rectangles and font measurements.
 * layoutFaults hands a visible root to walk, which goes down parent first and lets the cut, text
 * and overlap checks append their messages to one shared list. Cuts are judged in window
 * coordinates, overlaps in the coordinates of the common parent. The in-sight functions are a
 * separate group that also counts what scroll areas hide, and scrollsIntoSight really moves the
 * scroll bars. Sizes are read as they stand, so the layout must have settled before a call.
 */
#include "support/layout_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "platform/overlay.h"

namespace testing_support {
namespace {

// A rectangle at 10,20 that is 30 wide and 40 high reads "(10,20 30x40)".
QString rectText(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The rectangle of `widget` in the coordinates of its window.
QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

bool isViewportOfScrollArea(const QWidget* widget) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
  return area && area->viewport() == widget;
}

// Children of a widget that the check walks: shown, and part of its window
// (pop-ups and dialogs of their own are windows of their own).
QList<const QWidget*> shownChildren(const QWidget* parent) {
  QList<const QWidget*> children;
  for (const QObject* object : parent->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    // isHidden is enough because the walk starts at a visible root: a child that is not hidden
    // itself is then visible too.
    if (!child || child->isWindow() || child->isHidden()) continue;
    if (qobject_cast<const platform::Overlay*>(child)) continue;
    children.append(child);
  }
  return children;
}

bool showsText(const QLabel* label) { return !label->text().trimmed().isEmpty(); }

bool isControl(const QWidget* widget) {
  if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
      qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
      qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
      qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
      qobject_cast<const QTabBar*>(widget))
    return true;
  // A label is decided by its text alone, so a picture label does not count even if it takes focus
  // or has a hand cursor.
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return showsText(label);
  if (widget->focusPolicy() != Qt::NoFocus) return true;
  // cursor() falls back to the parent's cursor, so without the attribute test plain children of a
  // clickable widget would count as controls.
  return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

// Searches down the shown subtree, so a plain container counts as soon as one descendant is a
// control.
bool holdsControl(const QWidget* widget) {
  if (isControl(widget)) return true;
  for (const QWidget* child : shownChildren(widget)) {
    if (holdsControl(child)) return true;
  }
  return false;
}

// A layer laid by hand over the whole of its parent (a pop-up's or a drop
// list's layer over the routes), outside the parent's layout.
bool isLayer(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  // geometry() is in the parent's coordinates, where the parent's rect() starts at 0,0, so equal
  // rectangles mean full cover.
  if (!parent || widget->geometry() != parent->rect()) return false;
  return !parent->layout() || parent->layout()->indexOf(const_cast<QWidget*>(widget)) < 0;
}

// Whether `widget` counts when its siblings are checked for overlap.
bool takesPart(const QWidget* widget) {
  if (isLayer(widget) || !holdsControl(widget)) return false;
  // A badge or a shadow over its siblings lets the mouse through.
  return !(widget->testAttribute(Qt::WA_TransparentForMouseEvents) && !isControl(widget));
}

// The part of `widget` that its ancestors up to the window (or up to the
// viewport of a scroll area, which the user scrolls) leave visible, in
// window coordinates; `cutBy` names the ancestor that cuts it first.
QRect visiblePart(const QWidget* widget, const QWidget** cutBy) {
  // Shrinks step by step: a widget at x 90, 40 wide, in a parent that spans 0 to 99 keeps 10 px,
  // and that parent becomes `cutBy`.
  QRect visible = inWindow(widget);
  *cutBy = nullptr;
  for (const QWidget* ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    // Stops before the viewport clips anything, so neither the viewport nor what lies around the
    // scroll area can be named as the cutter.
    if (isViewportOfScrollArea(ancestor)) break;
    const QRect clipped = visible.intersected(inWindow(ancestor));
    if (clipped != visible && !*cutBy) *cutBy = ancestor;
    visible = clipped;
    if (ancestor->isWindow()) break;
  }
  return visible;
}

// Only buttons and scroll areas are judged; the latter take in text edits and item views, which
// derive from QAbstractScrollArea.
void checkCut(const QWidget* widget, QStringList& faults) {
  const bool button = qobject_cast<const QAbstractButton*>(widget) != nullptr;
  const bool scroller = qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
  if (!button && !scroller) return;
  const QRect whole = inWindow(widget);
  // Must come before the comparison below: an empty rectangle has nothing left to cut and would
  // not be told apart from a whole one.
  if (whole.isEmpty()) {
    faults << QStringLiteral("%1 %2 is squeezed to nothing").arg(widgetName(widget), rectText(whole));
    return;
  }
  const QWidget* cutBy = nullptr;
  const QRect visible = visiblePart(widget, &cutBy);
  // A difference can only come from a clipping ancestor, so `cutBy` is set whenever this branch
  // runs.
  if (visible != whole) {
    faults << QStringLiteral("%1 %2 is cut by %3 %4: only %5 shows")
                  .arg(widgetName(widget), rectText(whole), widgetName(cutBy), rectText(inWindow(cutBy)),
                       rectText(visible));
  }
}

void checkOverlap(const QWidget* parent, QStringList& faults) {
  // A scroll area lays out its own viewport, bars and corner.
  if (qobject_cast<const QAbstractScrollArea*>(parent)) return;
  QList<const QWidget*> parts;
  for (const QWidget* child : shownChildren(parent)) {
    if (takesPart(child)) parts.append(child);
  }
  // Starting j after i names each pair once. Siblings share a parent, so their geometries compare
  // directly; edges that merely touch pass, as x 0 to 9 does beside x 10 to 19.
  for (int i = 0; i < parts.size(); ++i) {
    for (int j = i + 1; j < parts.size(); ++j) {
      const QRect a = parts[i]->geometry();
      const QRect b = parts[j]->geometry();
      if (a.isEmpty() || b.isEmpty() || !a.intersects(b)) continue;
      faults << QStringLiteral("%1 %2 and %3 %4 overlap in %5")
                    .arg(widgetName(parts[i]), rectText(inWindow(parts[i])), widgetName(parts[j]),
                         rectText(inWindow(parts[j])), widgetName(parent));
    }
  }
}

// Measures line by line, since a text with breaks needs only the width of its longest line; an
// empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = qMax(widest, metrics.horizontalAdvance(line));
  return widest;
}

void checkText(const QWidget* widget, QStringList& faults) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (!showsText(label)) return;
    // Rich text is left alone because font metrics would measure its tags as if they were shown.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) return;
    // contentsRect leaves out the frame but not margin(): a label 100 px wide with margin 4 and no
    // frame has room for 92.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    if (label->wordWrap()) {
      // heightForWidth takes the whole label's width and answers with its whole height, margins
      // included, so it is compared with height() and not with `room`.
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height()) {
        faults << QStringLiteral("%1 %2 \"%3\" wraps to %4 px high in %5 px")
                      .arg(widgetName(label), rectText(inWindow(label)), label->text())
                      .arg(needed)
                      .arg(label->height());
      }
      return;
    }
    const int needed = widestLine(label->fontMetrics(), label->text());
    if (needed > room.width()) {
      faults << QStringLiteral("%1 %2 \"%3\" needs %4 px, has %5")
                    .arg(widgetName(label), rectText(inWindow(label)), label->text())
                    .arg(needed)
                    .arg(room.width());
    }
    return;
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    if (button->text().trimmed().isEmpty()) return;
    // A lower bound: the gap between icon and text and the style's padding are not added. A 60 px
    // text with a 16 px icon needs 76 and passes in a button of 80.
    int needed = widestLine(button->fontMetrics(), button->text());
    if (!button->icon().isNull()) needed += button->iconSize().width();
    if (needed > button->width()) {
      faults << QStringLiteral("%1 %2 \"%3\" needs %4 px, has %5")
                    .arg(widgetName(button), rectText(inWindow(button)), button->text())
                    .arg(needed)
                    .arg(button->width());
    }
  }
}

void walk(const QWidget* widget, const LayoutCheckOptions& options, QStringList& faults) {
  checkCut(widget, faults);
  if (options.textFits) checkText(widget, faults);
  checkOverlap(widget, faults);
  // Only the viewport is followed below a scroll area, so the content is still checked although
  // the bars are skipped.
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
  for (const QWidget* child : shownChildren(widget)) {
    // A scroll area's bars and corner are its own business.
    if (area && child != area->viewport()) continue;
    walk(child, options, faults);
  }
}

}  // namespace

QString widgetName(const QWidget* widget) {
  // layoutFaults relies on this when it reports a null root.
  if (!widget) return QStringLiteral("(none)");
  const QString kind = QString::fromLatin1(widget->metaObject()->className());
  return widget->objectName().isEmpty() ? kind : kind + QLatin1Char('#') + widget->objectName();
}

QRect partInSight(const QWidget* widget) {
  QRect visible = inWindow(widget);
  // Unlike visiblePart, this goes on through viewports. Once nothing is left no further ancestor
  // can bring any back, so the loop ends early.
  for (const QWidget* ancestor = widget->parentWidget(); ancestor && !visible.isEmpty();
       ancestor = ancestor->parentWidget()) {
    visible = visible.intersected(inWindow(ancestor));
    if (ancestor->isWindow()) break;
  }
  return visible;
}

bool wholeInSight(const QWidget* widget) {
  // The size test is needed because an empty widget's part in sight equals its own empty
  // rectangle, which would pass as whole.
  return !widget->size().isEmpty() && partInSight(widget) == inWindow(widget);
}

bool scrollsIntoSight(const QWidget* widget) {
  // Inner areas go first because their scrolling moves the widget, and the outer ones must aim at
  // its new place. The scroll positions stay changed afterwards, so ask wholeInSight before this,
  // not after.
  for (QWidget* ancestor = widget->parentWidget(); ancestor && !ancestor->isWindow();
       ancestor = ancestor->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(ancestor)) area->ensureWidgetVisible(const_cast<QWidget*>(widget), 0, 0);
  }
  return !widget->size().isEmpty() && partInSight(widget) == inWindow(widget);
}

QStringList layoutFaults(const QWidget* root, const LayoutCheckOptions& options) {
  QStringList faults;
  // A screen that was never shown gives a fault of its own; an empty list would read as a whole
  // screen.
  if (!root || !root->isVisible()) {
    faults << QStringLiteral("%1 is not shown").arg(widgetName(root));
    return faults;
  }
  walk(root, options, faults);
  return faults;
}

}  // namespace testing_support
