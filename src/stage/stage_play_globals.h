#pragma once
// The globals of the stage-play scene that the event script, the play states
// and the stage's tasks share: the play state, the play clock of time mode,
// the counters of the event scene and of play, the visit lists that choose
// the ending, and the values the script sets for the stage world.

#include <cstdint>

namespace kwal {

// Play states of the stage-play scene.
inline constexpr int kPlayStateStart = 0;
inline constexpr int kPlayStateRebuild = 1;
inline constexpr int kPlayStatePlay = 2;
inline constexpr int kPlayStateContinuePrompt = 3;
inline constexpr int kPlayStateContinueCountdown = 4;
inline constexpr int kPlayStateGameOverStart = 5;
inline constexpr int kPlayStateGameOver = 6;
inline constexpr int kPlayStateStageClear = 7;
inline constexpr int kPlayStateNextStage = 8;
inline constexpr int kPlayStateEndingStart = 9;
inline constexpr int kPlayStateEnding = 10;
inline constexpr int kPlayStateCount = 19;
// The stage of the ending scripts, which the ending start (play state 9)
// builds with its own task list.
inline constexpr int kEndingStage = 7;

// `PlayState`.
struct PlayState {
  int state = kPlayStateStart;
  int frame_counter = 0;  // unpaused frames of the current play state
};

// The time notice of time mode.
struct TimeNotice {
  int active = 0;
  int frames_left = 0;
  int kind = 0;    // 1 loss, 2 gain
  int amount = 0;  // frames
};

// `PlayClock`.
struct PlayClock {
  int play_active = 0;  // 1 while the screen state lets the players act
  int time_left = 0;    // frames; counts down only in time mode
  int elapsed = 0;
  int second_counter = 0;
  TimeNotice notice;
};

inline constexpr int kPlayModeNormal = 0;
inline constexpr int kPlayModeTime = 1;

inline constexpr int kVisitListStages = 10;
inline constexpr int kVisitListLength = 16;
inline constexpr std::uint8_t kVisitNone = 255;
inline constexpr int kChapterRecordCount = 6;
inline constexpr int kRouteByteCount = 6;

struct StagePlayGlobals {
  int play_mode = kPlayModeNormal;
  int player_control = 1;  // the players' input acts
  int stage_cleared = 0;
  int stage_phase_counter = 0;
  int event_scene_frames = 0;
  int play_frames = 0;  // counted while the play-time flag is set
  int play_time_flag = 0;
  // Set by a boss battle: its clock (the play-time counter), which a stage
  // phase stops elsewhere, goes on through the boss phase in which the boss's
  // life meter shows. The phase still holds the word level, so the boss's
  // own word lists stay loaded.
  int boss_battle = 0;
  int forced_word_value = 0;
  int continue_counter = 0x9fff;
  int clear_delay = 0;
  int game_over_counter = 0;
  int game_over_limit = 0;
  std::uint8_t chapter_stages[kChapterRecordCount] = {};
  std::uint8_t route_bytes[kRouteByteCount] = {};
  int result_bits = 0;
  std::uint8_t ending_flag = 0;
  std::int16_t ending_number = 2;
  std::uint8_t visit_lists[kVisitListStages][kVisitListLength] = {};
  int visit_write_index = 0;                    // event scenes entered since the stage build
  std::uint8_t mode_start_flag = 0;             // raised at each event-scene start
  int word_speed_kind = 0;                      // 0 to 4; 2 in scene 7 and in time mode
  std::int16_t side_entry_weights[2] = {1, 1};  // `EVENT_ENTB2` with both sides
  std::uint8_t rescue_event_flag = 1;
  float flashlight_aim_x = 0.0f;  // the screen offset of the last shot
  float flashlight_aim_y = 0.0f;
  // What the script sets for the stage world.
  float floor_height = 0.0f;      // `EVENT_FLRTB`
  std::uint8_t screen_state = 0;  // `GameScreenTask`; `EVENT_CHGSM`
  std::uint8_t previous_screen_state = 0;
  // The bars' frame count while they open (from 40 down) or close (up to
  // 40); a boss that zeroes it ends an opening at once.
  int screen_counter = 0;
  int gun_display = 0;  // `EVENT_SETGUNNODISP`
  // What the screen layer draws: the letterbox bars (y of the top and the
  // bottom bar, -1 for none) and the fade overlay (0 none, 1 black, 2 white).
  float bar_top = -1.0f;
  float bar_bottom = -1.0f;
  int fade_kind = 0;
  float fade_alpha = 0.0f;
  int edition_mark = 0;
  float edition_mark_alpha = 0.0f;
  // What the bosses read and set: the 60 Hz flag (motion-frame numbers are
  // written for 60 frames a second), the play level 0 to 4 that scales the
  // bosses' lives, the route-select value of the stage, and the quake level
  // that the bosses and a hurt player raise and every stage frame lowers by
  // one (screen_shake.h).
  std::int32_t sixty_hz_flag = 1;
  std::int16_t play_level = 2;
  std::int16_t route_select = 0;
  std::int32_t quake_level = 0;
  // 1 from every stage start; a boss's fall lowers it, and while it is 0 no
  // attack hurts a side (DamagePlayer refuses).
  std::int32_t damage_enabled = 1;
};

PlayState& GetPlayState();
PlayClock& GetPlayClock();
StagePlayGlobals& GetStagePlayGlobals();

// Screen states of `GameScreenTask`.
inline constexpr std::uint8_t kScreenControlOn = 0;
inline constexpr std::uint8_t kScreenBarsOpening = 1;
inline constexpr std::uint8_t kScreenPlay = 2;
inline constexpr std::uint8_t kScreenBarsClosing = 3;
inline constexpr std::uint8_t kScreenLetterbox = 4;
inline constexpr std::uint8_t kScreenControlOff = 5;
inline constexpr std::uint8_t kScreenResumePlay = 6;
inline constexpr std::uint8_t kScreenPrevious = 7;
inline constexpr std::uint8_t kScreenBlack = 8;
inline constexpr std::uint8_t kScreenNoBars = 9;

// Every visit list back to empty.
void ClearVisitLists();

}  // namespace kwal
