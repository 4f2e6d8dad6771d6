/*
 * Fills a frameless list without selection with one item per string, and turns a click on an item
 * into a call of the callback with that item's row.
 */
#include "widgets/text_pop_list.h"

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"

TextPopList::TextPopList(const QStringList& rows, QSize rowSize, int fontSize, int rightMargin,
                         std::function<void(int row)> onPick, QWidget* parent)
    : QListWidget(parent) {
  const TdColorConfig colors;
  setFont(TdFonts::font(fontSize));
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  // The first arg() call fills %1 to %3 together with the colour names; the second then fills the
  // lowest marker left, %4, with the right padding. Swapping the two calls would put the padding
  // into %1.
  setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; outline: none; }"
                               "QListWidget::item { padding-left: 10px; padding-right: %4px; }"
                               "QListWidget::item:hover { background: %3; }")
                    .arg(colors.COLOR_2A2E34_F7F9FB.name(), colors.COLOR_EEEEEE_222222.name(),
                         colors.COLOR_393F48_E3EDF5.name())
                    .arg(rightMargin));
  for (const QString& text : rows) {
    // Giving the list as parent also appends the item and makes the list its owner, so an item's
    // row equals its position in `rows`.
    auto* item = new QListWidgetItem(text, this);
    item->setSizeHint(rowSize);
  }
  connect(this, &QListWidget::itemClicked, this, [this, onPick = std::move(onPick)](QListWidgetItem* item) {
    const int index = row(item);
    if (index >= 0 && onPick) onPick(index);
  });
}
