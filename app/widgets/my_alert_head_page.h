// The head bar of the account pages' dialogs and of the question dialogs:
// the head bar with its title in the palette's "COLOR_FFFFFF_2222222".
#pragma once

#include "widgets/dialog_head_bar.h"

class MyAlertHeadPage : public DialogHeadBar {
  Q_OBJECT
 public:
  MyAlertHeadPage(const QString& title, std::function<void()> onClose, QWidget* parent = nullptr);
};
