// The enquiry list's state: the filters as they stand (status, enquiry-date
// range, name or code) and the listed enquiries, each with its quotes once
// it has been opened.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/text_controller.h"
#include "services/bean/enquiry_list.h"

struct OptionQueryState {
  // Status entries; the position is the wire value (0 all).
  QStringList statusList;
  int statusIndex = 0;
  // Enquiry-date entries: today, 3, 7 and 30 days back.
  QStringList timeList;
  int timeIndex = 0;
  // In the server's order. A reload makes new row objects, so a reply for a
  // replaced row finds it gone and shows nothing.
  QList<std::shared_ptr<EnquiryList>> enquiryRows;
  QString startDate;
  QString endDate;
  platform::TextController codeOrNameController;
};
