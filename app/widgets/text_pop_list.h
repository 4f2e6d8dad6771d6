// The drop-down of the fund and financing pickers: one line of text per row,
// with a margin of 10 on the left (and `rightMargin` on the right), on the
// panel background; the list scrolls when the pop-up is lower than its rows.
// A click on a row hands its position to `onPick`; the list never closes
// itself.
#pragma once

#include <QListWidget>
#include <QStringList>
#include <functional>

class TextPopList : public QListWidget {
  Q_OBJECT
 public:
  TextPopList(const QStringList& rows, QSize rowSize, int fontSize, int rightMargin, std::function<void(int row)> onPick,
              QWidget* parent = nullptr);
};
