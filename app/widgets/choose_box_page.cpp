/*
 * Sets up the int radio tile with a fixed width, font and label colour; the palette is copied and
 * written back with only WindowText replaced.
 */
#include "widgets/choose_box_page.h"

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"

ChooseBoxPage::ChooseBoxPage(const QString& label, int value, int groupValue, std::function<void(int)> onChanged,
                             QWidget* parent)
    : RadioListTileSuper<int>(value, groupValue, std::move(onChanged), label, {}, parent) {
  setFixedWidth(kWidth);
  setFont(TdFonts::font(14, QFont::Normal));
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, TdColorConfig().COLOR_EEEEEE_222222);
  setPalette(colours);
}
