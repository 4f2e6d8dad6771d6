// The two reminders the main shell shows when the main window opens.
#include "pages/main/main_logic.h"

void MainLogic::showExpiryReminder() {}
void MainLogic::checkAnnualState() {}
QString MainLogic::annualReviewUrl() { return {}; }
