#pragma once
// The sound of the game record's services (sound ids, music ids, voices, the
// volume settings of a selected profile) played by the sound code: effects
// through PlaySe, music and voices through the stream players. Installed by
// the game initialisation together with the record services.

#include "gamestate/sound_sink.h"

namespace kwal {

SoundSink& GetGameSoundSink();

}  // namespace kwal
