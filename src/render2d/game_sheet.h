#pragma once
// The game sheet: the 2D artwork drawn over the 3D stages by the in-game
// display and the game modes (function keys, combo, speed and score
// numbers, grades, survival captions and panels, quiz panels and timers, the
// marathon track, the mission panel with its lamps, countdown digits, miss
// marks). Lazy with 450 rows: every draw loads the rows it uses on first use
// and skips those that cannot be loaded. Companion: the mask.
//
// Sizes are pixels of the 640 x 480 virtual screen; `s`, `sx` and `sy` are
// scale arguments; colours are ARGB (white where none is taken).

#include <cstdint>

#include "render2d/game_sheet_table.h"
#include "render2d/screen_sheet.h"

namespace kwal {

void AcquireGameSheet();
// The release.
void DropGameSheet();
bool LoadGameSheet();
void UnloadGameSheet();
// Loads one row now when its slot is empty (modes preload this way).
bool LoadGameSheetRow(int row);
ScreenSheet& GameSheet();

// base raised to an integer exponent by repeated squaring; a negative
// exponent gives the reciprocal.
float PowFloat(int exponent, float base);

// Mission command id -> advice row; -1 when the command has no advice.
int MissionAdviceRow(int command_id);

// Shared routines.
void DrawGameSprite(int row, float x, float y, float z, uint32_t argb, uint32_t anchor_flags);
void DrawGameSpriteCropped(float tex_w, float tex_h, int row, float x, float y, float z, float w, float h,
                           uint32_t argb, uint32_t anchor_flags);
void DrawGameDigits(int64_t value, int digits, bool leading_zeros, int first_digit_row, float digit_width,
                    float dx, float x, float y, float z, float scale, uint32_t argb);

// HUD pieces.
void DrawGameFunctionKey(int key, float x, float y, float z, bool lit);
void DrawGameSpeed(int value, float x, float y, float z, float sx, float sy, uint32_t argb);
void DrawGameScoreBar(float fill, float x, float y, float z);
void DrawGameRemnants(float x, float y, float z);
void DrawGameRemnantsDigits(int value, float x, float y, float z, float s, uint32_t argb);
void DrawGameCombo(int value, float x, float y, float z);
// The label part of DrawGameCombo alone, laid out for `value`.
void DrawGameComboLabel(int value, float x, float y, float z);
void DrawGameComboDigits(int value, float x, float y, float z, float s, uint32_t argb);
void DrawGameComboEffect(float x, float y, float z, float sx, float sy, int16_t rotation, float alpha,
                         uint32_t argb);
void DrawGameRank(int grade, uint32_t argb, float x, float y, float z, float sx, float sy);
void DrawGameSurvivalBanner(int banner, float x, float y, float z, float s, uint32_t argb);
void DrawGameDrillMessage(int message, float x, float y, float z, float s);
void DrawGameZombieCount(int side, int count);
void DrawGameCountDigit(int digit, float x, float y, float z, float s);
void DrawGameMiss(float x, float y, float z, float s);
void DrawGameMissL(float x, float y, float z, float s);

// Word-quiz pieces.
void DrawGameBrainExplanation(int page, float x, float y, float z, float s);
void DrawGameBrainScore(int64_t score, float x, float y, float z, float s);
void DrawGameBrainScoreDigits(int64_t value, float x, float y, float z, float s);
// Minutes, seconds and hundredths; answers the right end (399).
float DrawGameBrainTime(int32_t frames, float y, float z, float s);
// Whole seconds left; answers the right end (395).
float DrawGameBrainRest(int32_t frames, float y, float z, float s);
void DrawGameBrainQuestionNumber(int number, float x, float y, float z);
void DrawGameBrainKeyGuide(int guide, float x, float y, float z, float s);
void DrawGameBrainFlash(float x, float y, float z, float s);
// Right-aligned at x: sign, whole seconds, with 1 to 3 decimals a comma and
// the fraction, then the seconds mark.
void DrawGameTimePenalty(int32_t frames, float x, float y, float z, float s, uint32_t argb, bool plus,
                         int decimals);

// Marathon pieces.
void DrawGameMarathonBack(int picture, float x, float y, float z, float w, float h);
void DrawGameMarathonTrack(float x, float y, float z, float width);
void DrawGameMarathonPlate(int plate, float x, float y, float z, bool on);
void DrawGameMarathonLamp(float x, float y, float z, bool on);
void DrawGameMarathonDistance(int64_t value, float x, float y, float z);

// A whole picture of the sheet stretched over a rectangle (top-left at x, y).
void DrawGameSheetPicture(int picture, float x, float y, float z, float w, float h);

// Mission and message pieces (fixed screen places).
void PreloadGameMissionRows();
void DrawGameMissionPanel(int command_id);
void DrawGameLoveMessage(int message, uint32_t argb);

}  // namespace kwal
