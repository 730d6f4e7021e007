/*
 * Runs KwalMain headless inside the test process and checks its return value, the single-instance
 * lock, the creation of the user folder and the text logged when another instance holds the lock.
 * The fixture gives each test its own data and user folders, writes the start text into the data
 * folder and collects log messages in a string.
 */
#include "app/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/system_utilities.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// "二重起動" in CP932.
constexpr const char kSecondInstanceText[] = "\x93\xf1\x8f\x64\x8b\x4e\x93\xae";

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.Write("dstart.txt", kSecondInstanceText));
    // The sink captures this, so TearDown has to replace it before log_ goes away.
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_ += message; });
  }
  void TearDown() override { platform::SetLogSink({}); }

  int Run(std::vector<std::string> extra) {
    std::vector<std::string> arguments = {
        "kwal", "--headless", "--data-dir", data_.path().string(), "--user-dir", user_.path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // argv holds pointers into the strings of arguments, so that vector must not change until
    // KwalMain returns.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data());
  }

  TempFolder data_;
  TempFolder user_;
  std::string log_;
};

TEST_F(EntryTest, HeadlessRunStepsItsFramesAndExitsZero) {
  EXPECT_EQ(Run({"--frames", "30"}), 0);
  // The instance lock is free again for the next run.
  EXPECT_TRUE(CreateSingleInstanceMutex(user_.path(), kSingleInstanceName).has_value());
}

TEST_F(EntryTest, SecondInstanceShowsTheStartTextAndExitsMinusOne) {
  std::optional<platform::SingleInstanceLock> first =
      CreateSingleInstanceMutex(user_.path(), kSingleInstanceName);
  ASSERT_TRUE(first.has_value());
  // This is the int KwalMain returns, not a process status cut to eight bits.
  EXPECT_EQ(Run({"--frames", "30"}), -1);
  EXPECT_NE(log_.find(kSecondInstanceText), std::string::npos) << log_;
  // The first instance still holds its lock.
  EXPECT_FALSE(CreateSingleInstanceMutex(user_.path(), kSingleInstanceName).has_value());
}

TEST_F(EntryTest, CreatesAMissingUserFolder) {
  TempFolder parent;
  const std::filesystem::path user = parent.path() / "RIMA" / "KWAL体験版";
  // Run is no use here because it passes the existing user_ folder; this path lacks both RIMA and
  // the folder below it.
  std::vector<std::string> arguments = {"kwal",       "--headless",          "--frames",   "1",
                                        "--data-dir", data_.path().string(), "--user-dir", user.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  EXPECT_EQ(KwalMain(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(user));
}

TEST_F(EntryTest, UnknownOptionExitsWithUsageStatus) { EXPECT_EQ(Run({"--bogus"}), 2); }

}  // namespace
}  // namespace kwal
