// A check of a screen as the user sees it: walks the visible widgets under a
// root and names every place where the screen is not whole:
//
//  - a visible button (QAbstractButton) cut by one of its ancestors or by the
//    window, or squeezed to nothing;
//  - two visible sibling widgets that overlap where both hold a control (a
//    button, an input, a list, a text, or a widget that takes focus or shows
//    a hand cursor);
//  - a one-line text (a label, a button's own text) wider than its room, or
//    a wrapping label taller than its room.
//
// What may lie over its siblings or be cut on purpose is left out:
//  - pages a stack does not show, and everything hidden (they are not
//    visible);
//  - what a scroll area's viewport cuts (the user scrolls to it), and the
//    scroll area's own parts (bars, corner);
//  - the window's overlay layer (dialogs, toasts, the loading veil), which
//    covers the routes by design; a dialog is checked as a root of its own;
//  - any other layer laid by hand over the whole of its parent (the pop-up
//    layers over the routes);
//  - a widget that lets the mouse through (WA_TransparentForMouseEvents) and
//    shows no control, such as a badge or a shadow;
//  - a label that shows no text (a picture, a line, a marker).
//
// No GoogleTest here: the screenshot program reports with it as well.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

struct LayoutCheckOptions {
  // Also name a one-line text wider than its room.
  bool textFits = true;
};

// One line per fault under `root` (`root` included); empty when the screen is
// whole. Each line names the widgets by class and object name, with their
// rectangles in `root`'s coordinates.
QStringList layoutFaults(const QWidget* root, const LayoutCheckOptions& options = {});

// A short name of `widget` for messages: "Class#objectName" or "Class".
QString widgetName(const QWidget* widget);

// The part of `widget` in sight, in its window's coordinates: what each of
// its ancestors up to the window leaves of it, the viewports of scroll areas
// included (what is scrolled away is out of sight).
QRect partInSight(const QWidget* widget);

// Whether all of `widget` is in sight as it stands, nothing scrolled.
bool wholeInSight(const QWidget* widget);

// Scrolls each scroll area around `widget`, innermost first, as far as it
// takes to bring `widget` into sight, as the user would with the wheel;
// answers whether all of it is then in sight.
bool scrollsIntoSight(const QWidget* widget);

}  // namespace testing_support
