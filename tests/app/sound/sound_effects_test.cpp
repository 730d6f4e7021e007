// The effect slots over an offline device: a played buffer stays "playing"
// until the test mixes it, so each test decides when time passes.
#include "app/sound/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/sound/sound_manager.h"
#include "engine/shared_cells.h"
#include "app/sound/sound_fixture.h"

namespace kwal::testing {
namespace {

using SoundEffectsTest = SoundTest;

constexpr std::uint32_t kBytesPerFrame = 2;  // the fixture's effects are mono 16-bit

// Within a frame a repeated key is ignored; once the frame list is cleared, the same key starts
// from the beginning.
TEST_F(SoundEffectsTest, AKeyStartsOncePerFrameAndRestartsInTheNext) {
  const std::int32_t key = OneShotKeys(SeSet::kPlay, 1)[0];
  PlaySe(key);
  // Mixing is what moves the play position: 100 frames of 2 bytes each put it at 200.
  MixLeft(100);
  PlaySe(key);
  PlaySe(key);
  EXPECT_EQ(PositionOf(SeSet::kPlay, key), 100 * kBytesPerFrame);  // not restarted
  // Clearing the list stands for the start of the next frame.
  ClearSeFrameList();
  PlaySe(key);
  EXPECT_EQ(PositionOf(SeSet::kPlay, key), 0u);
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, key));
  // The restart reused the slot that already held the key instead of taking a second one.
  EXPECT_EQ(std::count_if(GetSeSlots(SeSet::kPlay).begin(), GetSeSlots(SeSet::kPlay).end(),
                          [](const SeSlot& slot) { return slot.buffer != nullptr; }),
            1);
}

TEST_F(SoundEffectsTest, EightKeysInAFrameAllPlayButOnlySevenAreRemembered) {
  const std::vector<std::int32_t> keys = OneShotKeys(SeSet::kPlay, 8);
  for (std::int32_t key : keys) PlaySe(key);
  for (std::int32_t key : keys) EXPECT_TRUE(IsPlaying(SeSet::kPlay, key)) << key;
  EXPECT_TRUE(std::equal(keys.begin(), keys.begin() + 7, GetSoundManager().frame_keys));
  // The eighth entry stays at -1 although eight keys were started, so the list has room for seven
  // keys.
  EXPECT_EQ(GetSoundManager().frame_keys[7], -1);

  // The buffers have to be away from position 0, or a restart could not be told from a repeat that
  // was ignored.
  MixLeft(50);
  PlaySe(keys[0]);
  PlaySe(keys[7]);
  EXPECT_EQ(PositionOf(SeSet::kPlay, keys[0]), 50 * kBytesPerFrame);  // remembered: not started again
  EXPECT_EQ(PositionOf(SeSet::kPlay, keys[7]), 0u);                   // not remembered: restarted
}

TEST_F(SoundEffectsTest, AKeyThatHoldsASlotIsRewoundAndANewKeyTakesAFreeSlot) {
  const std::vector<std::int32_t> keys = OneShotKeys(SeSet::kPlay, 2);
  PlaySe(keys[0]);
  // Kept to compare identity later: a rewind leaves this buffer in place, a reload would replace
  // it.
  const platform::SoundBuffer* first_buffer = SlotOf(SeSet::kPlay, keys[0])->buffer.get();
  // Mixing the full length of the effect makes a one-shot stop, though its slot keeps both key and
  // buffer.
  MixLeft(kEffectFrames);  // plays out
  EXPECT_FALSE(IsPlaying(SeSet::kPlay, keys[0]));
  ClearSeFrameList();
  PlaySe(keys[0]);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[0]), &GetSeSlots(SeSet::kPlay)[0]);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[0])->buffer.get(), first_buffer);  // the same buffer, not reloaded
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, keys[0]));
  PlaySe(keys[1]);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[1]), &GetSeSlots(SeSet::kPlay)[1]);
}

TEST_F(SoundEffectsTest, SlotsAreTakenFreeFirstThenNotPlayingThenSlotZero) {
  // Two keys more than there are slots: one for the slot that is stopped, one for the case where
  // every slot is playing.
  const std::vector<std::int32_t> keys = OneShotKeys(SeSet::kPlay, kSeSlotCount + 2);
  for (std::int32_t i = 0; i < kSeSlotCount; ++i) {
    PlaySe(keys[i]);
    EXPECT_EQ(SlotOf(SeSet::kPlay, keys[i]), &GetSeSlots(SeSet::kPlay)[i]);
  }
  // Every slot has a buffer: the first that is not playing is taken.
  GetSeSlots(SeSet::kPlay)[3].buffer->Stop();
  PlaySe(keys[kSeSlotCount]);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[kSeSlotCount]), &GetSeSlots(SeSet::kPlay)[3]);
  // The key that held the slot before is gone, so playing it again would need a slot of its own.
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[3]), nullptr);
  // All fifty playing: slot 0 gives way.
  PlaySe(keys[kSeSlotCount + 1]);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[kSeSlotCount + 1]), &GetSeSlots(SeSet::kPlay)[0]);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[0]), nullptr);
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, keys[kSeSlotCount + 1]));
}

TEST_F(SoundEffectsTest, ALoopIsStoppedByItsLoopOffKey) {
  const std::span<const SeTableEntry> table = GetCommonSeTable(SeSet::kPlay);
  const std::int32_t loop = LoopKey(table);
  const std::int32_t off = LoopOffKey(table);
  PlaySe(off);  // no loop running: nothing happens
  EXPECT_TRUE(std::all_of(GetSeSlots(SeSet::kPlay).begin(), GetSeSlots(SeSet::kPlay).end(),
                          [](const SeSlot& slot) { return slot.key == kSeSlotUnused && !slot.buffer; }));

  PlaySe(loop);
  // The pointer is kept so that the same slot can be read after the loop-off key has run, when a
  // search by the loop's key would find nothing.
  const SeSlot* slot = SlotOf(SeSet::kPlay, loop);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->looping, kSeLooping);
  EXPECT_NE(slot->buffer->GetStatus() & platform::kSoundStatusLooping, 0u);
  // A one-shot would have ended after the first third of this.
  MixLeft(3 * kEffectFrames);
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, loop));

  ClearSeFrameList();  // the marker already ran in this frame
  PlaySe(off);
  // A stopped slot reads kSeSlotCleared, whereas the untouched slots above read kSeSlotUnused.
  EXPECT_EQ(slot->key, kSeSlotCleared);
  EXPECT_EQ(slot->buffer, nullptr);
  EXPECT_EQ(slot->looping, 0);
  // Silence in the mix shows that the sound itself is gone, not just the slot's record of it.
  const std::vector<std::int16_t> after = MixLeft(64);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t s) { return s == 0; }));
}

TEST_F(SoundEffectsTest, TheUnknownMarkerPlaysNothing) {
  // The key is in the common play table, so the lookup succeeds; it is the row's marker that keeps
  // a buffer from being made.
  PlaySe(0x000510A9);
  EXPECT_TRUE(std::all_of(GetSeSlots(SeSet::kPlay).begin(), GetSeSlots(SeSet::kPlay).end(),
                          [](const SeSlot& slot) { return !slot.buffer; }));
}

// Muting looks at the play position. An effect that has moved on is silenced and its position is
// stored; one still at position 0 keeps its volume.
TEST_F(SoundEffectsTest, MutingSilencesStartedEffectsAndRestoringGivesTheirVolumeBack) {
  const std::vector<std::int32_t> keys = OneShotKeys(SeSet::kPlay, 2);
  const std::vector<std::int32_t> handle_keys = OneShotKeys(SeSet::kHandle, 1);
  PlaySe(keys[0]);
  MixLeft(10);
  PlaySe(keys[1]);  // still at its start
  // Nothing is mixed after this, so the handle effect is still at its start as well and is left
  // alone by the muting.
  PlaySeWithHandle(handle_keys[0], nullptr);

  // The argument 1 mutes and 0 restores.
  MuteOrRestoreSeBuffers(1);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[0])->buffer->GetVolume(), kSeMutedVolume);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[0])->muted_position, 10 * kBytesPerFrame);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[1])->buffer->GetVolume(), GetSeVolume());
  EXPECT_EQ(SlotOf(SeSet::kHandle, handle_keys[0])->buffer->GetVolume(), GetSeVolume());

  MuteOrRestoreSeBuffers(0);
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[0])->buffer->GetVolume(), GetSeVolume());
  EXPECT_EQ(SlotOf(SeSet::kPlay, keys[1])->buffer->GetVolume(), GetSeVolume());
}

// A handle is a pointer to one shared cell that holds the key of the latest handle effect. A
// handle kept from an earlier call therefore follows the newer effect, and stopping by it stops
// that one.
TEST_F(SoundEffectsTest, EveryHandleIsTheCellOfTheLastHandleEffect) {
  std::vector<std::int32_t> loops;
  for (const SeTableEntry& row : GetCommonSeTable(SeSet::kHandle)) {
    if (row.key != kSeTableEnd && row.value == kSeLooping && std::strcmp(row.name, kSeLoopOff) != 0) {
      loops.push_back(row.key);
    }
  }
  // Two loops are needed, so that stopping one can be seen to leave the other running.
  ASSERT_GE(loops.size(), 2u);
  const std::int32_t first_loop = loops[0];
  const std::int32_t second_loop = loops[1];

  SeHandle first = nullptr;
  SeHandle second = nullptr;
  PlaySeWithHandle(first_loop, &first);
  PlaySeWithHandle(second_loop, &second);
  EXPECT_EQ(first, GetSeHandleCell());
  EXPECT_EQ(second, first);
  // The first handle now reads the second loop's key, because the second call overwrote the shared
  // cell.
  EXPECT_EQ(*first, second_loop);

  EXPECT_EQ(StopSeByHandle(first), 1);
  EXPECT_EQ(SlotOf(SeSet::kHandle, second_loop), nullptr);  // the second loop stopped
  EXPECT_TRUE(IsPlaying(SeSet::kHandle, first_loop));

  // A one-shot effect is not stopped by its handle.
  const std::int32_t one_shot = OneShotKeys(SeSet::kHandle, 1)[0];
  SeHandle handle = nullptr;
  PlaySeWithHandle(one_shot, &handle);
  // The return value is 1 although the effect plays on, so it does not tell whether something was
  // stopped.
  EXPECT_EQ(StopSeByHandle(handle), 1);
  EXPECT_TRUE(IsPlaying(SeSet::kHandle, one_shot));
}

// Two conditions silence the play set: the manager not being ready, and an effect setting of 0.
// The handle set is tried under the second one and starts all the same.
TEST_F(SoundEffectsTest, EffectsOffOrNotReadyPlayNothingButHandleEffectsStillPlay) {
  const std::int32_t key = OneShotKeys(SeSet::kPlay, 1)[0];
  GetSoundManager().ready = 0;
  PlaySe(key);
  EXPECT_EQ(SlotOf(SeSet::kPlay, key), nullptr);
  GetSoundManager().ready = 1;
  // The middle argument is the effect setting.
  SetSoundVolumes(255, 0, 255);
  PlaySe(key);
  EXPECT_EQ(SlotOf(SeSet::kPlay, key), nullptr);
  // A refused key is not remembered either, so it does not use up one of the frame's entries.
  EXPECT_EQ(GetSoundManager().frame_keys[0], -1);

  const std::int32_t handle_key = OneShotKeys(SeSet::kHandle, 1)[0];
  PlaySeWithHandle(handle_key, nullptr);
  ASSERT_TRUE(IsPlaying(SeSet::kHandle, handle_key));
  // With the setting at 0 the effect runs at this volume instead of being skipped.
  EXPECT_EQ(SlotOf(SeSet::kHandle, handle_key)->buffer->GetVolume(), -6000);
}

// An effect setting, the volume it should give and the sample that should reach the mix.
struct MixCase {
  std::int32_t se_setting;
  std::int32_t volume;
  std::int16_t sample;  // of a level-1000 effect, both sides
};

void PrintTo(const MixCase& c, std::ostream* out) { *out << "SE " << c.se_setting; }

// SoundTest is already a GoogleTest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EffectMixTest : public SoundTest, public ::testing::WithParamInterface<MixCase> {};

// DirectSound's law: gain 10^(volume / 2000), the pan centred.
TEST_P(EffectMixTest, AnEffectReachesTheMixAtTheSettingsVolumeAndCentred) {
  SetSoundVolumes(255, GetParam().se_setting, 255);
  EXPECT_EQ(GetSeVolume(), GetParam().volume);
  const std::int32_t key = OneShotKeys(SeSet::kPlay, 1)[0];
  // The expected samples hold for a source level of 1000, so another effect file would make them
  // meaningless.
  ASSERT_EQ(LevelOf(SeSet::kPlay, key), 1000);
  PlaySe(key);
  EXPECT_EQ(SlotOf(SeSet::kPlay, key)->buffer->GetPan(), platform::kSoundPanCentre);

  // The mix is interleaved, left then right, and ten frames longer than the effect so that the
  // silence after it is covered too.
  const std::vector<std::int16_t> stereo = GetSoundDevice()->Mix(kEffectFrames + 10);
  for (std::size_t frame = 0; frame < kEffectFrames; ++frame) {
    ASSERT_EQ(stereo[2 * frame], GetParam().sample) << frame;
    ASSERT_EQ(stereo[2 * frame + 1], GetParam().sample) << frame;
  }
  for (std::size_t i = 2 * kEffectFrames; i < stereo.size(); ++i) EXPECT_EQ(stereo[i], 0);  // a one-shot ends
}

// With a source level of 1000: 10^(-1200 / 2000) is about 0.251 and gives 251, 10^(-2235 / 2000)
// about 0.076 and gives 76, 10^(-3590 / 2000) about 0.016 and gives 16.
INSTANTIATE_TEST_SUITE_P(Settings, EffectMixTest,
                         ::testing::Values(MixCase{255, -1200, 251}, MixCase{200, -2235, 76},
                                           MixCase{128, -3590, 16}));

// The stage chooses the area table that is searched. A play key from another area is still found,
// while a handle key needs the stage to be in its own area.
TEST_F(SoundEffectsTest, StageAreasPickTheAreaTableAndThePlaySetFallsBackToEveryArea) {
  const std::int32_t area3_play = GetAreaSeTable(SeSet::kPlay, 3)[0].key;
  const std::int32_t area3_handle = GetAreaSeTable(SeSet::kHandle, 3)[0].key;
  stage_number_ = 1;  // area 1
  PlaySe(area3_play);
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, area3_play));
  PlaySeWithHandle(area3_handle, nullptr);
  // Stage 1 belongs to area 1, and the handle set does not go on to search the table of area 3.
  EXPECT_EQ(SlotOf(SeSet::kHandle, area3_handle), nullptr);

  stage_number_ = 40;  // area 3
  PlaySeWithHandle(area3_handle, nullptr);
  EXPECT_TRUE(IsPlaying(SeSet::kHandle, area3_handle));
}

// One file is removed and the other is given a broken header, so the play set meets a missing file
// and the handle set a damaged one.
TEST_F(SoundEffectsTest, MissingOrDamagedFilesPlayNothingAreLoggedOnceAndLeaveNoKey) {
  const std::vector<std::int32_t> play_keys = OneShotKeys(SeSet::kPlay, 1);
  const std::vector<std::int32_t> handle_keys = OneShotKeys(SeSet::kHandle, 1);
  const SeTableEntry* play_row = FindSeTableEntry(GetCommonSeTable(SeSet::kPlay), play_keys[0]);
  const SeTableEntry* handle_row = FindSeTableEntry(GetCommonSeTable(SeSet::kHandle), handle_keys[0]);
  // The two rows must name different files, or the failures and the log counts below could not be
  // told apart.
  ASSERT_STRNE(play_row->name, handle_row->name);
  // Turns the table's backslash prefix into the forward-slash path used inside the temporary
  // folder.
  const auto file_of = [](const char* name) { return "media/" + std::string(name + std::strlen("media\\")); };
  std::filesystem::remove(folder_.path() / file_of(play_row->name));
  std::string damaged = RiffWave16(std::vector<std::int16_t>(100, 500), 1, 22050);
  // Bytes 8 to 11 of a RIFF file hold the form type, "WAVE" in a wave file. The rest of the data
  // stays as it was built.
  std::memcpy(damaged.data() + 8, "WAVX", 4);
  ASSERT_TRUE(folder_.Write(file_of(handle_row->name), damaged));
  LogLines log;

  // Clearing the list after each round lets the play key be tried again, so the single log line
  // counted below stands against three failed attempts.
  for (int frame = 0; frame < 3; ++frame) {
    PlaySe(play_keys[0]);
    PlaySeWithHandle(handle_keys[0], nullptr);
    ClearSeFrameList();
  }
  for (SeSet set : {SeSet::kPlay, SeSet::kHandle}) {
    // A failed start must leave neither a buffer nor the effect's key, which would be positive.
    EXPECT_TRUE(std::all_of(GetSeSlots(set).begin(), GetSeSlots(set).end(),
                            [](const SeSlot& slot) { return !slot.buffer && slot.key <= 0; }));
  }
  EXPECT_EQ(log.Count(play_row->name), 1) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(log.Count(handle_row->name), 1) << ::testing::PrintToString(log.lines());
  // The shared cell takes the requested key even when the effect could not be loaded.
  EXPECT_EQ(*GetSeHandleCell(), handle_keys[0]);

  // Once the file is back, the key plays.
  WriteEffectFiles(folder_);
  // An earlier failure that was logged does not keep the key from being loaded again.
  PlaySeWithHandle(handle_keys[0], nullptr);
  EXPECT_TRUE(IsPlaying(SeSet::kHandle, handle_keys[0]));
}

// Goes through three levels of stopping: loops are halted but keep key and buffer, then buffers
// that are not playing are released, and finally everything is stopped.
TEST_F(SoundEffectsTest, StoppingLoopsKeepsTheirBuffersAndStoppingAllClearsTheSlots) {
  const std::int32_t loop = LoopKey(GetCommonSeTable(SeSet::kPlay));
  const std::int32_t one_shot = OneShotKeys(SeSet::kPlay, 1)[0];
  const std::int32_t handle_loop = LoopKey(GetCommonSeTable(SeSet::kHandle));
  PlaySe(loop);
  PlaySe(one_shot);
  PlaySeWithHandle(handle_loop, nullptr);

  StopLoopingSe();
  EXPECT_FALSE(IsPlaying(SeSet::kPlay, loop));
  EXPECT_FALSE(IsPlaying(SeSet::kHandle, handle_loop));
  // The loop is still found by its key, so its slot stays occupied until the next step.
  EXPECT_NE(SlotOf(SeSet::kPlay, loop)->buffer, nullptr);
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, one_shot));

  // The halted loops now count as finished and lose their slots; the one-shot is still playing and
  // keeps its own.
  ReleaseFinishedSeBuffers();
  EXPECT_EQ(SlotOf(SeSet::kPlay, loop), nullptr);
  EXPECT_EQ(SlotOf(SeSet::kHandle, handle_loop), nullptr);
  EXPECT_TRUE(IsPlaying(SeSet::kPlay, one_shot));

  StopAllSe();
  for (SeSet set : {SeSet::kPlay, SeSet::kHandle}) {
    EXPECT_TRUE(std::all_of(GetSeSlots(set).begin(), GetSeSlots(set).end(), [](const SeSlot& slot) {
      // Both keys are accepted because some slots were never used and others were used and then
      // emptied.
      return !slot.buffer && (slot.key == kSeSlotUnused || slot.key == kSeSlotCleared);
    }));
  }
}

// Runs the calls with no sound device and expects them to return without creating a buffer.
TEST_F(SoundEffectsTest, WithoutADeviceEveryEffectCallDoesNothing) {
  InitSound(nullptr);
  const std::int32_t key = OneShotKeys(SeSet::kPlay, 1)[0];
  PlaySe(key);
  SeHandle handle = nullptr;
  PlaySeWithHandle(LoopKey(GetCommonSeTable(SeSet::kHandle)), &handle);
  // The handle is filled in even without a device, so a caller can pass it on to StopSeByHandle as
  // usual.
  EXPECT_EQ(handle, GetSeHandleCell());
  EXPECT_EQ(StopSeByHandle(handle), 1);
  MuteOrRestoreSeBuffers(1);
  StopLoopingSe();
  StopAllSe();
  for (SeSet set : {SeSet::kPlay, SeSet::kHandle}) {
    EXPECT_TRUE(std::all_of(GetSeSlots(set).begin(), GetSeSlots(set).end(),
                            [](const SeSlot& slot) { return !slot.buffer; }));
  }
}

}  // namespace
}  // namespace kwal::testing
