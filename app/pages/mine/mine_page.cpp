#include "pages/mine/mine_page.h"

#include "platform/get.h"

MinePage::MinePage() : PlaceholderPage(QStringLiteral("我的")), logic_(platform::Get::put<MineLogic>()) {}
