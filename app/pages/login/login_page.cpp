/*
 * Shows a titled placeholder and registers the screen's controller on construction.
 */
#include "pages/login/login_page.h"

#include "platform/get.h"

LoginPage::LoginPage() : PlaceholderPage(QStringLiteral("登录")), logic_(platform::Get::put<LoginLogic>()) {}
