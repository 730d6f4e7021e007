#include "world/put_dispatch.h"

#include <array>
#include <string>

#include "app/models/model_banks.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/event/event_image.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "world/breakables/breakable_factories.h"
#include "world/effects/snd_smoke_task.h"
#include "world/props/prop_factories.h"
#include "world/puts/camera_point_puts.h"
#include "world/puts/stage_effect_groups.h"

namespace kwal {
namespace {

inline constexpr std::int32_t kEnterPutsOpcode = 7;
inline constexpr std::int32_t kListEnd = -1;
// The static model shown from its creation: its bank must be there before
// the object is.
inline constexpr std::int32_t kModelShownFromCreationKind = 6;
inline constexpr std::int32_t kSndSmokeKind = 37;

// What each kind creates, by kind 0 to 50 (null: nothing).
constexpr const char* kClassNames[kPutKindCount] = {
    // clang-format off
    "TStageEffect", "TStageEffect2", "TStageEffectFlag", nullptr, "TMDL_CP",  // 0-4
    nullptr, "TMDL_RCP", nullptr, "TMDL_S_CP", nullptr,                      // 5-9
    "TDYN_CP", "TDYN_RCP", nullptr, "TDYN_S_CP", "TDYN_S_CP_FLG",            // 10-14
    "TDYN_F_CP", "TDYN_SC_CP", "TDYN_L_CP", "TDYN_EC", nullptr,              // 15-19
    "TFCVE_CP", "TFCVE_S_CP", nullptr, "TFCVE_L_CP", "TFCVE_F_CP",           // 20-24
    "TFCVE_FP_CP", "TCameraYFollowPutter",                                   // 25, 26
    "breakable prop", "breakable container", "bonus boxes",                  // 27-29
    "door", "flag door", nullptr, "TIkeObject", "TKuruma",                   // 30-34
    "T2WeeksLater", "TParkingCar", "SndSmokeTask", nullptr, nullptr,         // 35-39
    "TST2Elevator", "TST2DoorA", "TST2DoorB", "TDoorSlide", "TDoorUp",       // 40-44
    "TST3KanaamiCut", "TST3DoorCut", "TST3Reiki", "TST5ElevatorDoor",        // 45-48
    "TPreMirtResult", "TPreMirtDrumCount",                                   // 49, 50
    // clang-format on
};

// The kind's own factory; every creating kind has one.
PutFactory DefaultFactory(std::int32_t kind) {
  if (PutFactory built = StagePropFactory(kind)) return built;
  if (PutFactory built = BreakablePutFactory(kind)) return built;
  if (PutFactory built = CameraPointPutFactory(kind)) return built;
  if (PutFactory built = StageEffectGroupFactory(kind)) return built;
  if (kind == kSndSmokeKind) return &CreateSndSmokeTask;
  return nullptr;
}

std::array<PutFactory, kPutKindCount>& Factories() {
  static std::array<PutFactory, kPutKindCount> factories = [] {
    std::array<PutFactory, kPutKindCount> table{};
    for (int kind = 0; kind < kPutKindCount; ++kind) table[kind] = DefaultFactory(kind);
    return table;
  }();
  return factories;
}

bool IsCreatingKind(std::int32_t kind) {
  return kind >= 0 && kind < kPutKindCount && kClassNames[kind] != nullptr;
}

// The stage, event scene and variant whose first three puts a list leaves
// out (the scenes of stage 3 that return to a place already furnished).
bool SkipsFirstThreePuts() {
  const StagePosition& position = GetStagePosition();
  return GetStageNumber() == 3 && (position.event_scene == 4 || position.event_scene == 12) &&
         position.variant == 5;
}

}  // namespace

const char* PutKindClassName(std::int32_t kind) { return IsCreatingKind(kind) ? kClassNames[kind] : nullptr; }

PutKindRow GetPutKindRow(std::int32_t kind) {
  if (!IsCreatingKind(kind)) return {};
  return {kClassNames[kind], Factories()[static_cast<std::size_t>(kind)]};
}

void SetPutFactory(std::int32_t kind, PutFactory factory) {
  if (!IsCreatingKind(kind)) return;
  Factories()[static_cast<std::size_t>(kind)] = factory != nullptr ? factory : DefaultFactory(kind);
}

void DispatchPutRecord(std::span<const std::uint8_t> image, std::int64_t offset) {
  const std::optional<std::int32_t> kind = ReadImageWord(image, offset);
  if (!kind) {
    ReportEventFileDamage("the put record at offset " + std::to_string(offset) +
                          " lies outside the event file");
    return;
  }
  if (!IsCreatingKind(*kind)) return;
  const std::size_t body_offset = static_cast<std::size_t>(offset) + 4;
  const std::size_t size = PutBodySize(PutFamilyOfKind(*kind));
  if (!IsImageRangeInside(image, static_cast<std::int64_t>(body_offset), static_cast<std::int64_t>(size))) {
    ReportEventFileDamage("the put record of kind " + std::to_string(*kind) + " at offset " +
                          std::to_string(offset) + " runs past the event file");
    return;
  }
  // The body runs to the end of the file: groups and the records of the
  // props read further than their head.
  const PutBody body(image.subspan(body_offset));
  platform::LogDebug("put record: kind %d (%s)", *kind, kClassNames[*kind]);
  if (*kind == kModelShownFromCreationKind) LoadModelBankAndWait(body.Int(0));
  Factories()[static_cast<std::size_t>(*kind)](body);
}

void EventEnterPuts(const EventRecord& record) {
  if (IsEventSkipping()) {
    AdvanceEventScript(record);
    return;
  }
  int index = 1;
  if (SkipsFirstThreePuts()) {
    for (int skipped = 0; skipped < 3 && record.Word(index) != kListEnd; ++skipped) ++index;
  }
  // The record was measured up to its -1; the length bounds the walk anyway.
  for (; static_cast<std::size_t>(index) * 4 < record.length; ++index) {
    const std::int32_t offset = record.Word(index);
    if (offset == kListEnd) break;
    DispatchPutRecord(record.image, offset);
  }
  AdvanceEventScript(record);
}

void InstallStagePuts() { SetEventOpcodeHandler(kEnterPutsOpcode, &EventEnterPuts); }

}  // namespace kwal
