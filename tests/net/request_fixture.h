#pragma once
// A fresh game record for the request builders: the default record with
// the network key "ABCDEFGH12345678", the default rank bounds and a fixed
// local date.

#include <gtest/gtest.h>

#include <string>

#include "net/event_server_request.h"

namespace kwal::test {

inline constexpr const char* kTestNetworkKeyField = "nwk=ABCD-EFGH-1234-5678";

void ResetRequestRecord();

// The form of a request without its final zero byte (which it checks).
std::string FormText(const EventServerRequest& request);
std::string PathText(const EventServerRequest& request);

class RequestRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRequestRecord(); }
  void TearDown() override { ResetRequestRecord(); }
};

}  // namespace kwal::test
