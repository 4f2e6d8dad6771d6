#include "pages/stock/stock_page.h"

#include "platform/get.h"

StockPage::StockPage() : PlaceholderPage(QStringLiteral("个股")), logic_(platform::Get::put<StockLogic>()) {}
