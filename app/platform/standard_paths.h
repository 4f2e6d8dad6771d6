// The platform's standard folders, behind one seam so tests can point them
// at a temporary folder.
#pragma once

#include <QString>

namespace platform {

class StandardPaths {
 public:
  // The user's documents folder (start-up log).
  static QString documents();
  // The application's support folder (preferences, database, cache).
  static QString appSupport();

  // Tests: replace both folders; an empty text restores the platform's own.
  static void overrideRoots(const QString& documents, const QString& appSupport);
};

}  // namespace platform
