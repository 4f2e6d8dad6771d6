/*
 * Forwards title, close callback and parent to DialogHeadBar; only the colour is chosen here.
 */
#include "widgets/my_alert_head_page.h"

#include "common/color/td_color_config.h"

MyAlertHeadPage::MyAlertHeadPage(const QString& title, std::function<void()> onClose, QWidget* parent)
    : DialogHeadBar(title, TdColorConfig().COLOR_FFFFFF_2222222, std::move(onClose), parent) {}
