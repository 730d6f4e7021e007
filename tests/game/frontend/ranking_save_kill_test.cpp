// The save that carries the ranking name entry's row, killed at each step of
// its write. The program runs as a process of its own on the time-mode
// replay, over a save whose table the play enters (low_ranking_save_fixture);
// once it has logged the row, the next save is the one that writes it, and
// the program is killed (SIGKILL) as soon as that save reaches the step. The
// next start must load a whole save: the one before the row or the one with
// it, never the defaults, and clear away what the killed write left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frontend/low_ranking_save_fixture.h"
#include "gamestate/user_data_store.h"
#include "platform/log.h"
#include "support/temp_folder.h"
#include "support/whole_program_run.h"

extern char** environ;

namespace kwal {
namespace {

constexpr char kRowLogged[] = "name entry: ranking written";

struct KillPoint {
  const char* step;
  const char* file;     // in the per-user folder
  std::uint32_t event;  // inotify's
};

// In the order the save takes them (platform/atomic_file.cpp).
constexpr KillPoint kKillPoints[] = {
    {"the new save's temporary file is created", "USER.BIN.tmp", IN_CREATE},
    {"the temporary file is written and flushed", "USER.BIN.tmp", IN_CLOSE_WRITE},
    {"the old save is kept as the backup", "USER.BIN.bak", IN_MOVED_TO},
    {"the new save takes the save file's name", "USER.BIN", IN_MOVED_TO},
};

// How the run ended.
struct KilledRun {
  bool row_logged = false;
  bool killed = false;
  std::string log;
};

// Runs the program on the fixture folder and kills it when, after the row was
// logged, `point`'s step happens in the folder.
KilledRun RunAndKill(const std::filesystem::path& user, const KillPoint& point) {
  KilledRun run;
  const int watch_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch_fd, 0);
  EXPECT_GE(inotify_add_watch(watch_fd, user.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO), 0);
  int pipe_fds[2];
  EXPECT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
  fcntl(pipe_fds[0], F_SETFL, fcntl(pipe_fds[0], F_GETFL) | O_NONBLOCK);

  const std::string replay = testing::TestFixture("game/fixtures/time_mode_abc.replay");
  std::vector<std::string> arguments = {KWAL_PROGRAM,  "--headless",
                                        "--unpaced",   "--draw-screenshots-only",
                                        "--data-dir",  KWAL_TEST_DATA_DIR,
                                        "--user-dir",  user.string(),
                                        "--frames",    "2400",
                                        "--stage",     "1",
                                        "--time-mode", "--replay",
                                        replay};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = {"KWAL_LOG=debug", "SDL_AUDIODRIVER=dummy"};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "KWAL_LOG=", 9) != 0) environment.emplace_back(*variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  EXPECT_EQ(spawned, 0) << std::strerror(spawned);

  bool open = spawned == 0;
  while (open && !run.killed) {
    pollfd fds[2] = {{pipe_fds[0], POLLIN, 0}, {watch_fd, POLLIN, 0}};
    if (poll(fds, 2, 1000) < 0 && errno != EINTR) break;
    // The log first: the row's line comes before its save.
    char text[4096];
    for (;;) {
      const ssize_t got = read(pipe_fds[0], text, sizeof(text));
      if (got > 0) {
        run.log.append(text, static_cast<std::size_t>(got));
        continue;
      }
      if (got == 0) open = false;  // the program ended
      break;
    }
    run.row_logged = run.row_logged || run.log.find(kRowLogged) != std::string::npos;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch_fd, events, sizeof(events))) > 0;) {
      for (char* at = events; at < events + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (run.row_logged && (event->mask & point.event) != 0 && event->len > 0 &&
            std::strcmp(event->name, point.file) == 0) {
          kill(child, SIGKILL);
          run.killed = true;
        }
        at += sizeof(inotify_event) + event->len;
      }
    }
  }
  if (child > 0) {
    if (!run.killed) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  }
  close(pipe_fds[0]);
  close(watch_fd);
  return run;
}

TEST(RankingSaveKillTest, ASaveKilledAtAnyStepLeavesTheSaveBeforeTheRowOrTheSaveWithIt) {
  for (const KillPoint& point : kKillPoints) {
    SCOPED_TRACE(point.step);
    TempFolder user;
    RankingEntry before[kRankingEntryCount];
    testing::WriteLowRankingSave(user.path(), before);

    const KilledRun run = RunAndKill(user.path(), point);
    ASSERT_TRUE(run.row_logged) << run.log;
    ASSERT_TRUE(run.killed) << "the save never reached the step:\n" << run.log;

    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    UserDataStore next_start;
    const bool loaded = next_start.Load(user.path(), StartSwitches{});
    platform::SetLogSink({});
    ASSERT_TRUE(loaded) << "the next start found no whole save";
    const RankingEntry* rows = next_start.record().ranking;
    const std::uint8_t abc[] = {0, 1, 2};
    const bool with_row = std::memcmp(rows[testing::kFirstLowRankingRow].letters, abc, sizeof(abc)) == 0 &&
                          std::memcmp(&rows[testing::kFirstLowRankingRow + 1],
                                      &before[testing::kFirstLowRankingRow], 4 * sizeof(RankingEntry)) == 0;
    const bool before_row = std::memcmp(rows, before, sizeof(before)) == 0;
    EXPECT_TRUE(with_row || before_row) << "the table is neither the one before the row nor the one with it";
    EXPECT_EQ(std::memcmp(rows, before, testing::kFirstLowRankingRow * sizeof(RankingEntry)), 0);
    // Once the new save has its name, the row is there for good.
    if (std::strcmp(point.file, "USER.BIN") == 0) EXPECT_TRUE(with_row);
    for (const char* leftover : {"USER.BIN.tmp", "USER.BIN.bak.tmp"}) {
      EXPECT_FALSE(std::filesystem::exists(user.path() / leftover)) << leftover;
    }
  }
}

}  // namespace
}  // namespace kwal
