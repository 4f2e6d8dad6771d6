// The names of the application's routes. They live below the router so that
// a page's controller can navigate by name without seeing the router's table,
// which includes every page.
#pragma once

#include <QString>

namespace TdRouter {

inline const QString splash = QStringLiteral("/");
inline const QString login = QStringLiteral("/login");
inline const QString main = QStringLiteral("/main");
inline const QString market = QStringLiteral("/market");
inline const QString optional = QStringLiteral("/optional");
inline const QString trade = QStringLiteral("/trade");
inline const QString stock = QStringLiteral("/stock");
inline const QString mine = QStringLiteral("/mine");

}  // namespace TdRouter
