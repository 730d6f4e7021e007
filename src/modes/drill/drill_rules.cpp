/*
 * Holds the per-stage rules of the drills, chosen by stage number: which words to load, what a
 * finished word, a missed key or a spawned target changes, and what runs and is drawn each frame.
 * `SetUpDrillWords` prepares the lists, the word, miss, key and spawn rules react to single
 * events, and `StepDrillRule` advances the stage once a frame. They meet in the mode's counters,
 * tally and clock, in the round counter, and in the event item flags, through which the stage
 * script and these rules signal each other. The bomb and one-blow drills are small state machines
 * whose events are accepted only in certain states.
 */
#include "modes/drill/drill_rules.h"

#include <algorithm>
#include <cstddef>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_komono.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_task.h"
#include "engine/random.h"
#include "gamestate/game_vars.h"
#include "gamestate/option_settings.h"
#include "gamestate/sound_ids.h"
#include "modes/drill/drill_endurance_meter.h"
#include "modes/drill/drill_grid.h"
#include "modes/drill/drill_marathon.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_round_camera.h"
#include "modes/drill/drill_thrown_items.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/sprite_put.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kFailSound = 0x13FFF;
constexpr std::int32_t kSuccessSound = 0xAFFF;
constexpr std::int32_t kGoodSound = 0x2AFFF;
constexpr std::int32_t kDefuseSound = 0x420EAE;
constexpr std::int32_t kExplosionSound = 0x12FFF;
constexpr std::int32_t kBonusSound = 0x1AFFF;
constexpr std::int32_t kBannerSound = 0x10EA9;
constexpr int kSpawnKindEnemy = 7;
// Counted in frames and not scaled by `Fps()`: three seconds at 60 frames a second. The first
// bomb's picture, the defused picture and the explosion all last this long.
constexpr int kBombFrames = 180;
constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// The final drill's score, six 16-pixel digits centred under the clock at
// (320, 32). The clock's time changes stand right-aligned left of it from
// 20 rows below the clock down to y 84, so the score stands below them.
constexpr float kFinalScoreX = 272.0f;
constexpr float kFinalScoreY = 88.0f;

// Returns a reference, so callers read and write the shared flag itself. It is a signed byte: a
// value above 127 does not fit.
std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
// The fallback keeps the divisions by the frame rate below from dividing by zero before a rate is
// set.
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void LoadNamed(int slot, std::string_view name) { LoadWordListFile(slot, WordListIndexOf(name)); }

void DrawPicture(int row, float tex_w, float tex_h, float x, float y, float w, float h) {
  DrawGameSpriteCropped(tex_w, tex_h, row, x, y, kDepth, w, h, kWhite, kAnchorTopLeft);
}

// A quota of 0 means no limit, so such a tally is not used up however many hits it has.
bool TallyUsedUp(const DrillModeTask& mode) { return mode.tally.quota > 0 && mode.tally.Remaining() <= 0; }

std::int32_t BothTallyHits(const DrillModeTask& mode) { return mode.tally.kills[0] + mode.tally.kills[1]; }

void ClockAndTally(DrillModeTask& mode, float x) {
  mode.clock.Draw(x, 20.0f, 2);
  mode.tally.Draw();
}

// Stage 25: the bomb.
void EnterBombExplosion(DrillModeTask& mode) {
  // Reached when the gauge runs out or a key is missed. The frame count restarts at 0 because
  // `StepBomb` fires its blasts on frame 0 of state 5.
  mode.bomb_state = 5;
  mode.bomb_frames = 0;
  mode.gauge.Stop();
  DamagePlayer(2, 0, 13);
  KillAllEnemies();
  mode.DecideEnd();
}

// `colour` points at a local of `StepBomb`, valid only during that enemy walk. Dead enemies and
// those with a negative box id have no box to paint.
bool ColourBombBox(EnemyTask* enemy, void* colour) {
  if (!enemy->IsDead() && enemy->word_box_id >= 0)
    SetWordBoxColourMode(enemy->word_box_id, *static_cast<std::uint32_t*>(colour));
  return true;
}

void StartBombGauge(DrillModeTask& mode) {
  mode.gauge.Start(mode.bomb_time);
  Item(200) = 1;
  mode.bomb_state = 2;
}

// States: 0 waits for flag 192, 1 shows the first bomb's picture, 2 burns, 4 shows the defused
// picture, 3 clears the flags and returns to 0. State 5 is the explosion and 6 does nothing;
// neither leads back to 0.
void StepBomb(DrillModeTask& mode) {
  // Tested before the switch, so flag 224 halts the drill from whatever state it is in, the
  // explosion included.
  if (Item(224) != 0) mode.bomb_state = 6;
  switch (mode.bomb_state) {
    case 0:
      if (Item(192) != 0) {
        // Only the first bomb gets the picture and its 180-frame delay; later ones light the gauge
        // at once.
        if (mode.bomb_seen++ == 0) {
          mode.bomb_state = 1;
          mode.bomb_frames = 0;
        } else {
          StartBombGauge(mode);
        }
      }
      break;
    case 1:
      DrawGameSprite(2, 320.0f, 240.0f, kDepth, kWhite, kAnchorCentre);
      if (++mode.bomb_frames >= kBombFrames) StartBombGauge(mode);
      break;
    case 2: {
      std::uint32_t colour = DrillBombBoxColour(mode.gauge.frames_left, Fps());
      ForEachEnemy(&ColourBombBox, &colour);
      // Tested before the gauge, so a bomb defused on the very frame the time is found to be out
      // still counts as a success.
      if (Item(193) != 0) {
        // A defused bomb is the drill's success: its value and its pass line
        // count them.
        ++mode.counters.successes[0];
        mode.gauge.Stop();
        mode.bomb_time = DrillNextBombTime(mode.bomb_time, Fps());
        PlaySeByKey(kDefuseSound);
        mode.bomb_state = 4;
        mode.bomb_frames = 0;
      } else if (mode.gauge.active == 0 && mode.gauge.frames_left <= 0) {
        EnterBombExplosion(mode);
      }
      break;
    }
    case 3:
      // Flags 192 and 193 must be down before state 0 runs again, or the next bomb would start at
      // once and be defused on its first burning frame.
      for (int n : {192, 193, 197, 198}) Item(n) = 0;
      mode.bomb_state = 0;
      break;
    case 4:
      DrawPicture(374, 512.0f, 64.0f, 190.0f, 208.0f, 512.0f, 64.0f);
      if (++mode.bomb_frames >= kBombFrames) {
        Item(200) = 1;
        mode.bomb_state = 3;
      }
      break;
    case 5:
      if (mode.bomb_frames < kBombFrames) {
        // At 60 frames a second this is 7, so every seventh frame has a 30 percent chance of
        // another bang. The lower bound of 1 keeps the modulo valid at very low rates.
        const int eighth = std::max(1, Fps() / 8);
        if (mode.bomb_frames == 0) {
          PlaySeByKey(kExplosionSound);
          for (int i = 0; i < 10; ++i) {
            // The remainder runs from 0 to 40, so each blast lands within 20 units of the centre
            // on both axes.
            const float x = static_cast<float>(StdRand() % 41 - 20);
            const float y = static_cast<float>(StdRand() % 41 - 20);
            CreateBoss5Blast(Vec3{x, y, 0.0f});
          }
        } else if (mode.bomb_frames % eighth == 0 && StdRand() % 100 < 30) {
          PlaySeByKey(kExplosionSound);
        }
        // The count stops at 180, so flag 196 is raised once, on the last frame of the explosion.
        if (++mode.bomb_frames >= kBombFrames) Item(196) = 1;
      }
      break;
    default:
      break;
  }
  // The gauge steps after the switch, so running out is noticed by state 2 on the following frame.
  if (mode.bomb_state != 5 && mode.bomb_state != 6) {
    mode.gauge.Step();
    mode.gauge.SetOffset(400, 0);
    mode.gauge.Draw();
  }
}

// Stage 26: the one blow.
void EndBlowRound(DrillModeTask& mode, int verdict) {
  // Round 3 closes the round: the word, miss and key rules accept only 0 or 1, so a late key
  // cannot change the outcome. `kBlowNone` ends it without a result display, as for a missed key.
  Item(193) = 1;
  DrillRound() = 3;
  RemoveAllWordBoxes();
  if (verdict != kBlowNone) mode.blow_result.Start(verdict, 0);
  platform::LogInfo("drill mode: one blow, round %d: %s", mode.counters.total,
                    verdict == kBlowMiss   ? "false start"
                    : verdict == kBlowSlow ? "too slow"
                                           : "missed key");
}

// Rounds: 0 waits for the fire, 1 is the typing window, 2 a hit, 3 a loss. The next spawned enemy
// sets it back to 0 through `DrillSpawnRule`.
void StepOneBlow(DrillModeTask& mode) {
  switch (DrillRound()) {
    case 0:
      mode.fire.Ctrl();
      mode.fire.Disp();
      if (Item(192) == 1) {
        // Counted before the window is computed, since the window depends on the round's number.
        ++mode.counters.total;
        mode.blow_window = DrillReactionWindow(mode.counters.total, Fps());
        mode.blow_frames = 0;
        DrillRound() = 1;
        platform::LogInfo("drill mode: one blow, round %d: fire, %d frames to type (scene frame %u)",
                          mode.counters.total, mode.blow_window, SceneFrameCounter);
      }
      break;
    case 1:
      if (IsTopStateBelow(1)) ++mode.blow_frames;
      // With a window of 30 frames the round is lost when the count reaches 30, so the word must
      // be finished within 29 counted frames.
      if (mode.blow_window - mode.blow_frames < 1) EndBlowRound(mode, kBlowSlow);
      break;
    case 2:
      if (mode.blow_result.IsEnd()) Item(194) = 1;
      break;
    default:
      break;
  }
  mode.blow_result.Ctrl();
  mode.blow_result.Disp();
  const int fps = Fps();
  // Before the fire the count has not risen yet, so the sign uses the total plus one, the same
  // number the coming window will be computed from.
  const std::int32_t window =
      DrillRound() == 0 ? DrillReactionWindow(mode.counters.total + 1, fps) : mode.blow_window;
  DrawPicture(70, 256.0f, 128.0f, 9.0f, 9.0f, 256.0f, 128.0f);
  // The window is shown as seconds and hundredths: 45 frames at 60 a second give 0 and 45 * 100 /
  // 60 = 75, read as 0.75.
  DrawGameDigits(window / fps % 10, 1, false, 59, 16.0f, 16.0f, 61.0f, 61.0f, kDepth, 1.0f, kWhite);
  DrawGameSprite(69, 87.0f, 61.0f, kDepth, kWhite, kAnchorTopLeft);
  DrawGameDigits(window % fps * 100 / fps, 2, true, 59, 16.0f, 16.0f, 122.0f, 61.0f, kDepth, 1.0f, kWhite);
}

// Stage 32: the band, applied only when it changes.
void ApplyBand(DrillModeTask& mode, DrillValueBand band) {
  // `StepDrillRule` asks for a band every frame; this keeps the word range and the log untouched
  // until it differs.
  if (band == mode.band) return;
  mode.band = band;
  SetWordValueRange(band.low, band.high);
  platform::LogDebug("drill mode: value band %d..%d", band.low, band.high);
}

}  // namespace

// The comparison is exact, case included; -1 means no list has the name.
int WordListIndexOf(std::string_view name) {
  for (int i = 0; i < kWordListNameCount; ++i) {
    if (kWordListNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

bool UsesMissKeyHook(int stage) { return stage >= 23 && stage <= 26; }
// The drills that count the words they ask in their own way: by rounds,
// by opened cells, by summoned or thrown targets, by the marathon's row.
bool CountsItsOwnTotal(int stage) {
  // `DrillSpawnRule` adds one word per spawned enemy for the stages not listed, so a stage with
  // its own count must be here or its words would be counted twice.
  return stage == 21 || stage == 26 || stage == 27 || stage == 28 || stage == 29 || stage == 33 ||
         stage == 34 || stage == 35;
}

bool UsesSpawnHook(int stage) {
  // Stage 34 keeps the script's enemy records as its runners' models; the
  // drills without a count of their own count the targets the script sends.
  return stage == 21 || stage == 26 || stage == 28 || stage == 31 || stage == 34 || stage == 35 ||
         !CountsItsOwnTotal(stage);
}

void SetUpDrillWords(DrillModeTask& mode) {
  const int fps = Fps();
  switch (mode.stage) {
    case 21:
      SetWordListLevel(kSetWordLevel, 2, 9);
      break;
    case 22:
    case 24:
      SetWordListLevel(kSetWordLevel, 2, 15);
      break;
    case 23:
      // Slot 1 gets level 2 and slot 5 gets level 6.
      for (int slot = 1; slot <= 5; ++slot) SetWordListLevel(kSetWordLevel, slot, slot + 1);
      break;
    case 25:
      SetWordListLevel(kSetWordLevel, 5, 6);
      LoadGameSheetRow(2);
      LoadGameSheetRow(374);
      break;
    case 26:
      LoadNamed(2, GetOptionSettings().general[0] == 1 ? "drill_R1_K" : "drill_R1_R");
      break;
    case 27:
      LoadNamed(2, "drill_R2");
      // Dates the last pop ninety seconds before frame zero, -5400 at 60 frames a second.
      GetDrillWork().grid.last_pop = -90 * fps;
      break;
    case 28:
      SetWordListLevel(kSetWordLevel, 2, 3);
      DrillNewOddRound(mode, &StdRand);
      break;
    case 29:
      LoadNamed(2, "drill_K1");
      // An even ratio stands in until the first wave is finished and `DrillWordRule` can compute a
      // real one.
      GetDrillWork().wave_ratio = 0.5f;
      break;
    case 30:
      LoadNamed(5, "drill_K2");
      // The easiest range; `DrillWordRule` raises it when the round counter reaches 8 and 18.
      SetWordValueRange(0, 20);
      break;
    case 31:
      LoadNamed(1, "drill_K3");
      LoadWordListAtRandomLevel(2, 20, 10);
      // Ten thirds of a second in frames, capped to what the flag's signed byte can hold: 100 at
      // 30 frames a second, but 127 instead of 200 at 60. `DrillSpawnRule` shortens it later.
      Item(192) = static_cast<std::int8_t>(std::min(127, fps * 10 / 3));
      break;
    case 32:
      LoadEnduranceMeterRows();
      LoadNamed(3, "drill_E1");
      SetWordPickIndex(0);
      LoadNamed(2, "drill_E1_02");
      break;
    case 33:
      SetZoomWordMode();
      LoadNamed(3, "drill_R2");
      break;
    case 35: {
      constexpr int kLevels[5][2] = {{40, 30}, {60, 50}, {80, 70}, {100, 90}, {140, 130}};
      for (int slot = 1; slot <= 5; ++slot)
        LoadWordListAtRandomLevel(slot, kLevels[slot - 1][0], kLevels[slot - 1][1]);
      break;
    }
    default:
      break;
  }
}

// Returns false while the drill waits or shows its banner, then true on the starting frame and
// every later call.
bool StepMarathonStart(DrillModeTask& mode) {
  PutSprite(0, 0x4005, 62, 0.0f, 0.0f, kDepth, 80.0f / 64.0f, 60.0f / 64.0f, 1.0f);
  if (Item(kItemDrillMayStart) == 0) return false;
  if (Item(kItemDrillStarted) == 0) {
    // A flag value of 1 shows the banner for two seconds first; another nonzero value starts the
    // drill at once.
    if (Item(kItemDrillMayStart) == 1 && mode.marathon_frames < 2 * Fps()) {
      if (mode.marathon_frames++ == 0) PlaySeByKey(kBannerSound);
      DrawPicture(157, 512.0f, 64.0f, 165.0f, 208.0f, 512.0f, 64.0f);
      return false;
    }
    // Set along with the one-time start, so later calls do not restart the marathon or zero the
    // clock.
    Item(kItemDrillStarted) = 1;
    StartDrillMarathon(mode);
    mode.clock.Init(0, 0, 0);
    GetStagePlayGlobals().play_time_flag = 1;
  }
  return true;
}

void DrillWordRule(DrillModeTask& mode, int side, int grade, int keys, std::int32_t word_ms) {
  switch (mode.stage) {
    case 21:
      // Lower grades are better: 0 to 2 succeed, 3 and up fail. Both outcomes raise flag 195,
      // which `StepDrillRule` picks up; 200 and 201 tell which it was.
      if (grade > 2) {
        ++mode.counters.failures[side];
        Item(195) = 1;
        Item(201) = 1;
        PlaySeByKey(kFailSound);
        StartEventScript(2, -1, -1);
      } else {
        ++mode.counters.successes[side];
        Item(195) = 1;
        Item(200) = 1;
        PlaySeByKey(kSuccessSound);
        const std::int32_t hits = BothTallyHits(mode);
        // The level rises only on exact hits of both sides together: 10 gives level 10, 15 gives
        // 11, and 30 gives 14, the last step.
        if (hits >= 10 && hits <= 30 && hits % 5 == 0)
          SetWordListLevel(kSetWordLevel, 2, 10 + (hits - 10) / 5);
      }
      break;
    case 22:
      if (grade < 2) {
        ++mode.counters.successes[side];
        PlaySeByKey(kGoodSound);
      } else {
        // No failure is counted here, because `StepDrillRule` overwrites this stage's failures
        // from flag 193 each frame.
        mode.tally.Penalise(side, 1);
        PlaySeByKey(kFailSound);
      }
      break;
    case 23:
    case 27:
      ++mode.counters.successes[side];
      break;
    case 24:
      ++mode.counters.successes[side];
      ++DrillRound();
      break;
    case 26:
      // A word finished outside the typing window earns nothing, so a round already lost cannot
      // turn into a success.
      if (DrillRound() == 1) {
        ++mode.counters.successes[side];
        DrillRound() = 2;
        mode.blow_result.Start(kBlowNice, mode.blow_frames);
        platform::LogInfo("drill mode: one blow, round %d: nice, %d frames", mode.counters.total,
                          mode.blow_frames);
      }
      break;
    case 29: {
      ++mode.counters.successes[side];
      DrillWork& work = GetDrillWork();
      ++work.wave_counts[side];
      const int total = DrillWaveTotal(DrillRound());
      // The second side counts as playing once it has a hit. Alone, side 0 ends a wave of 5 with
      // its fifth word; with two sides both need 5.
      const bool side1 = mode.tally.kills[1] > 0 || work.wave_counts[1] > 0;
      if (work.wave_counts[0] >= total && (!side1 || work.wave_counts[1] >= total)) {
        ++DrillRound();
        // Uses the total of the wave just finished, read before the round advanced, and must come
        // before the counts are zeroed.
        work.wave_ratio =
            total > 0 ? static_cast<float>(work.wave_counts[0]) / static_cast<float>(total) : 0.5f;
        work.wave_counts[0] = work.wave_counts[1] = 0;
        work.wave_specials = DrillWaveSpecials{};
      }
      break;
    }
    case 30:
      ++DrillRound();
      ++mode.counters.successes[side];
      // Equality makes each change happen once, as the counter passes 8 and later 18, rather than
      // on every following word.
      if (DrillRound() == 8) {
        LoadNamed(5, "drill_K2");
        SetWordValueRange(20, 30);
      } else if (DrillRound() == 18) {
        LoadNamed(5, "drill_K2");
        SetWordValueRange(30, 60);
      }
      break;
    case 31: {
      ++mode.counters.successes[side];
      const std::int32_t hits = BothTallyHits(mode);
      if (hits == 20) LoadWordListAtRandomLevel(2, 40, 20);
      if (hits == 30) LoadWordListAtRandomLevel(2, 100, 40);
      break;
    }
    case 32:
      EnduranceWordTyped(mode);
      break;
    case 34:
      if (DrillMarathonAdvance(mode.marathon)) {
        platform::LogInfo("drill mode: marathon plate %d, lap %d, area %d", mode.marathon.plate,
                          mode.marathon.lap, DrillMarathonArea(mode.marathon.plate));
        DrillMarathonPlatePassed(mode);
      }
      // Copied after every word, not only at a plate, so the ranked value follows the distance.
      mode.counters.second[0] = mode.marathon.distance;
      break;
    case 35: {
      const bool fast = Item(195) >= 2 && Item(195) <= 4;
      const int passed = DrillSpeedScore(mode.speed_score, keys, word_ms, fast, Fps());
      // One word can pass several score marks, and each adds three seconds: two marks at 60 frames
      // a second credit 360 frames.
      for (int i = 0; i < passed; ++i) {
        mode.clock.Credit(3 * Fps());
        mode.clock.Flash();
        PlaySeByKey(kBonusSound);
      }
      if (Item(192) != 0) Item(193) = 1;
      mode.counters.second[0] = mode.speed_score.Score();
      break;
    }
    default:
      break;
  }
}

void DrillMissRule(DrillModeTask& mode, int side, SingleWordBoxClass* box) {
  switch (mode.stage) {
    case 23:
      // A miss costs the word: the side lets go of it, and the box turns
      // grey and takes no more keys.
      ++mode.counters.failures[side];
      ClearTargetWordBox(side);
      if (box != nullptr) box->SetEnabled(false);
      break;
    case 25:
      // Once the bomb has exploded or halted, further misses are ignored; otherwise each would
      // restart the explosion and hurt the player again.
      if (mode.bomb_state != 5 && mode.bomb_state != 6) {
        ++mode.counters.failures[side];
        EnterBombExplosion(mode);
      }
      break;
    case 26:
      if (DrillRound() == 0 || DrillRound() == 1) {
        ++mode.counters.failures[side];
        EndBlowRound(mode, kBlowNone);
      }
      break;
    default:
      break;
  }
}

// Applies to the one-blow drill alone, and three key codes are exempt from ending the round.
void DrillAnyKeyRule(DrillModeTask& mode, int side, int key) {
  if (mode.stage != 26 || key == 9 || key == 10 || key == 13) return;
  if (DrillRound() != 0 && DrillRound() != 1) return;
  ++mode.counters.failures[side];
  // The round moves to 3 in the same call, so raising this flag does not open a typing window in
  // `StepOneBlow`.
  Item(192) = 1;
  EndBlowRound(mode, kBlowMiss);
}

// Byte 0 of the record is the spawn kind; anything but an enemy changes nothing here.
void DrillSpawnRule(DrillModeTask& mode, std::uint8_t* record) {
  if (record[0] != kSpawnKindEnemy) return;
  switch (mode.stage) {
    case 21:
      if (record[1] == 21) ++mode.counters.total;
      break;
    case 26:
      // Cleared together with the return to round 0; a flag 192 left standing would open the
      // typing window on the next frame.
      for (int n : {192, 193, 194}) Item(n) = 0;
      mode.fire.Rewind();
      DrillRound() = 0;
      break;
    case 28:
      DrillOddFillRecord(mode, record);
      break;
    case 31: {
      const int fps = Fps();
      // From round 4 on, every second spawn shortens the wait by 8/30 of a second until it is no
      // longer above one second. At 60 frames a second it goes 127, 111, 95, 79, 63, 47 and stays
      // there.
      if (DrillRound() >= 4 && DrillRound() % 2 == 0 && Item(192) > fps) {
        Item(192) = static_cast<std::int8_t>(Item(192) - fps * 8 / 30);
      }
      ++DrillRound();
      break;
    }
    case 34:
      DrillKeepRunnerTemplate(mode.marathon_run, record);
      break;
    case 35:
      ++mode.counters.total;
      break;
    default:
      break;
  }
  // Each target brings a word: the words the drill asked.
  if (!CountsItsOwnTotal(mode.stage)) ++mode.counters.total;
}

void DrillModeTask::StepDrillRule() {
  switch (stage) {
    case 20:
      ClockAndTally(*this, 238.0f);
      if (GetGameVar(19) != kGameVarAbsent && TallyUsedUp(*this)) DecideEnd();
      break;
    case 21:
      if (Item(195) == 1) {
        // At 5 or more the pending verdict and its count are cleared and flag 197 is raised; below
        // that, 197 is held down while 195 stays set.
        if (Item(196) >= 5) {
          Item(195) = Item(201) = Item(196) = 0;
          Item(197) = 1;
        } else {
          Item(197) = 0;
        }
      }
      clock.Draw(248.0f, 20.0f, 2);
      break;
    case 22:
      // Assigned rather than added, so both sides show the same running count however often the
      // frame repeats.
      counters.failures[0] = counters.failures[1] = Item(193);
      ClockAndTally(*this, 248.0f);
      StepDrillRoundCamera(*this);
      break;
    case 24:
      if (Item(193) == 1) DrawPicture(82, 1024.0f, 1024.0f, -192.0f, -272.0f, 1024.0f, 1024.0f);
      ClockAndTally(*this, 238.0f);
      if (TallyUsedUp(*this)) {
        // The sides are placed from the final counts before the end is decided.
        DrillPlaceSides(22, counters.successes, counters.failures, counters.placing);
        DecideEnd();
      }
      break;
    case 25:
      StepBomb(*this);
      break;
    case 26:
      StepOneBlow(*this);
      break;
    case 27:
      StepAndDrawDrillGrid(GetDrillWork().grid);
      ClockAndTally(*this, 248.0f);
      break;
    case 28:
      StepDrillOddRound(*this);
      ClockAndTally(*this, 248.0f);
      break;
    case 29:
    case 31:
      tally.Draw();
      break;
    case 30:
      ClockAndTally(*this, 238.0f);
      if (TallyUsedUp(*this)) DecideEnd();
      break;
    case 32:
      StepEnduranceMeter(*this);
      // Before round 3 the band depends on the round alone, so elapsed time is passed as 0; from
      // then on it also follows the clock.
      if (meter_round >= 3) {
        ApplyBand(*this, DrillSpeedBand(meter_round, clock.Elapsed(), Fps()));
      } else {
        ApplyBand(*this, DrillSpeedBand(meter_round, 0, Fps()));
      }
      if (meter_phase == DrillMeterPhase::kRun) clock.Draw(248.0f, 20.0f, 2);
      break;
    case 33:
      StepDrillThrownItems(*this);
      ClockAndTally(*this, 248.0f);
      break;
    case 34:
      StepDrillMarathon(*this);
      break;
    case 35:
      DrillCameraEase(camera_ease, Fps());
      // Capped at 999999 because only six digits are drawn; the score itself is not changed.
      DrawGameDigits(std::min(speed_score.Score(), 999999), 6, true, 71, 16.0f, 16.0f, kFinalScoreX, kFinalScoreY,
                     kDepth, 1.0f, kWhite);
      clock.Draw(320.0f, 32.0f, 2);
      break;
    default:
      ClockAndTally(*this, 248.0f);
      break;
  }
}

}  // namespace kwal
