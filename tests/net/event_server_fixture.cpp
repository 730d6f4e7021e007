/*
 * Points the real client at a local HTTPS server by writing a settings file with that server's
 * port and certificate file, then reading it and starting the client. A failed step leaves
 * client_started false for the test to check. Requests reach the current answer on server threads,
 * so it is read and replaced under one lock.
 */
#include "net/event_server_fixture.h"

#include <thread>

#include "net/settings_file.h"
#include "net/event_server_client.h"
#include "net/network_services.h"
#include "net/network_settings.h"

namespace kwal::test {

EventServerTest::EventServerTest()
    : answer_([](const testing::LoopbackRequest& request) {
        return testing::LoopbackReply{200, "0\t" + request.path};
      }),
      server([this](const testing::LoopbackRequest& request) {
        // Held while the answer runs, so SetAnswer waits for an answer in progress. An answer that
        // called SetAnswer itself would deadlock.
        std::lock_guard guard(answer_lock_);
        return answer_(request);
      }) {
  const std::string settings = "[EVENTSERVER]\r\nhost=127.0.0.1\r\nport=" + std::to_string(server.port()) +
                               "\r\nca_file=" + server.ca_file().string() + "\r\n";
  if (!server.started() || !user.Write("kwal.ini", settings)) return;
  PrepareSettingsFile(user.path());
  ReadNetworkSettings();
  client_started = StartEventServerClient() != 0;
}

EventServerTest::~EventServerTest() { StopEventServerClient(); }

void EventServerTest::SetAnswer(Answer answer) {
  std::lock_guard guard(answer_lock_);
  answer_ = std::move(answer);
}

bool EventServerTest::WaitUntilFinished(std::int32_t id, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (NetIsRequestPending(id)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace kwal::test
