/*
 * Feeds a list of configuration entries to TextPopList as plain rows and turns a picked row index
 * back into its entry.
 */
#include "widgets/configuration_pop_list.h"

namespace {

QStringList contents(const QList<ConfigurationItem>& items) {
  QStringList rows;
  rows.reserve(items.size());
  for (const ConfigurationItem& item : items) rows.append(item.Content);
  return rows;
}

}  // namespace

// The base is initialised before items_, so contents(items) reads the list before it is moved
// away.
ConfigurationPopList::ConfigurationPopList(QList<ConfigurationItem> items, int rowHeight, int fontSize, Pick onPick,
                                           QWidget* parent)
    : TextPopList(
          contents(items), QSize(0, rowHeight), fontSize, 10,
          [this, onPick = std::move(onPick)](int index) {
            if (index < items_.size() && onPick) onPick(index, items_[index]);
          },
          parent),
      items_(std::move(items)) {}
