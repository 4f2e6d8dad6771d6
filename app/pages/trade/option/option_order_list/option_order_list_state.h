// The option order list's state: the filters (order number, name or code,
// order type, status, date range), the page of orders shown and the paging
// figures.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/text_controller.h"
#include "services/bean/underlying_list_item.h"

struct OptionOrderListState {
  platform::TextController orderNoController;
  platform::TextController codeOrNameController;
  // Status labels (translation keys) and wire values; the same codes are the
  // orders' orderState.
  QStringList statusList;
  QStringList statusTypeList;
  int statusIndex = 0;
  // Order-type labels and wire values; the same codes are the orders'
  // orderType.
  QStringList orderList;
  QStringList orderTypeList;
  int orderTypeIndex = 0;
  QString startDate;
  QString endDate;
  QList<UnderlyingListItem> rows;
  // All matching orders, the pages they fill, and the page shown (from 1).
  qint64 total = 0;
  int pages = 0;
  int currentPage = 1;
};
