// The title bar of the application's dialogs (the tip dialog, the order
// confirmation, the password and settings dialogs, the reminders): the head
// bar with its title in the palette's "COLOR_FFFFFF_555555".
#pragma once

#include "widgets/dialog_head_bar.h"

class BaseDialogTitleBar : public DialogHeadBar {
  Q_OBJECT
 public:
  BaseDialogTitleBar(const QString& title, std::function<void()> onClose, QWidget* parent = nullptr);
};
