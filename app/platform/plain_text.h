// Text from the house or the user, shown by Qt's labels and tool tips as
// written. Left to itself Qt guesses from a text's first line whether it is
// HTML, then lays that HTML out without bound on the UI thread and reads the
// images it names from the local disk: a message starting with a tag could
// freeze the terminal or read a device file until memory ran out. Text that
// is not ours is never left to that guess.
#pragma once

#include <QLabel>
#include <QString>

namespace platform {

// A label that shows its text as written, never as markup: every text label
// of the terminal that is not made of our own markup on purpose. (The text
// is set only once the format is plain, so it is never parsed as HTML.)
class PlainLabel : public QLabel {
 public:
  explicit PlainLabel(QWidget* parent = nullptr);
  explicit PlainLabel(const QString& text, QWidget* parent = nullptr);
};

// `text` as a tool tip that shows it as written, cut to
// HouseText::kToolTipChars (a tool tip is laid out whole each time it
// shows). Qt shows a tool tip as HTML whenever it might be HTML; such a text
// becomes an escaped paragraph of its own, any other is left as it is (so it
// wraps and looks as before).
QString plainToolTip(const QString& text);

}  // namespace platform
