// replay_typist: plays the game headless with a key replay that it writes
// as it goes, typing side 0's words by one fixed rule, so that a typed
// replay can be made again, frame for frame, whenever the game's play
// changes:
//
//   replay_typist --out FILE [--lead N] [--key-every N] [--word-gap N]
//                 [--among-equals first|last|shortest|longest]
//                 [--returns-after TEXT] [--returns-until TEXT] [--returns N]
//                 [--return-every N] -- <kwal arguments>
//
// Each word a box offers is typed N (--lead, 4) frames after the box can
// first be typed (side 0 may lock on to it), a key every --key-every (3)
// frames, each released one frame after it went down, and no word starts
// before --word-gap (12) frames after the last key of the one before. The
// boxes are taken in the order they became typable; of boxes that did so
// in one frame, --among-equals picks the first (lowest id, the default),
// the last, the shortest or the longest word (the lower id among words of
// one length); a box whose first key would lock on to another box of lower
// id waits. A box that closes before its word is done (its target went
// down) takes no further keys, and the next word may start at once; a box
// that opens again counts as a new word. Once a log line holding
// --returns-after appears, no new word is begun, and Return is pressed
// every --return-every (40) frames from the first frame divisible by that
// which lies at least that many frames after the last word's last key,
// --returns (0) times at most, and no more once a log line holding
// --returns-until has appeared.
//
// FILE gets the replay: its comment lines from the top of an existing FILE
// (the description of the run) are kept, then the events. The game's log
// goes to stderr; the game's arguments should hold --headless --unpaced
// --frames N and no --replay.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "ascii_keys.h"
#include "game/shell/entry.h"
#include "platform/input/replay_file.h"
#include "platform/input/replay_keyboard.h"
#include "platform/log.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_mgr.h"

namespace {

using kwal::platform::ReplayEvent;

constexpr std::uint8_t kReturnKey = 0x1C;

struct Rule {
  std::uint32_t lead = 4;
  std::uint32_t key_every = 3;
  std::uint32_t word_gap = 12;
  std::string returns_after;
  std::string returns_until;
  std::uint32_t returns = 0;
  std::uint32_t return_every = 40;
  // Which of the boxes that opened in one frame is typed first: the lowest
  // id ("first"), the highest ("last"), the shortest word or the longest
  // (the lower id among those of one length).
  std::string among_equals = "first";
};

// A word on a box, as first seen typable.
struct SeenWord {
  std::string keys;
  std::uint32_t frame = 0;
  bool typed = false;
};

class Typist {
 public:
  explicit Typist(Rule rule) : rule_(std::move(rule)) {}

  void OnLog(std::string_view message) {
    if (!rule_.returns_after.empty() && !returns_due_ && message.find(rule_.returns_after) != std::string_view::npos) {
      returns_due_ = true;
    }
    if (!rule_.returns_until.empty() && message.find(rule_.returns_until) != std::string_view::npos) {
      returns_done_ = true;
    }
  }

  // After each frame step: `frame` is the poll the next keys go to.
  void AfterStep(kwal::platform::ReplayKeyboard& keyboard) {
    const std::uint32_t frame = keyboard.next_local_frame();
    WatchBoxes(frame);
    if (!typing_ && !returns_due_ && frame >= next_word_frame_) StartWord(frame);
    if (typing_ && frame == next_key_frame_) TypeKey(keyboard, frame);
    if (returns_due_ && !typing_) PressReturns(keyboard, frame);
  }

  bool failed() const { return failed_; }
  const std::vector<ReplayEvent>& events() const { return events_; }

 private:
  void WatchBoxes(std::uint32_t frame) {
    kwal::WordBoxMgrClass* manager = kwal::GetWordBoxMgr();
    std::map<int, SeenWord> still;
    if (manager != nullptr) {
      for (const auto& [id, box] : manager->Boxes()) {
        const kwal::TypingJudge* judge = box->Judge(0);
        if (judge == nullptr || !kwal::IsJudgeTypable(*judge)) continue;
        const std::string keys(judge->keys.data());
        const bool candidate = manager->IsCandidate(*box, 0);
        auto known = seen_.find(id);
        // A typed word is done with once its box closes: the box may open
        // again with a new word, the same or another.
        const bool done = known != seen_.end() && known->second.typed && !candidate &&
                          !(typing_ && id == word_id_);
        if (known != seen_.end() && known->second.keys == keys && !done) {
          still.emplace(id, known->second);
        } else if (candidate) {
          still.emplace(id, SeenWord{keys, frame, false});
        }
      }
    }
    seen_ = std::move(still);
    if (typing_ && seen_.find(word_id_) == seen_.end()) {
      // Its target went down before the word was done (a guard broken, a
      // shot struck): the rest of the word is not typed, and the next word
      // may begin at once.
      std::fprintf(stderr, "replay_typist: box %d closed after %zu of the keys of \"%s\" at frame %u\n", word_id_,
                   typed_, word_keys_.c_str(), static_cast<unsigned>(frame));
      typing_ = false;
      next_word_frame_ = frame;
    }
  }

  void StartWord(std::uint32_t frame) {
    kwal::WordBoxMgrClass* manager = kwal::GetWordBoxMgr();
    if (manager == nullptr) return;
    int chosen = -1;
    std::uint32_t chosen_frame = 0;
    for (const auto& [id, word] : seen_) {
      if (word.typed || word.frame + rule_.lead > frame) continue;
      kwal::SingleWordBoxClass* box = manager->FindWordBox(id);
      if (box == nullptr || !manager->IsCandidate(*box, 0) || !FirstKeyLocksOn(*manager, id, word.keys)) continue;
      if (chosen < 0 || word.frame < chosen_frame ||
          (word.frame == chosen_frame && TakesPrecedence(word.keys, seen_[chosen].keys))) {
        chosen = id;
        chosen_frame = word.frame;
      }
    }
    if (chosen < 0) return;
    SeenWord& word = seen_[chosen];
    word.typed = true;
    word_id_ = chosen;
    word_keys_ = word.keys;
    typing_ = true;
    typed_ = 0;
    next_key_frame_ = frame;
  }

  // Whether a word beats one on a box of lower id that opened in the same frame.
  bool TakesPrecedence(const std::string& keys, const std::string& chosen) const {
    if (rule_.among_equals == "last") return true;
    if (rule_.among_equals == "shortest") return keys.size() < chosen.size();
    if (rule_.among_equals == "longest") return keys.size() > chosen.size();
    return false;
  }

  // The first key locks on to the first box in id order that it can
  // start: none before this one may start with it.
  static bool FirstKeyLocksOn(const kwal::WordBoxMgrClass& manager, int id, const std::string& keys) {
    if (keys.empty()) return false;
    const int first = std::tolower(static_cast<unsigned char>(keys[0]));
    for (const auto& [other_id, other] : manager.Boxes()) {
      if (other_id >= id) break;
      const kwal::TypingJudge* judge = other->Judge(0);
      if (judge == nullptr || !manager.IsCandidate(*other, 0)) continue;
      for (const char* c = judge->first_keys_all.data(); *c != '\0'; ++c) {
        if (std::tolower(static_cast<unsigned char>(*c)) == first) return false;
      }
    }
    return true;
  }

  void TypeKey(kwal::platform::ReplayKeyboard& keyboard, std::uint32_t frame) {
    kwal::WordBoxMgrClass* manager = kwal::GetWordBoxMgr();
    if (typed_ > 0 && (manager == nullptr || manager->targets[0] != manager->FindWordBox(word_id_))) {
      std::fprintf(stderr, "replay_typist: the first key of \"%s\" did not lock on to box %d\n", word_keys_.c_str(),
                   word_id_);
      failed_ = true;
      EndWord(frame);
      return;
    }
    kwal::netkey_tool::KeyStroke stroke;
    // The judge shows the keys in capitals; they are typed without Shift.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word_keys_[typed_])));
    if (!kwal::netkey_tool::FindKeyStroke(c, kwal::KeyboardLayout::kJis, &stroke) || stroke.shift) {
      std::fprintf(stderr, "replay_typist: no plain key types '%c' of \"%s\"\n", c, word_keys_.c_str());
      failed_ = true;
      EndWord(frame);
      return;
    }
    Press(keyboard, frame, stroke.key_code);
    last_key_frame_ = frame;
    if (++typed_ == word_keys_.size()) {
      EndWord(frame);
    } else {
      next_key_frame_ = frame + rule_.key_every;
    }
  }

  void EndWord(std::uint32_t frame) {
    typing_ = false;
    next_word_frame_ = frame + rule_.word_gap;
  }

  void PressReturns(kwal::platform::ReplayKeyboard& keyboard, std::uint32_t frame) {
    if (returns_pressed_ >= rule_.returns || returns_done_) return;
    if (first_return_frame_ == 0) {
      const std::uint32_t earliest = last_key_frame_ + rule_.return_every;
      first_return_frame_ = (earliest + rule_.return_every - 1) / rule_.return_every * rule_.return_every;
    }
    if (frame == first_return_frame_ + returns_pressed_ * rule_.return_every) {
      Press(keyboard, frame, kReturnKey);
      ++returns_pressed_;
    }
  }

  void Press(kwal::platform::ReplayKeyboard& keyboard, std::uint32_t frame, std::uint8_t key) {
    for (const ReplayEvent event : {ReplayEvent{frame, 0, key, true}, ReplayEvent{frame + 1, 0, key, false}}) {
      keyboard.AddKeyEvent(event);
      events_.push_back(event);
    }
  }

  Rule rule_;
  std::map<int, SeenWord> seen_;
  bool typing_ = false;
  int word_id_ = -1;
  std::string word_keys_;
  std::size_t typed_ = 0;
  std::uint32_t next_key_frame_ = 0;
  std::uint32_t next_word_frame_ = 0;
  std::uint32_t last_key_frame_ = 0;
  bool returns_due_ = false;
  bool returns_done_ = false;
  std::uint32_t first_return_frame_ = 0;
  std::uint32_t returns_pressed_ = 0;
  bool failed_ = false;
  std::vector<ReplayEvent> events_;
};

// The comment lines at the top of an existing replay file.
std::string KeptDescription(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string kept;
  std::string line;
  bool header_seen = false;
  while (std::getline(in, line)) {
    if (!header_seen && line.rfind("kwal-replay", 0) == 0) {
      header_seen = true;
      continue;
    }
    if (line.empty() || line[0] != '#') break;
    if (line == "# frame channel key state") continue;
    kept += line + "\n";
  }
  return kept;
}

char Hex(unsigned value) { return "0123456789ABCDEF"[value & 15]; }

bool WriteReplay(const std::filesystem::path& path, const std::string& description,
                 const std::vector<ReplayEvent>& events) {
  std::ostringstream out;
  out << "kwal-replay 1\n" << description << "# frame channel key state\n";
  for (const ReplayEvent& event : events) {
    out << event.frame << ' ' << static_cast<int>(event.channel) << " 0x" << Hex(event.key_code >> 4)
        << Hex(event.key_code) << (event.down ? " down\n" : " up\n");
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << out.str();
  return static_cast<bool>(file);
}

void Usage() {
  std::fprintf(stderr,
               "usage: replay_typist --out FILE [--lead N] [--key-every N] [--word-gap N]\n"
               "                     [--returns-after TEXT] [--returns N] [--return-every N] -- <kwal arguments>\n");
}

std::optional<std::uint32_t> Count(const char* text) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || value > 1000000) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

int main(int argc, char** argv) {
  Rule rule;
  std::filesystem::path out;
  int game_from = argc;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      game_from = i + 1;
      break;
    }
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    const char* value = argv[++i];
    std::optional<std::uint32_t> number = Count(value);
    if (arg == "--out") {
      out = value;
    } else if (arg == "--among-equals" &&
               (std::string_view(value) == "first" || std::string_view(value) == "last" ||
                std::string_view(value) == "shortest" || std::string_view(value) == "longest")) {
      rule.among_equals = value;
    } else if (arg == "--returns-after") {
      rule.returns_after = value;
    } else if (arg == "--returns-until") {
      rule.returns_until = value;
    } else if (number && arg == "--lead") {
      rule.lead = *number;
    } else if (number && arg == "--key-every" && *number > 1) {
      rule.key_every = *number;
    } else if (number && arg == "--word-gap") {
      rule.word_gap = *number;
    } else if (number && arg == "--returns") {
      rule.returns = *number;
    } else if (number && arg == "--return-every" && *number > 1) {
      rule.return_every = *number;
    } else {
      Usage();
      return 2;
    }
  }
  if (out.empty() || game_from >= argc) {
    Usage();
    return 2;
  }

  const std::string description = KeptDescription(out);
  // The game plays an empty replay that the typist fills as it goes.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() /
                                      ("replay_typist_" + std::to_string(::getpid()) + ".replay");
  std::ofstream(empty) << "kwal-replay 1\n";

  Typist typist(rule);
  kwal::platform::SetLogLevel(kwal::platform::LogLevel::kDebug);
  kwal::platform::SetLogSink([&typist](kwal::platform::LogLevel, std::string_view message) {
    typist.OnLog(message);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
  });

  std::vector<std::string> arguments = {"kwal"};
  for (int i = game_from; i < argc; ++i) arguments.emplace_back(argv[i]);
  arguments.insert(arguments.end(), {"--replay", empty.string()});
  std::vector<char*> game_argv;
  for (std::string& argument : arguments) game_argv.push_back(argument.data());
  const int status = kwal::KwalMain(static_cast<int>(game_argv.size()), game_argv.data(), [&typist](std::uint64_t) {
    if (kwal::platform::ReplayKeyboard* keyboard = kwal::RunningReplayKeyboard()) typist.AfterStep(*keyboard);
  });
  std::filesystem::remove(empty);
  kwal::platform::SetLogSink({});

  if (!WriteReplay(out, description, typist.events())) {
    std::fprintf(stderr, "replay_typist: cannot write %s\n", out.c_str());
    return 1;
  }
  std::fprintf(stderr, "replay_typist: %zu events written to %s; the game exited %d\n", typist.events().size(),
               out.c_str(), status);
  return status != 0 || typist.failed() ? 1 : 0;
}
