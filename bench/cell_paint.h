// The cells a full repaint of a list covers, and the floor it is measured
// against: one fill and one line of text per cell, nothing else.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <functional>

#include "widgets/td_fonts.h"

namespace bench_paint {

// The cells of the rows `view` shows (rows `rowHeight` high, `columns`
// columns as wide as the view lays them out), up to `maxWidth`.
template <class View>
QList<QRect> visibleCells(const View& view, int rowHeight, int columns, int maxWidth) {
  QList<QRect> cells;
  const int rows = view.viewport()->height() / rowHeight + 1;
  for (int row = 0; row < rows; ++row) {
    int x = 0;
    for (int column = 0; column < columns && x < maxWidth; ++column) {
      const int width = view.columnWidth(column);
      cells.append(QRect(x, row * rowHeight, width, rowHeight));
      x += width;
    }
  }
  return cells;
}

// One fill and one `text` per cell at the lists' size 14, averaged over 20
// rounds; `beforeRound` runs inside the timing before each round's paint
// (the sort a click costs, say).
inline double bareTextNanos(const QList<QRect>& cells, QImage& image, const QString& text, Qt::Alignment alignment,
                            const std::function<void(int round)>& beforeRound = {}) {
  const QFont font = TdFonts::font(14);
  const int rounds = 20;
  QElapsedTimer timer;
  timer.start();
  for (int round = 0; round < rounds; ++round) {
    if (beforeRound) beforeRound(round);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (const QRect& cell : cells) {
      painter.fillRect(cell, Qt::black);
      painter.drawText(cell, alignment | Qt::AlignVCenter, text);
    }
  }
  return double(timer.nsecsElapsed()) / rounds;
}

}  // namespace bench_paint
