#pragma once
// The 143 opcodes of the event script: each record starts with its int32
// opcode, and the opcode fixes how long the record is (most records), or a
// word inside the record does (a kind or a list ended by -1). The interpreter
// measures every record before it runs it, so that no handler reads past the
// end of the event file, and the stage script builder measures what it wrote
// the same way.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::int32_t kEventOpcodeCount = 143;

// How a record's length is found.
enum class EventRecordShape : std::uint8_t {
  kFixed,    // `bytes`
  kList,     // opcode, `fixed_words` words, then int32 entries ended by -1
  kJump,     // the opcode alone; the handler moves the script elsewhere
  kCamera,   // opcode, slot, type, then type / 16 parameter words
  kLight,    // 16 bytes; 20 for setting kind 6 (word +8); kinds above 8 unknown
  kFogSet,   // 12 bytes; 20 for kind 5 (word +4); kinds outside 0 to 6: 8
  kFogStep,  // 16 bytes for kinds 0 to 5 (word +4); others 8
  kFogRamp,  // 16 bytes for kinds 0 to 6 (word +4); others 8
  kVibrate,  // by mode (+4) and sub-mode (+8): 0/0 12, 0/1 16, 1 8, 2 and up 20
  kEntryWait,  // opcode, wait kind, its argument words (kinds 0 and 2: one, 1: two), list ended by -1
};

struct EventOpcodeInfo {
  const char* name;
  EventRecordShape shape;
  std::uint8_t bytes;        // kFixed
  std::uint8_t fixed_words;  // kList
};

// "EVENT_ENTB_WAIT": the words between the opcode and the entry list, the
// wait kind and its arguments (kinds 0 and 2: 2, kind 1: 3); 0 for a kind
// that never fires, whose list is scanned from the kind word on.
int EntryWaitFixedWords(std::int32_t wait_kind);

// The opcode's row; null for a value outside 0 to 142.
const EventOpcodeInfo* GetEventOpcodeInfo(std::int32_t opcode);
// The opcode whose name is `name` (the script's own spelling), or -1.
std::int32_t FindEventOpcode(const char* name);

// The measured length of the record at `offset`.
struct EventRecordLength {
  enum class Status : std::uint8_t {
    kOk,
    kPastEnd,          // the record (or the word that gives its length) runs past the file
    kUnknownOpcode,    // the opcode is outside 0 to 142
    kUnknownSubKind,   // a kind whose record length nobody knows
    kUnterminatedList  // no -1 before the end of the file
  };
  Status status = Status::kPastEnd;
  std::size_t bytes = 0;
};
EventRecordLength MeasureEventRecord(std::span<const std::uint8_t> image, std::size_t offset);

// A short English phrase for a status, for diagnostics.
const char* DescribeRecordStatus(EventRecordLength::Status status);

}  // namespace kwal
