/*
 * Turns music and voice numbers into archive files and starts, stops, pauses and fades the stream
 * players with them. Numbers count from 1 and files from 0, and each start goes through
 * BgmFileId() or VoiceFileId() before a player is touched. The sound manager holds the shared
 * state: the music index written here and the voice setting that decides whether a line may start.
 */
#include "app/sound/sound_streams.h"

#include "app/loading/archive_files.h"
#include "app/sound/sound_manager.h"
#include "platform/log.h"

namespace kwal {
namespace {

using platform::ADXT;

// Voice lines whose file is not the one before them in the archive.
struct VoiceFileException {
  std::int32_t index;
  std::int32_t file;
};
constexpr VoiceFileException kVoiceFileExceptions[] = {
    {7, 5},
    {11, 9},
};

}  // namespace

std::optional<std::int32_t> BgmFileId(std::int32_t index) {
  if (index < 1 || index > kBgmTrackCount) return std::nullopt;
  return index - 1;
}

std::optional<std::int32_t> VoiceFileId(std::int32_t index) {
  if (index < 1 || index > kVoiceLineCount) return std::nullopt;
  for (const VoiceFileException& exception : kVoiceFileExceptions) {
    if (exception.index == index) return exception.file;
  }
  return index - 1;
}

void StartBgm(std::int32_t index, std::int32_t value) {
  // Noted before the check; for 0 or an unknown index StopBgm() sets it back to 0.
  GetSoundManager().bgm_index = index;
  const std::optional<std::int32_t> file = BgmFileId(index);
  if (!file) {
    if (index != 0) platform::LogWarning("StartBgm: there is no music %d", index);
    StopBgm();
    return;
  }
  platform::ADXT_StartAfs(GetBgmPlayer(), kBgmPartition, *file);
}

void StopBgm() {
  GetSoundManager().bgm_index = 0;
  platform::ADXT_Stop(GetBgmPlayer());
}

std::int32_t GetBgmIndex() { return GetSoundManager().bgm_index; }

void PauseBgm(std::int32_t pause) { platform::ADXT_Pause(GetBgmPlayer(), pause); }

void PauseVoice(std::int32_t pause, std::int32_t channel) {
  platform::ADXT_Pause(GetVoicePlayer(channel), pause);
}

void SetBgmVolume(std::int32_t offset) {
  if (offset > 0) return;
  SetStreamVolume(offset, GetBgmPlayer());
}

void SetVoiceVolume(std::int32_t offset, std::int32_t channel) {
  if (offset > 0) return;
  const ADXT player = GetVoicePlayer(channel);
  if (player != nullptr) SetStreamVolume(offset, player);
}

void PlayVoice(std::int32_t index, std::int32_t channel) {
  if (GetSoundManager().voice_volume == 0) return;
  const ADXT player = GetVoicePlayer(channel);
  if (player == nullptr) return;
  if (index == 0) {
    // Line 0 silences the channel it names; the music plays on.
    platform::ADXT_Stop(player);
    return;
  }
  const std::optional<std::int32_t> file = VoiceFileId(index);
  // Unlike unknown music, an unknown line leaves the channel as it was.
  if (!file) {
    platform::LogWarning("PlayVoice: there is no voice line %d", index);
    return;
  }
  platform::ADXT_StartAfs(player, kVoicePartition, *file);
}

void StopVoice(std::int32_t channel) { platform::ADXT_Stop(GetVoicePlayer(channel)); }

void StopAllStreams() {
  platform::ADXT_Stop(GetBgmPlayer());
  platform::ADXT_Stop(GetVoicePlayer(0));
  platform::ADXT_Stop(GetVoicePlayer(1));
}

bool IsVoiceBusy() {
  const ADXT player = GetVoicePlayer(0);
  if (player == nullptr) return false;
  // The range test relies on the status values running in order from DECINFO to DECEND; a stopped
  // or finished player lies outside it.
  const std::int32_t state = platform::ADXT_GetStat(player);
  return state >= platform::ADXT_STAT_DECINFO && state <= platform::ADXT_STAT_DECEND;
}

}  // namespace kwal
