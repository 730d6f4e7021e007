// Arbitrary word-file payloads through the payload parser, and the lists it
// accepts through word selection. The input is a plain payload (no sealed
// envelope) whose name check must be that of "word/fix_01.bin", as in the
// seeds the data generator writes. The header's two unread words choose the
// selection state: byte 8 the word mode and list, byte 9 the genre, byte 10
// the category, byte 11 the input layout, bytes 12 to 15 the selection flags.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "gamestate/sealed_file.h"
#include "typing/word_file.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace {

constexpr std::string_view kPath = "word/fix_01.bin";

void Check(bool condition) {
  if (!condition) std::abort();
}

class PayloadSource : public kwal::WordFileSource {
 public:
  explicit PayloadSource(std::span<const std::uint8_t> payload) : payload_(payload.begin(), payload.end()) {}
  std::unique_ptr<kwal::WordList> Load(std::string_view) override {
    return kwal::ParseWordPayload(payload_, kwal::PathDigestWord(kPath)).list;
  }

 private:
  std::vector<std::uint8_t> payload_;
};

// Stage 0 outside any genre run, a fixed layout and a generator of its own.
class FixedServices : public kwal::WordRecordServices {
 public:
  explicit FixedServices(kwal::InputLayout layout) : layout_(layout) {}
  int StageNumber() const override { return 0; }
  int ComputeStageWordLevel() override { return 0; }
  int GetTodayGenre() const override { return 0; }
  int GenreRunLeft() const override { return 0; }
  void DecrementGenreRun() override {}
  void EndGenreRun() override {}
  std::uint32_t GameFlags() const override { return 0; }
  void AddDifficultyPoints(int) override {}
  kwal::InputLayout RecordInputLayout() const override { return layout_; }
  std::span<std::uint8_t> PreferredSpellings(int) override { return {}; }
  std::int32_t GameRandom() override {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<std::int32_t>((next_ >> 16) & 0x7FFF);
  }
  std::int32_t StdRandom() override { return GameRandom(); }

 private:
  kwal::InputLayout layout_;
  std::uint32_t next_ = 1;
};

std::uint32_t Le32(const std::uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const kwal::WordFileParse parse = kwal::ParseWordPayload(
      std::vector<std::uint8_t>(input.begin(), input.end()), kwal::PathDigestWord(kPath));
  Check((parse.list != nullptr) == (parse.error == kwal::WordFileError::kNone));
  if (parse.list == nullptr) return 0;
  for (const kwal::WordRecord& record : parse.list->records()) {
    // Every string ends with its NUL inside the list's image.
    Check(record.text.data()[record.text.size()] == '\0');
    Check(record.reading.data()[record.reading.size()] == '\0');
  }

  const std::uint8_t choice = data[8];
  static constexpr int kModes[] = {kwal::kWordModeNormal, kwal::kWordModeMulti, kwal::kWordModeZoom,
                                   kwal::kWordModeQuiz, kwal::kWordModeStaffRoll};
  static constexpr int kLists[] = {10, 33, 63, 71};  // plain, quiz by filter, quiz, special pairs
  PayloadSource source(input);
  FixedServices services(static_cast<kwal::InputLayout>(data[11] % 3));
  kwal::WordListSlots slots(source, services);
  kwal::WordSelection selection(slots, services);
  const int slot = choice & 1;
  slots.LoadWordListFile(slot, kLists[(choice >> 1) & 3]);
  const int mode = kModes[(choice >> 3) % 5];
  switch (mode) {
    case kwal::kWordModeMulti:
      selection.SetMultiWordMode(data[9] % 5, 0);
      break;
    case kwal::kWordModeQuiz:
      selection.SetBrainWordMode(data[9] & 3, (data[9] >> 2) & 3, 0, (data[9] >> 4) & 3);
      break;
    case kwal::kWordModeStaffRoll:
      selection.SetStaffRollWordMode();
      break;
    case kwal::kWordModeZoom:
      selection.SetZoomWordMode();
      break;
    default:
      selection.SetWordGenre(data[9] % 8);
      selection.SetWordCategory(data[10] % 62);
      break;
  }
  selection.SetWordSelectFlags(Le32(data + 12));

  kwal::WordJudges targets[4];
  for (kwal::WordJudges& target : targets) {
    selection.PrepareQuizPick(choice & 0x80 ? 22 : 7);
    selection.PickWord(target, slot);
    // Multi-word picks hand the words to the word-box manager, not to the judges.
    if (target.player[0] != nullptr && mode != kwal::kWordModeMulti) {
      const int index = target.player[0]->record_index;
      Check(index >= -1 && index < parse.list->size());
    }
  }
  for (kwal::WordJudges& target : targets) selection.FreeWordJudges(target);
  for (int key = 0; key < 256; ++key) Check(!selection.UsedKeys().Contains(static_cast<std::uint8_t>(key)));
  return 0;
}
