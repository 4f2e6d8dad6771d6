#include "pages/message/message_page.h"

#include "platform/get.h"

MessagePage::MessagePage() : PlaceholderPage(QStringLiteral("消息")), logic_(platform::Get::put<MessageLogic>()) {}
