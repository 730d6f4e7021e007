#include "game/wiring/load_queue_wiring.h"

#include "app/loading/archive_files.h"
#include "app/loading/pack_loaders.h"
#include "app/models/model_resets.h"
#include "app/shadows/shadow_registry.h"
#include "app/shapes/shape_models.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "platform/adx_kit_calls.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "gamestate/game_record.h"
#include "gamestate/play_globals_standins.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_paths.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitle_banks.h"

namespace kwal {
namespace {

constexpr int kSubstitutionRows = 3;
constexpr int kSubstitutionWords = 6;

std::int32_t ModelSubstitutionWord(std::int32_t row, std::int32_t word) {
  if (row < 0 || row >= kSubstitutionRows || word < 0 || word >= kSubstitutionWords) return 0;
  const ModelSubstitutionRow& entry = GetUserData().model_substitution[row];
  switch (word) {
    case 0:
      return entry.placeholder_model;
    case 1:
      return entry.replacement_bank;
    case 2:
      return entry.zero;
    case 3:
      return entry.further_ids[0];
    case 4:
      return entry.further_ids[1];
    default:
      return entry.row_index;
  }
}

}  // namespace

void WireLoadQueue() {
  // The model, body and motion loaders serve their categories.
  InitModelLoaders();
  LoadQueueHooks hooks;
  hooks.exec_server = &platform::ADXT_ExecServer;
  hooks.reset_pacer_lag = &ResetPacerLag;
  // After a read error of the archives every queued request is dropped.
  hooks.archive_read_error = &IsArchiveReadErrorRaised;
  SetLoadQueueHooks(hooks);
  RegisterPackLoaderHandlers();
  RegisterCameraPathHandlers();
  RegisterSubtitleBankHandlers();
  RegisterShadowGroupHandlers();
  RegisterShapeHandlers();

  // The pacer's waiting turns advance the queue while loads are pending.
  GetFramePacer().SetLoadQueue([] { return GetLoadQueuePending() > 0; }, [] { StepLoadQueue(); });

  LoadRequestRecordAccess access;
  access.stage_number = [] { return static_cast<std::int32_t>(GetStageNumber()); };
  access.play_mode_value = [] { return static_cast<std::int32_t>(GetStagePlayGlobals().play_mode); };
  access.replacement_model_id = &GetReplacementModelId;
  access.model_substitution_word = &ModelSubstitutionWord;
  SetLoadRequestRecordAccess(access);
}

}  // namespace kwal
