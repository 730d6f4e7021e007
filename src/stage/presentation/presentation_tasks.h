#pragma once
// The stage's presentation pieces that the event script places through the
// stage-scene spawn (kind 14): the chapter movie, the boss chapter title, the
// chapter intro captions, the small screen displays and the staff pictures.
// Each is a task that draws for its time or until an event, ends at once
// when the script skips, and removes itself.

#include <cstdint>
#include <span>
#include <string>

namespace kwal {

struct FreeSpriteDef;

// Sub-codes of the stage-scene spawn record served here.
inline constexpr std::int32_t kStageSceneChapterMovie = 0;
inline constexpr std::int32_t kStageSceneBossChapter = 10;
inline constexpr std::int32_t kStageSceneFirstDisplay = 20;
inline constexpr std::int32_t kStageSceneLastDisplay = 22;
inline constexpr std::int32_t kStageSceneStaff = 60;
inline constexpr std::int32_t kStageSceneFirstIntro = 70;
inline constexpr std::int32_t kStageSceneLastIntro = 75;

// Each creates its task under the current task (the event controller).
void CreateChapterMovieTask();
void CreateBossChapterTask(std::span<const std::uint8_t> record);
void CreateIntroTask(std::span<const std::uint8_t> record, int caption);
void CreateEtcDispTask(std::span<const std::uint8_t> record, int kind);
void CreateStaffTask();

// Starts the presentation of a sub-code; false when the sub-code is not one
// of these.
bool StartStagePresentation(std::span<const std::uint8_t> record, std::int32_t sub_code);

// Puts the presentation spawner in front of the stage-scene spawner found
// installed; sub-codes it does not serve go on to that one.
void InstallPresentationSpawns();

// The chapter movie's file for a chapter counter: "MVI\CHAPTERc_JP.sfd".
std::string ChapterMovieFile(int chapter);

// The boss chapter title: where it stands and which bar it shows on a stage.
struct BossTitlePlace {
  float x;
  float y;
};
BossTitlePlace BossTitlePosition(int stage);
int BossTitleBarSprite(int stage);

// The intro caption's alpha on frame `counter` of its `frames`.
float IntroCaptionAlpha(int counter, int frames);

// The staff roll's scroll position and its pictures, which the staff-roll
// controller draws.
float GetStaffScrollPosition();
inline constexpr int kStaffPictureCount = 75;
bool IsStaffPictureLoaded(int index);
// The staff sprite definition of a picture (one part showing its texture;
// empty when the picture did not load); null outside the list.
const FreeSpriteDef* GetStaffSpriteDef(int index);
// The member names of the staff pictures in their archive.
std::string StaffPictureName(int index);
inline constexpr const char* kStaffPictureArchive = "fs2\\spr_staffextras.zip";

}  // namespace kwal
