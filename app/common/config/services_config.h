// Which environment this run talks to: 0 production, 1 QA, 2 development;
// any other value asks no configuration host at all.
#pragma once

#include <QtGlobal>

class ServicesConfig {
 public:
  // The preference "HOME_ENVIRONMENT" (0 when absent), read once per process:
  // a change takes effect at the next start.
  static qint64 getHomeEnvironment();

  // Tests: forget the value read, so the next call reads the preference again.
  static void resetForTests();

 private:
  static constexpr qint64 kUnread = -1;
  static qint64 environment;
  static bool read;
};
