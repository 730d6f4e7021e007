#include "app/scenes/scene_table.h"

#include "frontend/scene_entries.h"
#include "modes/scene_entries.h"
#include "net/scene_entries.h"
#include "profile/scene_entries.h"
#include "stage/scene_entries.h"

namespace kwal {
namespace {

constexpr SceneTableRow kSceneTable[kSceneCount] = {
    // clang-format off
    // scene  role                              initialisation              next   pad returns to title
    { 0, "boot loader",                       &InitBootScene,              3,     false},
    { 1, "save-data check",                   &InitBackupCheckScene,       2,     false},
    { 2, "main menu",                         &InitMenuScene,              0,     false},
    { 3, "logo",                              &InitLogoScene,              5,     false},
    { 4, "attract",                           &InitAttractScene,           5,     true},
    { 5, "title",                             &InitTitleScene,             3,     true},
    { 6, "attract tutorial demonstration",    &InitDemonstrationScene,     3,     true},
    { 7, "none",                              nullptr,                     0,     true},
    { 8, "ranking",                           &InitRankingScene,           5,     true},
    { 9, "ranking",                           &InitRankingScene,           5,     true},
    {10, "stage play",                        &InitStagePlayScene,        11,     false},
    {11, "game over",                         &InitGameOverScene,          2,     false},
    {12, "none",                              nullptr,                     0,     false},
    {13, "result",                            &InitResultScene,            0,     false},
    {14, "options",                           &InitOptionScene,            0,     false},
    {15, "light-gun adjustment",              &InitGunAdjustScene,         2,     false},
    {16, "save and load",                     &InitSaveLoadScene,          0,     false},
    {17, "movie",                             &InitMovieScene,             2,     false},
    {18, "none",                              nullptr,                     0,     false},
    {19, "none",                              nullptr,                     0,     true},
    {20, "none",                              nullptr,                     0,     true},
    {21, "none",                              nullptr,                     0,     true},
    {22, "player selection",                  &InitPlayerSelectScene,      0,     false},
    {23, "versus-boss selection",             &InitVsBossSelectScene,      0,     false},
    {24, "player creation",                   &InitPlayerCreateScene,      0,     false},
    {25, "player status",                     &InitPlayerStatusScene,      0,     false},
    {26, "player mode selection",             &InitPlayerModeSelectScene,  0,     false},
    {27, "none",                              nullptr,                     0,     false},
    {28, "quick game",                        &InitQuickGameScene,         0,     false},
    {29, "player information",                &InitPlayerInfoScene,        0,     false},
    {30, "touch-typing tutorial lessons",     &InitTutorialScene,          0,     false},
    {31, "none",                              nullptr,                     0,     false},
    {32, "network event",                     &InitNeteventScene,          0,     false},
    {33, "player advice",                     &InitPlayerAdviceScene,      0,     false},
    // clang-format on
};

constexpr bool RowsAreInSceneOrder() {
  for (int scene = 0; scene < kSceneCount; ++scene) {
    if (kSceneTable[scene].scene != scene) return false;
  }
  return true;
}
static_assert(RowsAreInSceneOrder());

}  // namespace

const SceneTableRow& GetSceneRow(int scene) { return kSceneTable[scene]; }

bool IsSceneNumberInUse(int scene) {
  return scene >= 0 && scene < kSceneCount && kSceneTable[scene].init != nullptr;
}

}  // namespace kwal
