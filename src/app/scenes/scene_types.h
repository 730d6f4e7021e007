#pragma once
// Scene numbers and the two function types of the scene table: a scene's
// initialisation builds its root task list and returns the function the game
// frame calls once per update while the scene is current.

namespace kwal {

using SceneFrameFunction = void (*)();
using SceneInitFunction = SceneFrameFunction (*)();

inline constexpr int kSceneCount = 34;
// The pending request when none waits; any negative request means none.
inline constexpr int kNoSceneRequest = -1;

inline constexpr int kSceneBoot = 0;
inline constexpr int kSceneBackupCheck = 1;
inline constexpr int kSceneMainMenu = 2;
inline constexpr int kSceneLogo = 3;
inline constexpr int kSceneAttract = 4;
inline constexpr int kSceneTitle = 5;
inline constexpr int kSceneDemonstration = 6;
inline constexpr int kSceneRanking = 8;
inline constexpr int kSceneRankingSecond = 9;
inline constexpr int kSceneStagePlay = 10;
inline constexpr int kSceneGameOver = 11;
inline constexpr int kSceneResult = 13;  // the self-running play of stage 9
inline constexpr int kSceneOptions = 14;
inline constexpr int kSceneGunAdjust = 15;
inline constexpr int kSceneSaveLoad = 16;
inline constexpr int kSceneMovie = 17;
inline constexpr int kScenePlayerSelect = 22;
inline constexpr int kSceneVsBossSelect = 23;
inline constexpr int kScenePlayerCreate = 24;
inline constexpr int kScenePlayerStatus = 25;
inline constexpr int kScenePlayerModeSelect = 26;
inline constexpr int kSceneQuickGame = 28;
inline constexpr int kScenePlayerInfo = 29;
inline constexpr int kSceneLessons = 30;
inline constexpr int kSceneNetEvent = 32;
inline constexpr int kSceneAdvice = 33;

}  // namespace kwal
