#pragma once
// The event-server client started the way the game starts it (settings file
// in a per-user folder, ReadNetworkSettings, StartEventServerClient), talking
// HTTPS to a loopback server whose answers each test chooses.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "loopback_server/loopback_https_server.h"
#include "support/temp_folder.h"

namespace kwal::test {

class EventServerTest : public ::testing::Test {
 private:
  // Before the server, which calls the answer from its threads until it goes.
  std::mutex answer_lock_;
  std::function<testing::LoopbackReply(const testing::LoopbackRequest&)> answer_;

 protected:
  using Answer = std::function<testing::LoopbackReply(const testing::LoopbackRequest&)>;

  EventServerTest();
  ~EventServerTest() override;

  // What the server answers from now on (by default "0", a TAB and the path).
  void SetAnswer(Answer answer);
  // Waits until the request is finished; false after `limit`.
  bool WaitUntilFinished(std::int32_t id, std::chrono::milliseconds limit = std::chrono::seconds(10));

  TempFolder user;
  testing::LoopbackHttpsServer server;
  bool client_started = false;
};

}  // namespace kwal::test
