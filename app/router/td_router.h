// The application's named routes. Nothing is passed through a route; each
// entry builds a fresh page.
#pragma once

#include <QList>

#include "pages/route_names.h"
#include "platform/router.h"

namespace TdRouter {

// Built once, in this order.
const QList<platform::RouteDefinition>& getPages();

}  // namespace TdRouter
