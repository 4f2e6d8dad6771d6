/*
 * Filters the whole application's input and decides whether presses, releases and activating keys
 * reach a guarded widget. A press inside an area is measured against the stamp that guard() or
 * reveal() copied from lastStamp_, and one that passes is noted in the area's taken sets. Releases
 * and key repeats are not timed: they pass only when those sets hold their button or key.
 * DoublePressFilter works apart from this, on a single button, and shares only the quiet time.
 */
#include "platform/press_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform {
namespace {

// A stamp this far behind the reference is taken for a restarted clock (the
// window system's millisecond counter wraps), not for an old press.
constexpr quint64 kClockRestartMs = 60'000;

bool activates(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

}  // namespace

PressGuard::PressGuard(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

PressGuard::~PressGuard() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void PressGuard::guard(QWidget* area) {
  if (!area) return;
  areas_.append(Area{area, lastStamp_, {}, {}});
}

void PressGuard::reveal(QWidget* area) {
  if (!area) return;
  for (Area& known : areas_) {
    if (known.widget == area) {
      known = Area{area, lastStamp_, {}, {}};
      return;
    }
  }
  guard(area);
}

PressGuard::Area* PressGuard::areaOf(QObject* watched) {
  if (areas_.isEmpty() || !watched->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(watched);
  // Runs backwards so that dropping the entry of a deleted widget shifts none still to be visited,
  // and so that of two nested areas the one guarded last answers.
  for (qsizetype i = areas_.size() - 1; i >= 0; --i) {
    QWidget* area = areas_[i].widget;
    if (!area) {
      areas_.removeAt(i);
      continue;
    }
    if (area == widget || area->isAncestorOf(widget)) return &areas_[i];
  }
  return nullptr;
}

// With shownAfter at 10000, a press stamped 10200 is early and one at 10300 is not. A stamp of
// 9900 is also early, being an old press delivered late, while one 60 seconds or more behind
// passes as a restarted clock.
bool PressGuard::early(const Area& area, quint64 stamp) const {
  if (stamp == 0 || area.shownAfter == 0) return false;
  if (stamp < area.shownAfter) return area.shownAfter - stamp < kClockRestartMs;
  return stamp - area.shownAfter < kQuietMs;
}

bool PressGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const quint64 stamp = mouse->timestamp();
      Area* area = areaOf(watched);
      // Noted for presses outside every area too, and before the widget handles the press: a
      // dialog opened by that handler then takes this very press as its reference.
      if (stamp != 0) lastStamp_ = stamp;
      if (!area) return false;
      const bool refused = early(*area, stamp) ||
                           (event->type() == QEvent::MouseButtonDblClick && !area->buttonsTaken.contains(mouse->button()));
      if (refused) {
        area->buttonsTaken.remove(mouse->button());
        return true;
      }
      // The release leaves the button in the set, because a double click arriving after it is
      // accepted only if the button is found there.
      area->buttonsTaken.insert(mouse->button());
      return false;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      Area* area = areaOf(watched);
      if (mouse->timestamp() != 0) lastStamp_ = mouse->timestamp();
      // A release inside ends a click only when its press was taken there.
      return area && !area->buttonsTaken.contains(mouse->button());
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!activates(key->key())) return false;
      Area* area = areaOf(watched);
      if (!key->isAutoRepeat() && key->timestamp() != 0) lastStamp_ = key->timestamp();
      if (!area) return false;
      if (key->isAutoRepeat()) return !area->keysTaken.contains(key->key());
      if (early(*area, key->timestamp())) {
        area->keysTaken.remove(key->key());
        return true;
      }
      area->keysTaken.insert(key->key());
      return false;
    }
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!activates(key->key())) return false;
      Area* area = areaOf(watched);
      return area && !area->keysTaken.contains(key->key());
    }
    default:
      return false;
  }
}

void DoublePressFilter::install(QWidget* button) {
  if (button && !button->findChild<DoublePressFilter*>(QString(), Qt::FindDirectChildrenOnly))
    new DoublePressFilter(button);
}

DoublePressFilter::DoublePressFilter(QWidget* button) : QObject(button) { button->installEventFilter(this); }

bool DoublePressFilter::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const quint64 stamp = static_cast<QMouseEvent*>(event)->timestamp();
      // The double click that follows a second press repeats that press.
      if (event->type() == QEvent::MouseButtonDblClick) return true;
      // A dropped press does not move lastTaken_: after one taken at 1000, a press at 1200 is
      // dropped and one at 1350 is taken.
      dropping_ = stamp != 0 && lastTaken_ != 0 && stamp >= lastTaken_ && stamp - lastTaken_ < PressGuard::kQuietMs;
      if (!dropping_ && stamp != 0) lastTaken_ = stamp;
      return dropping_;
    }
    case QEvent::MouseButtonRelease: {
      const bool drop = dropping_;
      dropping_ = false;
      return drop;
    }
    default:
      return false;
  }
}

}  // namespace platform
