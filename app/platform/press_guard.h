// Keeps a dialog that has just appeared from taking a press meant for what
// stood in its place. A confirmation opens on a press and often puts its
// own confirm button where the opener's button was; the second press of a
// double click, 100–150 ms later, would confirm what the client never read.
//
// While an area (a dialog with everything it holds) is guarded, it takes
//  - no mouse press, double click or activating key (Space, Return, Enter)
//    within kQuietMs of the last press or release the terminal saw before
//    the area was shown;
//  - no release or key repeat whose press it did not take: a press that
//    began before the area was shown never ends in a click inside it.
//
// An area that something covered and then left (a dialog over a dialog that
// closes) is shown anew to the client: reveal() guards it as though it had
// just appeared, so the second press of a double click on the closing
// dialog's button does not act on what lay beneath it.
//
// Times are the input events' own timestamps, the clock the window system
// stamps every press with (and the one Qt's double-click rule reads), so a
// press is judged by when the client made it, however late the event loop
// delivers it. An event without a timestamp (0) is not judged by time.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;
class QEvent;

namespace platform {

class PressGuard : public QObject {
  Q_OBJECT
 public:
  static constexpr quint64 kQuietMs = 300;

  // Watches the application's input; lives as long as `parent`.
  explicit PressGuard(QObject* parent);
  ~PressGuard() override;

  // From now on `area` and everything inside it are guarded, until `area`
  // is deleted.
  void guard(QWidget* area);
  // What covered `area` went: from now on it is guarded as though it had
  // just been shown (a press it took before counts no more). An area not
  // yet guarded is guarded from now on.
  void reveal(QWidget* area);

  // The timestamp of the newest press or release seen; 0 before any.
  quint64 lastPressStamp() const { return lastStamp_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Area {
    QPointer<QWidget> widget;
    // The newest press or release before the area was shown; 0 when none.
    quint64 shownAfter = 0;
    QSet<int> buttonsTaken;
    QSet<int> keysTaken;
  };
  Area* areaOf(QObject* watched);
  bool early(const Area& area, quint64 stamp) const;

  QList<Area> areas_;
  quint64 lastStamp_ = 0;
};

// One press, one request, for a button that sends: a second press within
// PressGuard::kQuietMs of the press the button took last (the second half of
// a double click) is dropped with its release, however fast the first
// request was answered. Judged by the events' timestamps, as above.
class DoublePressFilter : public QObject {
  Q_OBJECT
 public:
  // Filters `button`'s presses for as long as it lives.
  static void install(QWidget* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit DoublePressFilter(QWidget* button);

  quint64 lastTaken_ = 0;
  bool dropping_ = false;
};

}  // namespace platform
