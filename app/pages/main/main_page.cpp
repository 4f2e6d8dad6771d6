#include "pages/main/main_page.h"

#include "platform/get.h"

MainPage::MainPage() : PlaceholderPage(QStringLiteral("行情")), logic_(platform::Get::put<MainLogic>()) {}
