// The state of a one-line text field that an edit changes: its text and its
// selection. The selection runs from `selectionBase` (where it was started)
// to `selectionExtent` (where the caret is); equal offsets are a plain caret,
// and -1 for both means no selection at all.
#pragma once

#include <QString>
#include <utility>

struct TextEditingValue {
  QString text;
  int selectionBase = -1;
  int selectionExtent = -1;

  // A text with the caret at `offset`.
  static TextEditingValue caret(QString text, int offset) { return {std::move(text), offset, offset}; }
  // An empty text with no selection.
  static TextEditingValue empty() { return {}; }

  bool hasSelection() const { return selectionBase >= 0 && selectionExtent >= 0; }
  bool isCollapsed() const { return selectionBase == selectionExtent; }

  bool operator==(const TextEditingValue&) const = default;
};
