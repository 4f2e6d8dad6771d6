// How the shared dialogs reach the overlay layer of the root window.
#pragma once

class QWidget;

namespace TdDialogLayer {

// Shows `content` as a modal dialog of the root overlay; a click beside it
// closes it only when `barrierDismissible`. Without an overlay the content is
// deleted and false is answered.
bool open(QWidget* content, bool barrierDismissible);

// Closes the dialog that shows `content`; content shown outside the overlay
// is simply hidden.
void close(QWidget* content);

}  // namespace TdDialogLayer
