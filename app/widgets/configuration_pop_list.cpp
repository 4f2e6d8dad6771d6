#include "widgets/configuration_pop_list.h"

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"

ConfigurationPopList::ConfigurationPopList(QList<ConfigurationItem> items, int rowHeight, int fontSize, Pick onPick,
                                           QWidget* parent)
    : QListWidget(parent), items_(std::move(items)) {
  const TdColorConfig colors;
  setFont(TdFonts::font(fontSize));
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; outline: none; }"
                               "QListWidget::item { padding-left: 10px; padding-right: 10px; }"
                               "QListWidget::item:hover { background: %3; }")
                    .arg(colors.COLOR_2A2E34_F7F9FB.name(), colors.COLOR_EEEEEE_222222.name(),
                         colors.COLOR_393F48_E3EDF5.name()));
  for (const ConfigurationItem& entry : items_) {
    auto* item = new QListWidgetItem(entry.Content, this);
    item->setSizeHint(QSize(0, rowHeight));
  }
  connect(this, &QListWidget::itemClicked, this, [this, onPick = std::move(onPick)](QListWidgetItem* item) {
    const int index = row(item);
    if (index >= 0 && index < items_.size() && onPick) onPick(index, items_[index]);
  });
}
