#pragma once
// The scene-table entries of the front end: each builds its scene's root
// list and returns the scene's per-frame function.

#include "app/scenes/scene_types.h"

namespace kwal {

SceneFrameFunction InitBootScene();          // scene 0, `JvsConTask`
SceneFrameFunction InitBackupCheckScene();   // scene 1, `BackupChkTask`
SceneFrameFunction InitMenuScene();          // scene 2, `MenuTask`
SceneFrameFunction InitLogoScene();          // scene 3, `LogoTask`
SceneFrameFunction InitAttractScene();       // scene 4, `AdvertiseTask`
SceneFrameFunction InitTitleScene();         // scene 5, `TitleTask`
SceneFrameFunction InitRankingScene();       // scenes 8 and 9, `RankingTask`
SceneFrameFunction InitGameOverScene();      // scene 11, `GameOverTask`
SceneFrameFunction InitOptionScene();        // scene 14, `OptionTask`
SceneFrameFunction InitGunAdjustScene();     // scene 15, `GunAdjustModeTask`
SceneFrameFunction InitSaveLoadScene();      // scene 16, `SaveLoadModeTask`
SceneFrameFunction InitMovieScene();         // scene 17, `MovieModeTask`
SceneFrameFunction InitVsBossSelectScene();  // scene 23, `VsBossSelectTask`

}  // namespace kwal
