// The platform's standard folders, a service found through the locator so
// tests can point them at a temporary folder (Get::put<StandardPaths> with a
// FixedStandardPaths).
#pragma once

#include <QString>

namespace platform {

class StandardPaths {
 public:
  virtual ~StandardPaths() = default;

  // The user's documents folder (start-up log).
  virtual QString documentsFolder() const;
  // The application's support folder (preferences, database, cache).
  virtual QString appSupportFolder() const;

  // The registered folders (the platform's own when none are).
  static const StandardPaths& instance();
  static QString documents() { return instance().documentsFolder(); }
  static QString appSupport() { return instance().appSupportFolder(); }
};

// Two given folders in place of the platform's.
class FixedStandardPaths : public StandardPaths {
 public:
  FixedStandardPaths(QString documents, QString appSupport)
      : documents_(std::move(documents)), appSupport_(std::move(appSupport)) {}
  QString documentsFolder() const override { return documents_; }
  QString appSupportFolder() const override { return appSupport_; }

 private:
  QString documents_;
  QString appSupport_;
};

}  // namespace platform
