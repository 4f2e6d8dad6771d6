// Test fixture: installs the application's maps into the translation runtime
// and gives the runtime back as it was found.
#pragma once

#include <gtest/gtest.h>

#include "platform/translations.h"
#include "utils/translation/messages.h"

class InstalledMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMaps_ = platform::Translations::instance().maps();
    savedLocale_ = platform::Translations::instance().localeName();
    Messages::install();
  }
  void TearDown() override {
    platform::Translations::instance().setMaps(savedMaps_);
    platform::Translations::instance().setLocale(savedLocale_);
  }
  static void useLocale(const QString& name) { platform::Translations::instance().setLocale(name); }

 private:
  QHash<QString, platform::Translations::Map> savedMaps_;
  QString savedLocale_;
};
