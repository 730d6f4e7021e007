#pragma once
// The stage scripts of the demo data, as they are written in
// content/stages/*.evs, compiled into the event file "FS\\EVTBL.BIN".
//
//   # a comment
//   script 1 0 0                 # stage number, event scene, variant
//     EVENT_InitScene
//     EVENT_CCTB 0 16 1          # operands are int32 words
//     EVENT_ENTB @enemy          # @name: the file offset of a label
//   again:                       # a label: the offset of the next record
//     EVENT_WAIT_FRM 30
//     Event_JMP_ITEM_ON 5 @again
//     EVENT_NEXTEV
//
//   routines                     # code the scripts call (EVENT_CALL @name),
//   lamp_lit:                    # in no stage's tables
//     EVENT_BGLT 1
//     EVENT_RET
//
//   data enemy                   # a parameter block, 4-byte aligned
//     u8 22 0                    # u8 i8 u16 i16 u32 i32 f32: little-endian values
//     u16 0 0 0
//     f32 0 0 -120.5
//     i32 @enemy 7               # i32 and u32 also take @name
//     str "テキスト"              # Shift-JIS bytes and a NUL
//     align 4
//
// Numbers are decimal or 0x hex; an operand with a '.' is a float. The -1
// that ends a list record is added by the compiler. Every record is measured
// with the game's own record-length rule, so a record whose length its
// opcode does not give is an error here, not a hang in the game.
//
// The image starts with the stage table (stage numbers 0 to 91 at least; -1
// for a stage without scripts), then per stage its event-scene table (-1 for
// a missing event scene and at the end), per event scene its variant table
// (ended by -1; a variant missing below the highest one runs a script that
// only waits), then the scripts, then the data blocks.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace kwal::datagen {

struct CompiledStageScripts {
  std::vector<std::uint8_t> image;
  std::map<std::string, std::uint32_t> labels;                 // label -> file offset
  std::map<std::tuple<int, int, int>, std::uint32_t> scripts;  // (stage, scene, variant) -> offset
  std::string error;  // "name:line: what"; empty when the compile succeeded
  bool ok() const { return error.empty(); }
};

// One source text and the name its errors give.
struct StageScriptSource {
  std::string name;
  std::string text;
};

// The sources make one event file: labels are shared between them, and a
// script position may be written only once among them all.
CompiledStageScripts CompileStageScripts(const std::vector<StageScriptSource>& sources);
CompiledStageScripts CompileStageScripts(std::string_view source, std::string_view source_name);

}  // namespace kwal::datagen
