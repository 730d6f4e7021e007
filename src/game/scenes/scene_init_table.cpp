#include "game/scenes/scene_init_table.h"

#include "frontend/scene_entries.h"
#include "modes/scene_entries.h"
#include "net/scene_entries.h"
#include "profile/scene_entries.h"
#include "stage/scene_entries.h"

namespace kwal {
namespace {

constexpr SceneInitFunction kSceneInits[kSceneCount] = {
    // clang-format off
    &InitBootScene,               //  0 boot loader
    &InitBackupCheckScene,        //  1 save-data check
    &InitMenuScene,               //  2 main menu
    &InitLogoScene,               //  3 logo
    &InitAttractScene,            //  4 attract
    &InitTitleScene,              //  5 title
    &InitDemonstrationScene,      //  6 attract tutorial demonstration
    nullptr,                      //  7
    &InitRankingScene,            //  8 ranking
    &InitRankingScene,            //  9 ranking
    &InitStagePlayScene,          // 10 stage play
    &InitGameOverScene,           // 11 game over
    nullptr,                      // 12
    &SelfPlayInit,                // 13 self-running play
    &InitOptionScene,             // 14 options
    &InitGunAdjustScene,          // 15 light-gun adjustment
    &InitSaveLoadScene,           // 16 save and load
    &InitMovieScene,              // 17 movie
    nullptr,                      // 18
    nullptr,                      // 19
    nullptr,                      // 20
    nullptr,                      // 21
    &InitPlayerSelectScene,       // 22 player selection
    &InitVsBossSelectScene,       // 23 versus-boss selection
    &InitPlayerCreateScene,       // 24 player creation
    &InitPlayerStatusScene,       // 25 player status
    &InitPlayerModeSelectScene,   // 26 player mode selection
    nullptr,                      // 27
    &InitQuickGameScene,          // 28 quick game
    &InitPlayerInfoScene,         // 29 player information
    &InitTutorialScene,           // 30 touch-typing tutorial lessons
    nullptr,                      // 31
    &InitNeteventScene,           // 32 network event
    &InitPlayerAdviceScene,       // 33 player advice
    // clang-format on
};

}  // namespace

SceneInitFunction GetSceneInit(int scene) {
  return scene >= 0 && scene < kSceneCount ? kSceneInits[scene] : nullptr;
}

}  // namespace kwal
