// Load and release requests of stage data, the load flush, and the chapter
// and ending preload lists. Each request goes to the load-request queue.
#include <cstdint>

#include "app/models/model_duplicates.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "stage/event/body_copies.h"
#include "stage/event/body_variant.h"
#include "stage/event/event_handlers.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitles.h"

namespace kwal {
namespace {

// In time mode the stage does not use sprite bank 36 (its own bank is loaded
// with the common banks instead).
constexpr std::int32_t kTimeModeSkippedSpriteBank = 36;

// SHP model requests carry the shape set in the low half and the wanted
// number of model pairs in the high half.
std::int32_t RequestShapeModels(std::int32_t set, std::int32_t pairs) {
  return RequestShpMdlLoad(pairs, set);
}

bool SkipsSpriteBank(std::int32_t bank) {
  return bank == kTimeModeSkippedSpriteBank && GetStagePlayGlobals().play_mode == kPlayModeTime;
}

struct ChapterLoads {
  std::int32_t shpf_banks[2];
  std::int32_t camera_path_bank;
  std::int32_t k3d_objects[3];  // 0: none
  std::int32_t motion_banks[3];
  std::int32_t model_bank;  // 0: none
  std::int32_t subtitle_set;
};

// clang-format off
constexpr ChapterLoads kChapterLoads[4] = {
    // SHPF       camera  K3D objects    motion banks     model  subtitles
    {{24, 20},   13,     {57, 71, 72},  {81, 101, 102},  0,     7},
    {{24, 21},   14,     {57, 72, 0},   {82, 103, 0},    7,     8},
    {{25, 22},   15,     {58, 71, 72},  {83, 104, 105},  0,     9},
    {{26, 23},   16,     {57, 0, 0},    {84, 0, 0},      0,     10},
};
// clang-format on

}  // namespace

void EventLoadRequest(const EventRecord& record) {
  const std::int32_t id = record.Word(1);
  switch (record.opcode) {
    case 72:
      RequestColliBankLoad(id);
      break;
    case 73:
      RequestColliBankRelease(id);
      break;
    case 74:
      RequestMdlBankLoad(id);
      break;
    case 82:
      // `EVENT_DUPLIK3DO`: more instances of a body (object, count).
      DuplicateK3DBody(id, record.Word(2));
      break;
    case 76:
      // `EVENT_DUPLIMODEL`: an order of model copies (kind, index, copies
      // per entry), worked off by the load queue one copy per step.
      QueueModelDuplication(static_cast<std::int16_t>(id), static_cast<std::int16_t>(record.Word(2)),
                            static_cast<std::int16_t>(record.Word(3)));
      RequestDupliMdl(id);
      break;
    case 77:
      RequestDynBankLoad(id);
      break;
    case 78:
      RequestDynBankRelease(id);
      break;
    case 79:
      RequestFcvBankLoad(id);
      break;
    case 80:
      RequestFcvBankRelease(id);
      break;
    case 81:
      RequestK3DBodyLoad(MapBodyVariant(id));
      break;
    case 84:
      RequestMotBankLoad(id);
      break;
    case 85:
      RequestMotBankRelease(id);
      break;
    case 86:
      RequestCpBankLoad(id);
      break;
    case 87:
      RequestCpBankRelease(id);
      break;
    case 90:
      RequestSoundPackRelease(id);
      break;
    case 91:
      if (!SkipsSpriteBank(id)) RequestSprBankLoad(id);
      break;
    case 92:
      if (!SkipsSpriteBank(id)) RequestSprBankRelease(id);
      break;
    case 93:
      RequestShaBankLoad(id);
      break;
    case 94:
      RequestShaBankRelease(id);
      break;
    case 95:
      RequestShpdBankLoad(id);
      break;
    case 96:
      RequestShpdBankRelease(id);
      break;
    case 97:
      RequestShpfBankLoad(id);
      break;
    case 98:
      RequestShpfBankRelease(id);
      break;
    case 99:
      RequestShapeModels(id, 1);
      break;
    case 100:
      RequestShapeModels(id, record.Word(2));
      break;
    case 101:
      RequestShpMdlRelease(id);
      break;
    default:
      break;
  }
  AdvanceEventScript(record);
}

void EventFlushData(const EventRecord& record) {
  DrainLoadQueue();
  GetEventScriptState().flush_counter = 0;
  AdvanceEventScript(record);
}

void EventLoadChapter(const EventRecord& record) {
  for (std::int32_t bank : {64, 107, 106}) RequestMdlBankLoad(bank);
  RequestK3DBodyLoad(60);
  RequestMotBankLoad(44);
  RequestShpdBankLoad(6);
  RequestShpdBankLoad(5);
  RequestShapeModels(6, 1);
  RequestShapeModels(5, 1);
  RequestSprBankLoad(9);
  const int chapter = GetStagePosition().chapter_counter;
  if (chapter >= 1 && chapter <= 4) {
    const ChapterLoads& loads = kChapterLoads[chapter - 1];
    for (std::int32_t bank : loads.shpf_banks) RequestShpfBankLoad(bank);
    RequestCpBankLoad(loads.camera_path_bank);
    for (std::int32_t object : loads.k3d_objects) {
      if (object != 0) RequestK3DBodyLoad(object);
    }
    for (std::int32_t bank : loads.motion_banks) {
      if (bank != 0) RequestMotBankLoad(bank);
    }
    if (loads.model_bank != 0) RequestMdlBankLoad(loads.model_bank);
    ClearSubtitleLines();
    SelectSubtitleSet(loads.subtitle_set);
  }
  AdvanceEventScript(record);
}

void EventLoadEnding(const EventRecord& record) {
  switch (GetStagePlayGlobals().ending_number) {
    case 2:
      for (std::int32_t object : {49, 53, 61, 62, 67, 68}) RequestK3DBodyLoad(object);
      RequestMdlBankLoad(101);
      RequestMotBankLoad(168);
      RequestMotBankLoad(169);
      RequestDynBankLoad(22);
      break;
    case 3:
      RequestK3DBodyLoad(54);
      RequestMdlBankLoad(101);
      RequestShpdBankLoad(0);
      RequestShpfBankLoad(0);
      RequestShapeModels(0, 1);
      RequestMotBankLoad(168);
      RequestMotBankLoad(169);
      RequestDynBankLoad(22);
      break;
    case 4:
      RequestK3DBodyLoad(16);
      for (std::int32_t object : {49, 61, 62}) {
        DuplicateK3DBody(object, 2);
        RequestK3DBodyLoad(object);
      }
      RequestMdlBankLoad(101);
      RequestShpdBankLoad(0);
      RequestShpfBankLoad(0);
      RequestShapeModels(0, 1);
      RequestMotBankLoad(80);
      RequestMotBankLoad(168);
      RequestMotBankLoad(169);
      RequestDynBankLoad(22);
      RequestFcvBankLoad(17);
      break;
    case 5:
      for (std::int32_t object : {59, 73, 74}) RequestK3DBodyLoad(object);
      RequestMdlBankLoad(60);
      RequestMdlBankLoad(7);
      RequestCpBankLoad(23);
      break;
    default:
      break;
  }
  AdvanceEventScript(record);
}

}  // namespace kwal
