/*
 * Gives a popup's list view its look and behaviour: items are only pointed at and clicked, with no
 * editing, selection or keyboard focus, beside a thin scroll bar.
 */
#include "widgets/pop_pick_list.h"

#include <QListView>

#include "common/color/fixed_colors.h"
#include "widgets/td_fonts.h"

void setUpPopPickList(QListView* list, const QColor& background) {
  // The view may then measure one item for all, so the items must really be the same size.
  list->setUniformItemSizes(true);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Sends move events with no button down, which hover handling needs.
  list->setMouseTracking(true);
  list->setCursor(Qt::PointingHandCursor);
  list->setFont(TdFonts::font(14));
  list->setStyleSheet(
      QStringLiteral("QListView { background: %1; }"
                     "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
                     "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 20px; }"
                     "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                     "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
          .arg(background.name(), TdFixedColors::css(TdFixedColors::kPopupScrollHandle)));
}
