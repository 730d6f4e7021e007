#pragma once
// The stage's one effect master, `effectPutCtrlMaster`. Small effects are
// not drawn where they are stepped: each computes its matrix and registers
// itself, and once a frame the master draws the frame's registrations
// nearest first, and no more than a throttle lets through, so a sudden
// burst comes into view over a few frames. The master also counts the users
// of the two looping effect sounds several objects share, and hands out the
// tickets that cap how many effects of a channel live at once.
//
// The master is a plain `SystemTask2`: it keeps drawing (and keeps the
// shared sounds stopped) while the game is paused.

#include <array>
#include <cstdint>

#include "engine/math_types.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr int kEffectDrawListSize = 300;
inline constexpr int kEffectDrawPhases = 3;
inline constexpr int kSharedEffectSoundCount = 2;
inline constexpr int kEffectTicketChannels = 3;
inline constexpr std::int32_t kEffectDrawPriority = 0;
inline constexpr std::int32_t kEffectSoundPriority = 1;

// What the master draws: a stored matrix, a model id and a sort weight.
class effectPutCtrl {
 public:
  effectPutCtrl() = default;
  effectPutCtrl(const effectPutCtrl&) = delete;
  effectPutCtrl& operator=(const effectPutCtrl&) = delete;
  // An effect that goes before the master's next run leaves its list.
  virtual ~effectPutCtrl();

  // Loads the stored matrix and draws the model.
  virtual void Draw();
  // `effectPutCtrl::Submit`: stores the current matrix, keeps the model id
  // and registers with the master.
  void Submit(std::int32_t model_id);

  Matrix4 matrix = kIdentityMatrix;
  std::int32_t model = 0;
  std::int32_t weight = 10;
};

class effectPutCtrlMaster : public SystemTask2 {
 public:
  effectPutCtrlMaster();
  ~effectPutCtrlMaster() override;

  // "&effectPutCtrlMaster::effDisp": sort, throttle, draw, then empty the list.
  void effDisp();
  // "&effectPutCtrlMaster::effSndCtrl": stops the shared sounds under a
  // pause, every frame, and starts them again when play goes on.
  void effSndCtrl();

  // False when the list is full (the effect is not drawn this frame).
  bool Register(effectPutCtrl* effect);
  void Forget(const effectPutCtrl* effect);

  std::array<effectPutCtrl*, kEffectDrawListSize> list{};
  std::int32_t count = 0;
  std::array<std::int32_t, kEffectDrawPhases> limits{};
  std::array<std::int16_t, kSharedEffectSoundCount> sound_users{};
  bool sounds_paused = false;
  std::array<std::int32_t, kEffectTicketChannels> tickets{};
  // Registrations refused since the last draw (reported once a frame).
  std::int32_t dropped = 0;
};

// The master of the running stage; null outside one.
effectPutCtrlMaster* GetEffectPutCtrlMaster();

// `CreateEffectPutCtrlMaster`: the master as a child of the running task
// (the tutorials), or at the end of a task list (the stage build); then
// the bank-3 texture table.
void CreateEffectPutCtrlMaster();
void CreateEffectPutCtrlMasterIn(SYSTEM_TASK* list);

// `RegisterEffectPut`: into the master's list for its next run; nothing
// without a master.
void RegisterEffectPut(effectPutCtrl* effect);

// The sort of the draw list: keys are the length of each stored
// translation times the effect's weight, ascending; an entry behind the
// world's z = 0 plane gives way to any later one. Exposed for the tests.
void SortEffectDrawList(effectPutCtrl** list, std::int32_t count);

// The master's throttle: how many of `count` entries, `weight_zero` of them
// with weight 0, are drawn this frame, after raising `limit` by the step of
// the frame rate.
std::int32_t NextEffectDrawLimit(std::int32_t* limit, std::int32_t count, std::int32_t weight_zero,
                                 std::int32_t frame_rate);

// Shared effect sounds 0 and 1: the first user starts the loop, the last one
// stops it.
void StartSharedEffectSe(std::int32_t sound);
void StopSharedEffectSe(std::int32_t sound);

// Where the master's sound keys go (the game's sound effects unless a test
// listens instead); null puts the game's back.
using EffectSoundPlayer = void (*)(std::int32_t key);
void SetEffectSoundPlayer(EffectSoundPlayer player);

// Ticket channels 0 to 2 with limits 2, 5 and 7: an effect holding ticket t
// of a channel must end once t is at or below the channel's cutoff, so at
// most the limit live at once, the oldest giving way.
std::int32_t TakeEffectTicket(std::int32_t channel);
std::int32_t EffectTicketCutoff(std::int32_t channel);

}  // namespace kwal
