/*
 * Hands title and close callback to DialogHeadBar, fixing only the title's colour.
 */
#include "widgets/base_dialog_title_bar.h"

#include "common/color/td_color_config.h"

BaseDialogTitleBar::BaseDialogTitleBar(const QString& title, std::function<void()> onClose, QWidget* parent)
    : DialogHeadBar(title, TdColorConfig().COLOR_FFFFFF_555555, std::move(onClose), parent) {}
