// The dispatch table: every path the sandbox answers, with its server, its
// method, whether it needs a session, and its handler.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "api_types.h"

namespace sandbox {

struct Session;

struct Route {
  ServerRole role = ServerRole::Business;
  HttpMethod method = HttpMethod::Post;
  // Exactly one of the two is set.
  std::function<ApiReply(const ApiRequest&)> open;
  std::function<ApiReply(const ApiRequest&, Session&)> withSession;
};

class Routes {
 public:
  void open(ServerRole role, HttpMethod method, const char* path, std::function<ApiReply(const ApiRequest&)> handler);
  void withSession(ServerRole role, HttpMethod method, const char* path,
                   std::function<ApiReply(const ApiRequest&, Session&)> handler);
  const Route* find(const QString& path) const;

 private:
  QHash<QString, Route> routes_;
};

}  // namespace sandbox
