#pragma once
// One test's runs of the whole program (KwalMain) in this process, headless
// and unpaced over the test data: a user folder and a folder for pictures of
// their own, the log gathered while the object lives, and what the runs
// leave behind put back when it goes (GameRunScope).
//
// Header only: the suites that do not link the application never see it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/entry.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal::testing {

// Puts the demo data's saved profile (its USER.BIN) into a run's user folder,
// so the run starts with that profile's records and settings.
inline void CopyDemoProfile(const std::filesystem::path& user_folder) {
  std::filesystem::copy_file(std::filesystem::path(KWAL_TEST_DATA_DIR) / "demo_user" / "USER.BIN",
                             user_folder / "USER.BIN");
}

class WholeProgramRun {
 public:
  WholeProgramRun() {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
    });
  }
  ~WholeProgramRun() {
    platform::SetLogSink({});
    platform::SetLogLevel(platform::LogLevel::kInfo);
  }
  WholeProgramRun(const WholeProgramRun&) = delete;
  WholeProgramRun& operator=(const WholeProgramRun&) = delete;

  // The program on "kwal --headless --unpaced --data-dir <test data>
  // --user-dir <user folder>" followed by `arguments`; its exit status. The
  // run draws only the frames it saves as screenshots
  // (--draw-screenshots-only): rasterising every frame in software would be
  // most of its time. A test whose observer reads pictures itself asks for
  // every frame with DrawEveryFrame (a read of an undrawn one fails the run).
  int Run(std::vector<std::string> arguments, const FrameStepObserver& observer = {}) {
    if (!draw_every_frame_) arguments.insert(arguments.begin(), "--draw-screenshots-only");
    arguments.insert(arguments.begin(), {"kwal", "--headless", "--unpaced", "--data-dir", KWAL_TEST_DATA_DIR,
                                         "--user-dir", user_.path().string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data(), observer);
  }

  void DrawEveryFrame() { draw_every_frame_ = true; }

  // The value of a --screenshot argument that writes picture `name`.
  std::string Shot(int frame, const std::string& name) const {
    return std::to_string(frame) + ":" + ShotPath(name).string();
  }
  std::filesystem::path ShotPath(const std::string& name) const { return shots_.path() / (name + ".png"); }
  // The picture matches the golden of the same name (in the game's goldens
  // unless another suite's folder is given).
  void ExpectShot(const std::string& name, std::uint32_t tolerance = 8, std::uint32_t max_pixels_off = 200,
                  const std::string& goldens = "game") const {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng(ShotPath(name).string(), &image)) << name;
    ExpectMatchesGolden(image, goldens, name, tolerance, max_pixels_off);
  }

  bool Logged(std::string_view line) const { return log_.find(line) != std::string::npos; }
  // Whether every one of `lines` was logged, each after the one before it; a
  // failure names the first line missing or out of order and shows the log.
  ::testing::AssertionResult LoggedInOrder(std::span<const char* const> lines) const {
    std::size_t at = 0;
    for (const char* line : lines) {
      const std::size_t found = log_.find(line, at);
      if (found == std::string::npos) {
        return ::testing::AssertionFailure() << "missing, or out of order: " << line << "\n" << log_;
      }
      at = found;
    }
    return ::testing::AssertionSuccess();
  }
  const std::string& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  const TempFolder& user() const { return user_; }

 private:
  GameRunScope scope_;
  TempFolder user_;
  TempFolder shots_;
  std::string log_;
  bool draw_every_frame_ = false;
};

// A replay file among the tests' fixtures ("game/fixtures/walk.replay").
inline std::string TestFixture(const std::string& relative) {
  return std::string(KWAL_TEST_SOURCE_DIR) + "/" + relative;
}

}  // namespace kwal::testing
