// The one way to reach the overlay layer of the root window: open a dialog
// (with or without closing on a click beside it), close it, show a toast.
#pragma once

class QString;
class QWidget;

namespace TdDialogLayer {

// How a dialog comes onto the screen.
enum class Entrance {
  // In its place at once.
  Plain,
  // Sliding up into its place over 100 ms, slowing as it arrives: the order
  // and confirmation dialogs of the trade screen.
  Slide,
};
inline constexpr int kSlideInMs = 100;

// Shows `content` as a modal dialog of the root overlay; a click beside it
// closes it only when `barrierDismissible`. Without an overlay the content is
// deleted and false is answered.
bool open(QWidget* content, bool barrierDismissible, Entrance entrance = Entrance::Plain);

// Opens the dialog that another part of the terminal registered under `name`
// (platform::DialogFactories); nothing opens, and false is answered, while
// none is registered.
bool openRegistered(const QString& name, bool barrierDismissible);

// Closes the dialog that shows `content`; content shown outside the overlay
// is simply hidden.
void close(QWidget* content);

// Shows `text` as a toast of the root overlay; without one (a test without a
// window) the text goes to the log.
void toast(const QString& text);

}  // namespace TdDialogLayer
