// Both real-time channels new for each test. The socket managers live in
// the locator, which outlives a test when a program runs all its tests in
// one process: without this, one test's keys, timing, reconnect count or
// pending reconnect reach the next. A member declared before everything that
// uses the channels, so it goes last.
#pragma once

#include "platform/get.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"

namespace testing_support {

class FreshChannels {
 public:
  FreshChannels() { drop(); }
  ~FreshChannels() { drop(); }
  FreshChannels(const FreshChannels&) = delete;
  FreshChannels& operator=(const FreshChannels&) = delete;

 private:
  static void drop() {
    platform::Get::remove<SocketManager>();
    platform::Get::remove<MQSocketManager>();
  }
};

}  // namespace testing_support
