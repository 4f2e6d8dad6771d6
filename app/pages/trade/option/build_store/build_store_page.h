// Stand-in until the open-order dialog is built: the option lists already open it.
#pragma once

#include <QWidget>

#include "services/bean/enquiry_list.h"

class BuildStorePage : public QWidget {
 public:
  explicit BuildStorePage(const EnquiryList& quote, QWidget* parent = nullptr) : QWidget(parent) {}
};
