#include "pages/main/widget/window_buttons.h"

#include "pages/main/main_logic.h"

WindowButtons::WindowButtons(MainLogic& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
  setFixedHeight(kHeight);
}
