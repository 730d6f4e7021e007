/*
 * Collects the effects submitted during a frame, then sorts, throttles and draws them in one pass
 * that ends by emptying the list. The list holds plain pointers, so an effect's destructor takes
 * it out again before it can dangle. The same object carries the user counts of the shared looping
 * sounds and the ticket counters. The free functions reach it through one global pointer, which is
 * null without a master, and they then do nothing or answer a neutral value.
 */
#include "world/effects/effect_master.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "enemy/kinds/death_variants.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "render3d/mesh_iterators.h"

namespace kwal {
namespace {

// The looping sounds: {start key, stop key} ("SELOOPOFF" entries stop a
// loop by its key).
struct SharedSound {
  std::int32_t start;
  std::int32_t stop;
};
// In both rows the stop key is the start key plus 65536. The row number is the sound number that
// callers pass.
constexpr SharedSound kSharedSounds[kSharedEffectSoundCount] = {
    {2695593, 2761129},  // "media\arc_norm.aif"
    {2826665, 2892201},  // "media\arc_kuttuki.aif"
};

constexpr std::int32_t kTicketLimits[kEffectTicketChannels] = {2, 5, 7};

// The model bank whose first sixteen models carry the textures a dead
// enemy's materials cycle through as it decays.
constexpr std::int32_t kDecayModelBank = 3;
constexpr int kDecayTextureCount = 16;

effectPutCtrlMaster* g_master = nullptr;

void PlayGameSe(std::int32_t key) { static_cast<void>(PlaySe(key)); }
EffectSoundPlayer g_sound_player = &PlayGameSe;

bool IsSound(std::int32_t sound) { return sound >= 0 && sound < kSharedEffectSoundCount; }
bool IsChannel(std::int32_t channel) { return channel >= 0 && channel < kEffectTicketChannels; }

// The key is the length of the stored translation times the weight: a translation of (3, 4, 0)
// with weight 10 gives 50. Weight 0 gives key 0 at every distance.
float SortKey(const effectPutCtrl& effect) {
  const Matrix4& m = effect.matrix;
  const float length = std::sqrt(m.m[3][0] * m.m[3][0] + m.m[3][1] * m.m[3][1] + m.m[3][2] * m.m[3][2]);
  return length * static_cast<float>(effect.weight);
}

// The texture of the last material stage of the model's last mesh.
LayerTexture* LastMaterialTexture(Kz3DModel* model) {
  // Each stage overwrites the last, so the final one remains after the loops. The result is null
  // when the model has no mesh or no stages.
  LayerTexture* texture = nullptr;
  Kz3DMeshIter* iter = Kz3DMeshIterCreate(model);
  if (iter == nullptr) return nullptr;
  while (Kz3DMeshIterNext(iter) != nullptr) {
    for (std::int32_t stage = 0; stage < iter->stage_count; ++stage) texture = Kz3DMaterialIterNext(iter);
  }
  Kz3DMeshIterFree(iter);
  return texture;
}

void ForgetDecayTextures() {
  for (int i = 0; i < kDecayTextureCount; ++i) SetDecayTexture(i, nullptr);
}

// The bank-3 texture table: built once per master, with the bank loaded
// first so the enemies' decay finds its frames from the start.
void BuildDecayTextures() {
  // The requests must be drained before the slots are read; otherwise the models would not be
  // loaded yet and their entries would stay empty.
  RequestMdlBankLoad(kDecayModelBank);
  DrainLoadQueue();
  // Clearing first leaves null, not a texture from an earlier master, in each entry the loop
  // skips.
  ForgetDecayTextures();
  const std::int32_t first = FirstModelOfGroup(kDecayModelBank);
  for (int i = 0; i < kDecayTextureCount; ++i) {
    const ModelSlot* slot = GetModelSlot(first + i);
    if (slot == nullptr || !IsResourceLoaded(slot->state) || slot->model == nullptr) continue;
    SetDecayTexture(i, LastMaterialTexture(slot->model));
  }
}

// The global pointer follows the creation: null when the task heap was full.
void Started(effectPutCtrlMaster* master) {
  g_master = master;
  BuildDecayTextures();
}

}  // namespace

effectPutCtrl::~effectPutCtrl() {
  // At shutdown the master may be gone before its effects, hence the check.
  if (g_master != nullptr) g_master->Forget(this);
}

void effectPutCtrl::Draw() {
  KzLoadMatrix(&matrix);
  DrawModel(model);
}

// Call this with the full transform on the matrix stack, because the matrix is copied now and the
// drawing happens later. Each call adds one entry, and the list does not filter duplicates.
void effectPutCtrl::Submit(std::int32_t model_id) {
  KzStoreMatrix(&matrix);
  model = model_id;
  RegisterEffectPut(this);
}

effectPutCtrlMaster::effectPutCtrlMaster() {
  // Starting at the list size lets the first pass of each phase draw everything; the limits then
  // shrink to the actual counts.
  limits.fill(kEffectDrawListSize);
  AddState(this, &effectPutCtrlMaster::effDisp, kEffectDrawPriority, "&effectPutCtrlMaster::effDisp", this);
  AddState(this, &effectPutCtrlMaster::effSndCtrl, kEffectSoundPriority, "&effectPutCtrlMaster::effSndCtrl",
           this);
}

effectPutCtrlMaster::~effectPutCtrlMaster() {
  // A master that is no longer the current one must not clear the pointer or the textures of its
  // successor.
  if (g_master != this) return;
  g_master = nullptr;
  ForgetDecayTextures();
}

bool effectPutCtrlMaster::Register(effectPutCtrl* effect) {
  if (count >= kEffectDrawListSize) {
    ++dropped;
    return false;
  }
  list[static_cast<std::size_t>(count++)] = effect;
  return true;
}

// Removes every entry for the effect and closes the gap, keeping the order of the rest. Pointers
// left beyond `count` are not read.
void effectPutCtrlMaster::Forget(const effectPutCtrl* effect) {
  const auto end = list.begin() + count;
  const auto kept = std::remove(list.begin(), end, effect);
  count = static_cast<std::int32_t>(kept - list.begin());
}

void effectPutCtrlMaster::effDisp() {
  if (dropped > 0) {
    platform::LogWarning("effect master: %d effects beyond the %d of a frame were not drawn", dropped,
                         kEffectDrawListSize);
    dropped = 0;
  }
  SortEffectDrawList(list.data(), count);
  // These entries must be drawn whatever the throttle says, so their number becomes its lower
  // bound.
  const auto weight_zero = static_cast<std::int32_t>(std::count_if(
      list.begin(), list.begin() + count, [](const effectPutCtrl* e) { return e->weight == 0; }));
  // Three limits take turns by frame number, so each one is raised every third frame and follows
  // the load of its own frames.
  std::int32_t& limit = limits[GlobalFrameCount % kEffectDrawPhases];
  const std::int32_t drawn = NextEffectDrawLimit(&limit, count, weight_zero, FrameRate);
  // `effectPutCtrl::Draw` overwrites the current matrix, so the caller's matrix is saved around
  // the loop.
  KzPushCurrent();
  for (std::int32_t i = 0; i < drawn; ++i) list[static_cast<std::size_t>(i)]->Draw();
  KzPopMatrix();
  count = 0;
}

void effectPutCtrlMaster::effSndCtrl() {
  // The restart runs once, on the first frame after a pause, and only for sounds that still have
  // users. The user counts keep changing while the loops are silent, so a sound whose last user
  // left during the pause stays off.
  if (IsTopStateBelow(1)) {
    if (!sounds_paused) return;
    for (int sound = 0; sound < kSharedEffectSoundCount; ++sound) {
      if (sound_users[static_cast<std::size_t>(sound)] > 0) g_sound_player(kSharedSounds[sound].start);
    }
    sounds_paused = false;
    return;
  }
  // The stop is sent on every paused frame, which also silences a loop that a new user starts
  // during the pause.
  for (int sound = 0; sound < kSharedEffectSoundCount; ++sound) {
    if (sound_users[static_cast<std::size_t>(sound)] > 0) g_sound_player(kSharedSounds[sound].stop);
  }
  sounds_paused = true;
}

effectPutCtrlMaster* GetEffectPutCtrlMaster() { return g_master; }

void CreateEffectPutCtrlMaster() { Started(SpawnTask<effectPutCtrlMaster>()); }

void CreateEffectPutCtrlMasterIn(SYSTEM_TASK* list) {
  Started(CreateTask<effectPutCtrlMaster>(list, list->prev, list));
}

void RegisterEffectPut(effectPutCtrl* effect) {
  if (g_master != nullptr && effect != nullptr) static_cast<void>(g_master->Register(effect));
}

void SortEffectDrawList(effectPutCtrl** list, std::int32_t count) {
  for (std::int32_t p = 0; p + 1 < count; ++p) {
    float key = SortKey(*list[p]);
    float z = list[p]->matrix.m[3][2];
    for (std::int32_t k = p + 1; k < count; ++k) {
      const float other = SortKey(*list[k]);
      // A positive z on the entry held at `p` forces a swap with the next candidate whatever the
      // keys are, and goes on doing so until an entry with z at or below 0 arrives. From then on
      // only a smaller key swaps. Key and z must be reread after each swap, since `list[p]` is
      // then another effect.
      if (other < key || z > 0.0f) {
        std::swap(list[p], list[k]);
        key = other;
        z = list[p]->matrix.m[3][2];
      }
    }
  }
}

std::int32_t NextEffectDrawLimit(std::int32_t* limit, std::int32_t count, std::int32_t weight_zero,
                                 std::int32_t frame_rate) {
  // The fallback of 60 also prevents a division by zero. At 60 the step is (16666 - 2000) / 1200 =
  // 12 entries, at 30 it is 26. With a limit of 5 and 100 entries at rate 60, 17 are drawn. The
  // cap at `count` comes last and pulls the limit down in quiet frames, so a later burst has to
  // climb again.
  const std::int32_t rate = frame_rate > 0 ? frame_rate : 60;
  *limit += (1000000 / rate - 2000) / 1200;
  *limit = std::max(*limit, weight_zero);
  *limit = std::min(*limit, count);
  return *limit;
}

void StartSharedEffectSe(std::int32_t sound) {
  if (g_master == nullptr || !IsSound(sound)) return;
  std::int16_t& users = g_master->sound_users[static_cast<std::size_t>(sound)];
  // The test comes before the increment, so only the change from 0 to 1 starts the loop.
  if (users == 0) g_sound_player(kSharedSounds[sound].start);
  ++users;
}

void StopSharedEffectSe(std::int32_t sound) {
  if (g_master == nullptr || !IsSound(sound)) return;
  std::int16_t& users = g_master->sound_users[static_cast<std::size_t>(sound)];
  // A stop without its start leaves the count at 0 rather than below it.
  if (users <= 0) return;
  --users;
  if (users == 0) g_sound_player(kSharedSounds[sound].stop);
}

void SetEffectSoundPlayer(EffectSoundPlayer player) {
  g_sound_player = player != nullptr ? player : &PlayGameSe;
}

std::int32_t TakeEffectTicket(std::int32_t channel) {
  if (g_master == nullptr || !IsChannel(channel)) return 0;
  // Counting up first makes 1 the first ticket, which leaves 0 to mean that none was given.
  return ++g_master->tickets[static_cast<std::size_t>(channel)];
}

std::int32_t EffectTicketCutoff(std::int32_t channel) {
  // Without a master no ticket is ever cut off.
  if (g_master == nullptr || !IsChannel(channel)) return INT_MIN;
  // On channel 0, with limit 2, the third ticket moves the cutoff to 1, so the holder of ticket 1
  // has to end while 2 and 3 live on.
  return g_master->tickets[static_cast<std::size_t>(channel)] - kTicketLimits[channel];
}

}  // namespace kwal
