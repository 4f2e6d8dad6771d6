#include "common/config/services_config.h"

#include "utils/shared_prefs/shared_prefs.h"

qint64 ServicesConfig::environment = ServicesConfig::kUnread;
bool ServicesConfig::read = false;

qint64 ServicesConfig::getHomeEnvironment() {
  // A flag rather than the -1 marker alone: a stored -1 is still read once.
  if (read) return environment;
  environment = SharedPrefs::getInt(PrefKeys::homeEnvironment, 0);
  read = true;
  return environment;
}

void ServicesConfig::resetForTests() {
  environment = kUnread;
  read = false;
}
