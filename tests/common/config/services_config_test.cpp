// The environment preference: 0 when absent, and read once per process.
#include <gtest/gtest.h>

#include "common/config/services_config.h"
#include "support/test_helpers.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

class ServicesConfigTest : public ::testing::Test {
 protected:
  // Opens a store under this fixture's own name before dropping the value kept in memory, so a
  // read made by an earlier test of the process cannot answer here.
  void SetUp() override {
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-services-config"));
    ServicesConfig::resetForTests();
  }
  void TearDown() override {
    ServicesConfig::resetForTests();
    SharedPrefs::reopenForTests(QStringLiteral("hcwt-test-closed"));
  }
  testing_support::TempRoots roots_;
};

TEST_F(ServicesConfigTest, AbsentMeansProduction) { EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 0); }

TEST_F(ServicesConfigTest, ReadsThePreferenceOnce) {
  // 2 is stored before the first read, which is the one that counts: the getter keeps its result
  // until it is reset.
  SharedPrefs::set(PrefKeys::homeEnvironment, 2);
  EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 2);
  SharedPrefs::set(PrefKeys::homeEnvironment, 1);
  EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 2);  // a change waits for the next start
  ServicesConfig::resetForTests();
  EXPECT_EQ(ServicesConfig::getHomeEnvironment(), 1);
}

TEST_F(ServicesConfigTest, KeepsAnyOtherValueAsItIs) {
  // 5000000000 does not fit in 32 bits, so the preference must stay a 64-bit integer all the way
  // from the store to the getter.
  SharedPrefs::set(PrefKeys::homeEnvironment, qint64(5000000000));
  EXPECT_EQ(ServicesConfig::getHomeEnvironment(), qint64(5000000000));
}

}  // namespace
