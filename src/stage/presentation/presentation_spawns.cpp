/*
 * Routes stage-scene spawn records to presentation tasks. The installed spawner reads a sub-code
 * out of the raw record and starts the matching task; when none matches, the whole record goes to
 * the spawner that held the slot before. StartStagePresentation can also be called directly, and
 * its false return is what triggers the hand-over.
 */
#include <cstring>

#include "platform/log.h"
#include "stage/event/spawn_table.h"
#include "stage/presentation/presentation_tasks.h"

namespace kwal {
namespace {

constexpr std::size_t kSubCodeOffset = 20;

// The kind's spawner before the presentations took it: it gets the
// sub-codes served elsewhere.
Spawner g_other_stage_scenes = nullptr;

void SpawnStagePresentation(std::span<const std::uint8_t> record) {
  // The sub-code fills bytes 20 to 23, so a record under 24 bytes is dropped without trying the
  // older spawner.
  if (record.size() < kSubCodeOffset + sizeof(std::int32_t)) {
    platform::LogError("KZ_ERROR: a stage-scene spawn record of %zu bytes has no sub-code; nothing spawned",
                       record.size());
    return;
  }
  std::int32_t sub_code = 0;
  std::memcpy(&sub_code, record.data() + kSubCodeOffset, sizeof sub_code);
  if (StartStagePresentation(record, sub_code)) return;
  if (g_other_stage_scenes != nullptr) g_other_stage_scenes(record);
}

}  // namespace

bool StartStagePresentation(std::span<const std::uint8_t> record, std::int32_t sub_code) {
  if (sub_code == kStageSceneChapterMovie) {
    CreateChapterMovieTask();
  } else if (sub_code == kStageSceneBossChapter) {
    CreateBossChapterTask(record);
  } else if (sub_code >= kStageSceneFirstDisplay && sub_code <= kStageSceneLastDisplay) {
    CreateEtcDispTask(record, sub_code);
  } else if (sub_code == kStageSceneStaff) {
    CreateStaffTask();
  } else if (sub_code >= kStageSceneFirstIntro && sub_code <= kStageSceneLastIntro) {
    // Captions count from 0: sub-code 72 becomes caption 2.
    CreateIntroTask(record, sub_code - kStageSceneFirstIntro);
  } else {
    return false;
  }
  return true;
}

void InstallPresentationSpawns() {
  const Spawner current = GetSpawner(kSpawnKindStageScene);
  // On a repeated install this spawner must not be saved as its own fallback, or an unserved
  // sub-code would recurse without end.
  if (current != &SpawnStagePresentation) g_other_stage_scenes = current;
  SetSpawner(kSpawnKindStageScene, &SpawnStagePresentation);
}

}  // namespace kwal
