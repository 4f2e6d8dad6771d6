// The drop-down of a financing configuration list (periods, ratios): one row
// per entry showing its `Content`, left-aligned between margins of 10, on
// the panel background; the list scrolls when the pop-up is lower than its
// rows. A click on a row hands its position and entry to `onPick` (the
// pickers fire their event with it); the list never closes itself.
#pragma once

#include <QList>
#include <functional>

#include "services/bean/configuration_item.h"
#include "widgets/text_pop_list.h"

class ConfigurationPopList : public TextPopList {
  Q_OBJECT
 public:
  using Pick = std::function<void(int index, const ConfigurationItem& item)>;

  ConfigurationPopList(QList<ConfigurationItem> items, int rowHeight, int fontSize, Pick onPick,
                       QWidget* parent = nullptr);

  const QList<ConfigurationItem>& items() const { return items_; }

 private:
  QList<ConfigurationItem> items_;
};
