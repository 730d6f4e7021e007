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
#include "gamestate/model_substitution.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_paths.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitle_banks.h"

namespace kwal {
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
