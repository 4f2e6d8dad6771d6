/*
 * Registers handlers by path and finds them again. Each registration fills one of a route's two
 * handlers, and the path alone is the key, so registering it twice keeps the later route.
 */
#include "routes.h"

namespace sandbox {

void Routes::open(ServerRole role, HttpMethod method, const char* path,
                  std::function<ApiReply(const ApiRequest&)> handler) {
  Route route;
  route.role = role;
  route.method = method;
  route.open = std::move(handler);
  routes_.insert(QString::fromLatin1(path), std::move(route));
}

void Routes::withSession(ServerRole role, HttpMethod method, const char* path,
                         std::function<ApiReply(const ApiRequest&, Session&)> handler) {
  Route route;
  route.role = role;
  route.method = method;
  route.withSession = std::move(handler);
  routes_.insert(QString::fromLatin1(path), std::move(route));
}

// The pointer leads into the hash: use it before the table changes again.
const Route* Routes::find(const QString& path) const {
  const auto it = routes_.constFind(path);
  return it == routes_.constEnd() ? nullptr : &*it;
}

}  // namespace sandbox
