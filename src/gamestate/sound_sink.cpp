/*
 * Keeps one unowned sink pointer that is never null, so callers use GetSoundSink unchecked.
 */
#include "gamestate/sound_sink.h"

namespace kwal {
namespace {

SoundSink g_silent_sink;
SoundSink* g_sink = &g_silent_sink;

}  // namespace

void SetSoundSink(SoundSink* sink) { g_sink = sink != nullptr ? sink : &g_silent_sink; }

SoundSink& GetSoundSink() { return *g_sink; }

}  // namespace kwal
