#include "platform/message_box_helper.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/log.h"
#include "platform/notice_process.h"
#include "platform/sdl_message_box.h"

namespace kwal::platform {
namespace {

// The helper's exit statuses.
constexpr int kStatusOk = 0;
constexpr int kStatusYes = 1;
constexpr int kStatusNo = 2;
constexpr int kStatusNotShown = 3;
constexpr int kStatusUsage = 4;

struct KindName {
  MessageBoxKind kind;
  const char* name;
};
constexpr std::array<KindName, 3> kKindNames = {{
    {MessageBoxKind::kYesNoQuestion, "question"},
    {MessageBoxKind::kWarning, "warning"},
    {MessageBoxKind::kError, "error"},
}};

const char* NameOf(MessageBoxKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return kKindNames[2].name;
}

std::optional<MessageBoxKind> KindNamed(const char* name) {
  for (const KindName& entry : kKindNames) {
    if (std::strcmp(entry.name, name) == 0) return entry.kind;
  }
  return std::nullopt;
}

// SDL's X11 box is drawn by a process SDL forks from the helper: the whole
// group goes, the helper with it.
void EndGroup(int signal_number) {
  kill(0, SIGKILL);
  _exit(128 + signal_number);
}

int StatusOf(MessageBoxAnswer answer) {
  switch (answer) {
    case MessageBoxAnswer::kYes:
      return kStatusYes;
    case MessageBoxAnswer::kNo:
      return kStatusNo;
    case MessageBoxAnswer::kOk:
      return kStatusOk;
  }
  return kStatusOk;
}

}  // namespace

bool IsMessageBoxHelperCall(int argc, char** argv) {
  return argc >= 2 && std::strcmp(argv[1], kMessageBoxHelperSwitch) == 0;
}

int RunMessageBoxHelper(int argc, char** argv) {
  const std::optional<MessageBoxKind> kind = argc == 5 ? KindNamed(argv[2]) : std::nullopt;
  if (!kind) {
    std::fprintf(stderr, "kwal: %s takes a kind (question, warning, error), a caption and a text\n",
                 kMessageBoxHelperSwitch);
    return kStatusUsage;
  }
  // The helper leads a group of its own (the game starts it so; one started
  // by hand is moved), so that ending the group ends no one else.
  setpgid(0, 0);
  struct sigaction action {};
  action.sa_handler = &EndGroup;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
  // Without its video subsystem SDL tries only the desktop tools it knows of
  // and gives up where they are missing; with it, it draws the box itself.
  const bool video = SDL_Init(SDL_INIT_VIDEO) == 0;
  const std::optional<MessageBoxAnswer> answer = ShowSdlMessageBox(argv[3], argv[4], *kind);
  if (video) SDL_Quit();
  return answer ? StatusOf(*answer) : kStatusNotShown;
}

MessageBoxAnswer HelperMessageBoxes::Show(std::string_view caption, std::string_view text,
                                          MessageBoxKind kind) {
  const std::vector<std::string> command = {program_, kMessageBoxHelperSwitch, NameOf(kind),
                                            std::string(caption), std::string(text)};
  const NoticeOutcome outcome = RunNoticeHelper(command, time_limit_);
  const bool question = kind == MessageBoxKind::kYesNoQuestion;
  if (outcome.end == NoticeEnd::kAnswered) {
    if (outcome.exit_status == kStatusYes && question) return MessageBoxAnswer::kYes;
    if (outcome.exit_status == kStatusNo && question) return MessageBoxAnswer::kNo;
    if (outcome.exit_status == kStatusOk && !question) return MessageBoxAnswer::kOk;
  }
  // The log takes CP932 and converts it itself.
  const char* why = outcome.end == NoticeEnd::kTimedOut   ? "closed after its time-out"
                    : outcome.end == NoticeEnd::kStopped  ? "closed on a signal"
                    : outcome.end == NoticeEnd::kAnswered ? "not shown"
                                                          : "not started";
  LogWarning("the message box was %s: %s: %s", why, std::string(caption).c_str(), std::string(text).c_str());
  return question ? MessageBoxAnswer::kNo : MessageBoxAnswer::kOk;
}

}  // namespace kwal::platform
