#include "pages/optional/optional_page.h"

#include "platform/get.h"

OptionalPage::OptionalPage() : PlaceholderPage(QStringLiteral("自选")), logic_(platform::Get::put<OptionalLogic>()) {}
