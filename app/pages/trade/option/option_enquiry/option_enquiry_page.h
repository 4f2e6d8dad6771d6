// Stand-in until the option enquiry form is built: the trade screen hosts it
// in options mode and hands it the stock the user picks.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/controller.h"

class OptionEnquiryLogic : public platform::Controller {
 public:
  void clickStock(const QString& innerCode) { Q_UNUSED(innerCode); }
};

class OptionEnquiryPage : public QWidget {
 public:
  explicit OptionEnquiryPage(QWidget* parent = nullptr) : QWidget(parent) {}
};
