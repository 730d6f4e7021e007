// The network job manager as the screens below the network library see it
// before (or without) the network library's own.
#include "modes/net/net_jobs.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(NetJobsTest, WithoutTheNetworkLibraryTheNetworkIsOffAndEveryJobStaysIdle) {
  SetNetJobServices({});
  CreateNetJobManager();
  EXPECT_FALSE(HasNetJobManager());
  EXPECT_TRUE(IsNetJobOffline());
  StartNetJob(kNetJobDeviation, 0);
  SetNetJobPanel(1);
  EXPECT_EQ(GetNetJobState(), kNetJobIdle);
  EXPECT_EQ(GetNetJobResultCode(), -1);
  EXPECT_EQ(GetNetJobReply(), nullptr);
  EXPECT_EQ(GetNetJobDeviations().valid, 0);
}

}  // namespace
}  // namespace kwal
