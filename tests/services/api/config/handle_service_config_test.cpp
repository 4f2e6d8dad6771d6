// Endpoint extraction from a services configuration.
#include <gtest/gtest.h>

#include "pages/splash/splash_logic.h"
#include "utils/common/server_endpoints.h"

namespace {

// Turns lists of named address and port entries into endpoints through
// SplashLogic::applyServiceConfig() and reads the result from ServerEndpoints::current(). That
// object outlives a single test, so the fixture clears it before and after each one. The tests fix
// the rules for names, repeats, absent entries and ports; the port stays text in an entry, so
// malformed ones can be passed in.
ServicesConfigInfo entry(const char* name, const char* addr, const char* port) {
  ServicesConfigInfo info;
  info.cnf_name = QString::fromUtf8(name);
  info.svr_addr = QString::fromUtf8(addr);
  info.svr_port = QString::fromUtf8(port);
  return info;
}

class HandleServiceConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerEndpoints::current() = {}; }
  void TearDown() override { ServerEndpoints::current() = {}; }

  // Runs the extraction; answers whether the endpoints were set.
  bool handle(const QList<ServicesConfigInfo>& entries) {
    RespServicesConfig config;
    config.data = entries;
    return SplashLogic::applyServiceConfig(config);
  }
  const ServerEndpoints& endpoints() { return ServerEndpoints::current(); }
};

TEST_F(HandleServiceConfigTest, SetsTheFourEndpoints) {
  // Socket entries split into host and numeric port, while API entries become a base URL of
  // address, colon, port and closing slash, with the port kept even when it is 443. The fifth
  // entry has an unknown name, so its port "y" does no harm.
  EXPECT_TRUE(handle({entry("tradestock", "10.0.0.1", "7001"), entry("hqsocket", "10.0.0.2", "7002"),
                      entry("financeappapi", "http://api.example", "8080"),
                      entry("hqdataapistc", "https://quotes.example", "443"), entry("other", "x", "y")}));
  EXPECT_EQ(endpoints().tradeSocketHost, QStringLiteral("10.0.0.1"));
  EXPECT_EQ(endpoints().tradeSocketPort, 7001);
  EXPECT_EQ(endpoints().marketSocketHost, QStringLiteral("10.0.0.2"));
  EXPECT_EQ(endpoints().marketSocketPort, 7002);
  EXPECT_EQ(endpoints().businessApiBaseUrl, QStringLiteral("http://api.example:8080/"));
  EXPECT_EQ(endpoints().marketDataApiBaseUrl, QStringLiteral("https://quotes.example:443/"));
}

TEST_F(HandleServiceConfigTest, WithoutHqsocketTheMarketSocketStaysUnset) {
  EXPECT_TRUE(handle({entry("tradestock", "10.0.0.1", "7001"), entry("financeappapi", "http://api.example", "8080"),
                      entry("hqdataapistc", "http://quotes.example", "80")}));
  // A missing name is no failure: handle() still answers true, and the socket keeps the empty host
  // and port 0 from SetUp().
  EXPECT_TRUE(endpoints().marketSocketHost.isEmpty());
  EXPECT_EQ(endpoints().marketSocketPort, 0);
  EXPECT_EQ(endpoints().tradeSocketPort, 7001);
  EXPECT_EQ(endpoints().businessApiBaseUrl, QStringLiteral("http://api.example:8080/"));
  EXPECT_EQ(endpoints().marketDataApiBaseUrl, QStringLiteral("http://quotes.example:80/"));
}

TEST_F(HandleServiceConfigTest, NamesAreExactAndTheLaterEntryWins) {
  EXPECT_TRUE(handle({entry("hqsocket", "first", "1"), entry("HQSocket", "upper", "2"), entry("hqsocket ", "space", "3"),
                      entry("hqsocket", "second", "4")}));
  // Host and port both come from the last exact match: "first" and 1 are overwritten by "second"
  // and 4.
  EXPECT_EQ(endpoints().marketSocketHost, QStringLiteral("second"));
  EXPECT_EQ(endpoints().marketSocketPort, 4);
}

TEST_F(HandleServiceConfigTest, APortThatIsNoDecimalIntegerStopsEverything) {
  for (const char* port : {"80a", "", "0x50", "1.5"}) {
    ServerEndpoints::current() = {};
    EXPECT_FALSE(handle({entry("tradestock", "10.0.0.1", "7001"), entry("financeappapi", "http://api", port)}))
        << port;
    // The valid tradestock entry comes first, yet its host is not stored either: a bad port in a
    // later entry that is used leaves the endpoints untouched.
    EXPECT_TRUE(endpoints().tradeSocketHost.isEmpty()) << port;
    EXPECT_TRUE(endpoints().businessApiBaseUrl.isEmpty()) << port;
  }
}

TEST_F(HandleServiceConfigTest, AnUnusedEntryWithABadPortIsIgnored) {
  // Ports are judged for the names in use, so backup with "not-a-port" does not stop the
  // tradestock entry behind it.
  EXPECT_TRUE(handle({entry("backup", "x", "not-a-port"), entry("tradestock", "10.0.0.1", "7001")}));
  EXPECT_EQ(endpoints().tradeSocketPort, 7001);
}

}  // namespace
