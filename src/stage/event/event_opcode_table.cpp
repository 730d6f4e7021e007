/*
 * Works out how many bytes an event record takes, so that a caller can step from one record to the
 * next without leaving the image. MeasureEventRecord reads the opcode, looks up its row and picks
 * one of three ways: a constant length, a scan for -1, or a rule that reads a kind from the
 * record. A row is found by its position alone, so the order of the table is the opcode numbering.
 * Lengths are in bytes, include the opcode's own word, and come back as 0 with any status other
 * than kOk. Nothing here changes state; the results depend on the image and the constant table.
 */
#include "stage/event/event_opcode_table.h"

#include <cstring>
#include <optional>

#include "stage/event/event_image.h"

namespace kwal {
namespace {

using Shape = EventRecordShape;

// `bytes` counts the whole record, opcode included, and is narrowed to eight bits, so a row can't
// state more than 255.
constexpr EventOpcodeInfo Fixed(const char* name, int bytes) {
  return {name, Shape::kFixed, static_cast<std::uint8_t>(bytes), 0};
}
// `fixed_words` leaves out the opcode: with 1, as for EVENT_SUPLPARA, the scan starts at word 2,
// and a -1 in word 1 is plain data. The zero in `bytes` is not a length; it is not read for this
// shape.
constexpr EventOpcodeInfo List(const char* name, int fixed_words = 0) {
  return {name, Shape::kList, 0, static_cast<std::uint8_t>(fixed_words)};
}
// The 4 makes the range check cover the opcode word, although the script does not go on to the
// bytes after it.
constexpr EventOpcodeInfo Jump(const char* name) { return {name, Shape::kJump, 4, 0}; }
// Both numbers stay 0 because MeasureShaped takes the length from the record's own words.
constexpr EventOpcodeInfo Shaped(const char* name, Shape shape) { return {name, shape, 0, 0}; }

// By opcode. The three empty handlers of the game (0, 56, 57) neither acted
// nor moved on, so a script holding one stopped for good inside one frame;
// here they are records of the opcode alone and are stepped over.
constexpr EventOpcodeInfo kOpcodes[kEventOpcodeCount] = {
    // clang-format off
    Fixed("EVENT_NOP", 4),                  // 0
    List("EVENT_ENTB"),                     // 1
    Fixed("EVENT_ENTB2", 16),               // 2
    Shaped("EVENT_ENTB_WAIT", Shape::kEntryWait),  // 3
    List("EVENT_ET1P"),                     // 4
    List("EVENT_ET2P"),                     // 5
    List("EVENT_ENTBSK"),                   // 6
    List("EVENT_ENTC"),                     // 7
    Fixed("EVENT_ENTJ", 16),                // 8
    List("EVENT_SETCOLLI"),                 // 9
    Fixed("EVENT_SETGAMB", 8),              // 10
    Shaped("EVENT_SETLIGHT", Shape::kLight),// 11
    List("EVENT_SETLPARA"),                 // 12
    List("EVENT_SUPLPARA", 1),              // 13
    Fixed("EVENT_SHDWLT", 12),              // 14
    Fixed("EVENT_CHG_SHDWLT_NO", 8),        // 15
    Fixed("EVENT_CHG_SHDWCOL", 8),          // 16
    Fixed("EVENT_CHG_REPSHDTEX", 8),        // 17
    Fixed("EVENT_FLRTB", 8),                // 18
    Fixed("EVENT_SKYKD", 8),                // 19
    Fixed("EVENT_SKYDSP", 8),               // 20
    Fixed("EVENT_CHGSM", 8),                // 21
    Shaped("EVENT_SETFOG", Shape::kFogSet), // 22
    Shaped("EVENT_CHGFOG", Shape::kFogStep),// 23
    Shaped("EVENT_CHGFOG2", Shape::kFogRamp),// 24
    Fixed("EVENT_FIXFOG", 8),               // 25
    Fixed("EVENT_BGTB", 8),                 // 26
    Fixed("EVENT_BGLT", 8),                 // 27
    Fixed("EVENT_BGLTNO", 8),               // 28
    Fixed("EVENT_SETSCRFAR", 8),            // 29
    Fixed("EVENT_SETDOF", 8),               // 30
    Fixed("EVENT_SETDOF2", 8),              // 31
    Fixed("EVENT_CHGDOF", 8),               // 32
    Fixed("EVENT_SETGSCALECOLOR", 8),       // 33
    Fixed("EVENT_CHGGSCALECOLOR", 12),      // 34
    Fixed("EVENT_SETOVERLAP", 8),           // 35
    Fixed("EVENT_OVERLAPPICPUT", 4),        // 36
    Fixed("EVENT_OVERLAPPICPUTOFF", 4),     // 37
    Fixed("EVENT_MOTIONBLUR", 8),           // 38
    Fixed("EVENT_VOLTEX", 8),               // 39
    Shaped("EVENT_CCTB", Shape::kCamera),   // 40
    Fixed("EVENT_CAMDR", 8),                // 41
    Fixed("EVENT_CMSPCSW", 12),             // 42
    Fixed("EVENT_CMSPCPRM", 12),            // 43
    Fixed("EVENT_RUNEFF", 12),              // 44
    Fixed("EVENT_SNDREQ", 12),              // 45
    Fixed("EVENT_SNDREQSK", 12),            // 46
    Fixed("EVENT_SNDREQ3D", 16),            // 47
    Fixed("EVENT_SNDREQ3DTSK", 20),         // 48
    Fixed("EVENT_SNDSTOP", 8),              // 49
    Fixed("EVENT_BGMREQ", 12),              // 50
    Fixed("EVENT_BGMVOL", 8),               // 51
    Fixed("EVENT_VOICEREQ", 16),            // 52
    Fixed("EVENT_VOICESTOP", 8),            // 53
    Fixed("EVENT_VOICESTOPSK", 8),          // 54
    Fixed("EVENT_VOICEVOL", 12),            // 55
    Fixed("EVENT_BGM_FADEIN", 4),           // 56
    Fixed("EVENT_BGM_FADEOUT", 4),          // 57
    Fixed("EVENT_WAIT_CAMJOB", 4),          // 58
    Fixed("EVENT_WAIT_CAMFRM", 12),         // 59
    Fixed("EVENT_WAIT_FRM", 8),             // 60
    Fixed("EVENT_WAIT_ENNUM", 8),           // 61
    Fixed("EVENT_WAIT_ENALV", 8),           // 62
    Fixed("EVENT_WAIT_ITEM", 8),            // 63
    Fixed("EVENT_WAIT_ITEM_PRM", 12),       // 64
    Fixed("EVENT_WAIT_FLUSHDATA", 4),       // 65
    Fixed("EVENT_ITEMON", 8),               // 66
    Fixed("EVENT_InitScene", 4),            // 67
    Fixed("EVENT_WAIT", 4),                 // 68
    Jump("EVENT_NEXTEV"),                   // 69
    Fixed("EVENT_SKIP", 8),                 // 70
    Fixed("EVENT_BSFT", 8),                 // 71
    Fixed("EVENT_ENTRYCOLLI", 8),           // 72
    Fixed("EVENT_FREECOLLI", 8),            // 73
    Fixed("EVENT_ENTRYBANK", 8),            // 74
    Fixed("EVENT_FREEBANK", 8),             // 75
    Fixed("EVENT_DUPLIMODEL", 16),          // 76
    Fixed("EVENT_ENTRYDYNA", 8),            // 77
    Fixed("EVENT_FREEDYNA", 8),             // 78
    Fixed("EVENT_ENTRYFCV", 8),             // 79
    Fixed("EVENT_FREEFCV", 8),              // 80
    Fixed("EVENT_ENTRYK3DO", 8),            // 81
    Fixed("EVENT_DUPLIK3DO", 12),           // 82
    Fixed("EVENT_FREEK3DO", 8),             // 83
    Fixed("EVENT_ENTRYMOT", 8),             // 84
    Fixed("EVENT_FREEMOT", 8),              // 85
    Fixed("EVENT_ENTRYCAMP", 8),            // 86
    Fixed("EVENT_FREECAMP", 8),             // 87
    Fixed("EVENT_FLUSHDATA", 4),            // 88
    Fixed("EVENT_ENTRYSNDPK", 12),          // 89
    Fixed("EVENT_FREESNDPK", 8),            // 90
    Fixed("EVENT_ENTRYSPR", 8),             // 91
    Fixed("EVENT_FREESPR", 8),              // 92
    Fixed("EVENT_ENTRYSHABNK", 8),          // 93
    Fixed("EVENT_FREESHABNK", 8),           // 94
    Fixed("EVENT_ENTRYSHPDBK", 8),          // 95
    Fixed("EVENT_FREESHPDBK", 8),           // 96
    Fixed("EVENT_ENTRYSHPFBK", 8),          // 97
    Fixed("EVENT_FREESHPFBK", 8),           // 98
    Fixed("EVENT_ENTRYSHPMDL", 8),          // 99
    Fixed("EVENT_ENTRYSHPMDLS", 12),        // 100
    Fixed("EVENT_FREESHPMDL", 8),           // 101
    Shaped("EVENT_VIBREQ", Shape::kVibrate),// 102
    Fixed("EVENT_VIBOFF", 4),               // 103
    Fixed("Event_SETTWD", 16),              // 104
    Fixed("Event_DISPWORD", 12),            // 105
    Fixed("Event_STARTMULTIWORD", 12),      // 106
    Fixed("Event_ENDMULTIWORD", 4),         // 107
    Fixed("Event_STARTDASHWORD", 4),        // 108
    Fixed("Event_ENDDASHWORD", 4),          // 109
    Fixed("Event_STARTZOOMWORD", 4),        // 110
    Fixed("Event_ENDZOOMWORD", 4),          // 111
    Fixed("Event_STARTQUIZWORD", 20),       // 112
    Fixed("Event_ENDQUIZWORD", 4),          // 113
    Fixed("Event_NEXTQUIZWORD", 4),         // 114
    Fixed("EVENT_DKEYSTART", 4),            // 115
    Fixed("EVENT_LOADDANI", 4),             // 116
    Jump("EVENT_CHGDANI"),                  // 117
    Jump("EVENT_RETEVT"),                   // 118
    Fixed("EVENT_LOADEND", 4),              // 119
    Jump("EVENT_CHGEND"),                   // 120
    Fixed("EVENT_PCCHG", 4),                // 121
    Fixed("EVENT_SETGUNNODISP", 8),         // 122
    Fixed("EVENT_PAUSEDISENABLE", 4),       // 123
    Jump("EVENT_SELSTG"),                   // 124
    Fixed("EVENT_CHAPTERJOINSTOP", 4),      // 125
    Fixed("EVENT_SETJIMAKU", 8),            // 126
    Fixed("EVENT_SET_EVT_PTR", 4),          // 127
    Fixed("EVENT_JMP_EVT_PTR", 4),          // 128
    Fixed("EVENT_CALL", 8),                 // 129
    Fixed("EVENT_RET", 4),                  // 130
    Fixed("Event_WAIT_WBNUM", 8),           // 131
    Fixed("EVENT_FUNC", 20),                // 132
    Fixed("Event_WAIT_ENN_OR_FRM", 12),     // 133
    Fixed("Event_WAIT_ENA_OR_FRM", 12),     // 134
    Fixed("Event_WAIT_ENKIND_NUM", 12),     // 135
    Fixed("Event_WAIT_FUNC", 20),           // 136
    Fixed("EVENT_FORCE_SET_EVENT", 16),     // 137
    Fixed("Event_ITEMINC", 8),              // 138
    Fixed("EVENT_FORCE_TWD", 8),            // 139
    Fixed("EVENT_SET_TWD_RANGE", 16),       // 140
    Fixed("Event_ITEMSET", 12),             // 141
    Fixed("Event_JMP_ITEM_ON", 12),         // 142
    // clang-format on
};

using Status = EventRecordLength::Status;

// Constant and kind-based lengths pass through here, so kOk also means that the whole record lies
// inside the image, not just the words read to measure it. A 12-byte record at offset 96 of a
// 100-byte image gives kPastEnd, though its opcode can be read.
EventRecordLength Measured(std::span<const std::uint8_t> image, std::size_t offset, std::int64_t bytes) {
  if (!IsImageRangeInside(image, static_cast<std::int64_t>(offset), bytes)) return {Status::kPastEnd, 0};
  return {Status::kOk, static_cast<std::size_t>(bytes)};
}

// Word `index` of the record (0 is the opcode).
std::optional<std::int32_t> RecordWord(std::span<const std::uint8_t> image, std::size_t offset, int index) {
  return ReadImageWord(image, static_cast<std::int64_t>(offset) + 4 * index);
}

// Walks word by word from the first list entry to the -1. With one fixed word and the words
// opcode, 5, 7, 9, -1, the scan starts at word 2, stops at word 4 and returns 20 bytes.
EventRecordLength MeasureList(std::span<const std::uint8_t> image, std::size_t offset, int fixed_words) {
  // The loop has no bound of its own: it ends at a -1 or when a read fails at the end of the
  // image.
  for (std::int64_t word = 1 + fixed_words;; ++word) {
    const std::optional<std::int32_t> entry =
        ReadImageWord(image, static_cast<std::int64_t>(offset) + 4 * word);
    if (!entry) return {Status::kUnterminatedList, 0};
    // The + 1 counts the terminator, so the next record starts right after it. An empty list with
    // no fixed words has its -1 at word 1 and measures 8 bytes.
    if (*entry == -1) return {Status::kOk, static_cast<std::size_t>(4 * (word + 1))};
  }
}

// Handles the shapes whose length hangs on a word in the record. Word 1 is read up front for all
// of them, so each such record needs at least 8 bytes.
EventRecordLength MeasureShaped(std::span<const std::uint8_t> image, std::size_t offset, Shape shape) {
  const std::optional<std::int32_t> first = RecordWord(image, offset, 1);
  if (!first) return {Status::kPastEnd, 0};
  const std::int32_t kind = *first;
  switch (shape) {
    case Shape::kCamera: {
      // For a camera record word 1 is the slot and has no part in the length; the type in word 2
      // decides it.
      const std::optional<std::int32_t> type = RecordWord(image, offset, 2);
      if (!type) return {Status::kPastEnd, 0};
      // Refused before the division, which rounds toward zero: a type of -1 would give 0 parameter
      // words and pass as a 12-byte record.
      if (*type < 0) return {Status::kUnknownSubKind, 0};
      // The 12 bytes are opcode, slot and type. The division drops the remainder: type 35 gives 2
      // parameter words and 20 bytes, type 15 gives none and 12 bytes.
      return Measured(image, offset, 12 + 4 * static_cast<std::int64_t>(*type / 16));
    }
    case Shape::kLight:
      // The setting comes first, the light's index second.
      if (kind < 0 || kind > 8) return {Status::kUnknownSubKind, 0};
      return Measured(image, offset, kind == 6 ? 20 : 16);
    case Shape::kFogSet:
      // Tested ahead of the range below, which also contains 5 and would measure it as 12 bytes.
      if (kind == 5) return Measured(image, offset, 20);
      // A kind outside the range is accepted as opcode plus kind, unlike in light and vibration
      // records, where it is an error.
      return Measured(image, offset, kind >= 0 && kind <= 6 ? 12 : 8);
    case Shape::kFogStep:
      // Kind 6 is where this shape and the ramp part: it measures 8 bytes here and 16 there.
      return Measured(image, offset, kind >= 0 && kind <= 5 ? 16 : 8);
    case Shape::kFogRamp:
      return Measured(image, offset, kind >= 0 && kind <= 6 ? 16 : 8);
    case Shape::kEntryWait:
      // The list starts after the wait kind's arguments, so an argument of -1
      // (a frame count or a camera frame) cannot end the record early. A kind
      // that never fires has no arguments anyone knows of; its list is
      // scanned from the kind word on.
      return MeasureList(image, offset, EntryWaitFixedWords(kind));
    case Shape::kVibrate: {
      // Kinds 1 and up are settled before word 2 is read, so an 8-byte record at the very end of
      // the image is not rejected for lacking a sub-mode.
      if (kind == 1) return Measured(image, offset, 8);
      if (kind >= 2) return Measured(image, offset, 20);
      if (kind < 0) return {Status::kUnknownSubKind, 0};
      // Only kind 0 gets this far, and it alone has a sub-mode that sets the length.
      const std::optional<std::int32_t> sub_mode = RecordWord(image, offset, 2);
      if (!sub_mode) return {Status::kPastEnd, 0};
      if (*sub_mode == 0) return Measured(image, offset, 12);
      if (*sub_mode == 1) return Measured(image, offset, 16);
      return {Status::kUnknownSubKind, 0};
    }
    // Fixed, list and jump rows are measured by MeasureEventRecord and do not come here.
    default:
      return {Status::kUnknownOpcode, 0};
  }
}

}  // namespace

// The count includes the wait kind itself. For kind 1 with arguments -1 and 30, entry 7 and a
// closing -1, the list starts at word 4, so the first -1 is skipped and the record measures 24
// bytes.
int EntryWaitFixedWords(std::int32_t wait_kind) {
  switch (wait_kind) {
    case 0:
    case 2:
      return 2;
    case 1:
      return 3;
    default:
      // With 0 the kind word is the first one scanned, so a kind of -1 ends the record at 8 bytes.
      return 0;
  }
}

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// freed.
const EventOpcodeInfo* GetEventOpcodeInfo(std::int32_t opcode) {
  // The opcode comes straight from file data and is signed, so both ends are checked before it is
  // used as an index.
  if (opcode < 0 || opcode >= kEventOpcodeCount) return nullptr;
  return &kOpcodes[opcode];
}

// Compares names in opcode order. Case counts, and the table mixes "EVENT_" and "Event_" prefixes,
// so "EVENT_SETTWD" is not found while "Event_SETTWD" gives 104.
std::int32_t FindEventOpcode(const char* name) {
  for (std::int32_t opcode = 0; opcode < kEventOpcodeCount; ++opcode) {
    // strcmp needs two real strings: `name` must not be null, and a row left out of the table
    // would have a null name.
    if (std::strcmp(kOpcodes[opcode].name, name) == 0) return opcode;
  }
  return -1;
}

// The opcode is checked before any other word is read, so an unknown one is reported as such even
// when it is the last word of the image.
EventRecordLength MeasureEventRecord(std::span<const std::uint8_t> image, std::size_t offset) {
  const std::optional<std::int32_t> opcode = ReadImageWord(image, static_cast<std::int64_t>(offset));
  if (!opcode) return {Status::kPastEnd, 0};
  const EventOpcodeInfo* info = GetEventOpcodeInfo(*opcode);
  if (info == nullptr) return {Status::kUnknownOpcode, 0};
  switch (info->shape) {
    case Shape::kFixed:
    case Shape::kJump:
      return Measured(image, offset, info->bytes);
    case Shape::kList:
      return MeasureList(image, offset, info->fixed_words);
    // The remaining shapes need the image to find their length.
    default:
      return MeasureShaped(image, offset, info->shape);
  }
}

// Each phrase continues a sentence that begins with the record, as CheckEventScripts builds it.
// The strings are literals, so the caller can keep the pointer.
const char* DescribeRecordStatus(EventRecordLength::Status status) {
  switch (status) {
    case Status::kOk:
      return "fits";
    case Status::kPastEnd:
      return "runs past the end of the event file";
    case Status::kUnknownOpcode:
      // The 142 is written out here and must follow kEventOpcodeCount if the table grows.
      return "has an opcode outside 0 to 142";
    case Status::kUnknownSubKind:
      return "has a kind whose record length is unknown";
    case Status::kUnterminatedList:
      return "has a list with no -1 before the end of the event file";
  }
  // Reached only by a value that is none of the enumerators.
  return "is damaged";
}

}  // namespace kwal
