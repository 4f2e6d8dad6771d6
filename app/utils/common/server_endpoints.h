// Where this run's servers are: set once per start from the services
// configuration and never stored; the next start asks again. It sits beside
// the HTTP client and the sockets that read it.
#pragma once

#include <QString>

struct ServerEndpoints {
  QString tradeSocketHost;
  int tradeSocketPort = 0;
  QString marketSocketHost;
  int marketSocketPort = 0;
  // Both bases have the form scheme://host:port/.
  QString businessApiBaseUrl;
  QString marketDataApiBaseUrl;

  static ServerEndpoints& current();
};

inline QString businessApiBaseUrl() { return ServerEndpoints::current().businessApiBaseUrl; }
inline QString marketDataApiBaseUrl() { return ServerEndpoints::current().marketDataApiBaseUrl; }
