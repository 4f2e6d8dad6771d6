// The application's named routes. Nothing is passed through a route; each
// entry builds a fresh page.
#pragma once

#include <QList>

#include "platform/router.h"

namespace TdRouter {

inline const QString splash = QStringLiteral("/");
inline const QString login = QStringLiteral("/login");
inline const QString main = QStringLiteral("/main");
inline const QString market = QStringLiteral("/market");
inline const QString optional = QStringLiteral("/optional");
inline const QString trade = QStringLiteral("/trade");
inline const QString stock = QStringLiteral("/stock");
inline const QString mine = QStringLiteral("/mine");

// Built once, in this order.
const QList<platform::RouteDefinition>& getPages();

}  // namespace TdRouter
