/*
 * Holds the process's one set of endpoints, default-constructed on first use.
 */
#include "utils/common/server_endpoints.h"

ServerEndpoints& ServerEndpoints::current() {
  static ServerEndpoints endpoints;
  return endpoints;
}
