// STAND-IN: see movie_standins.h.
#include "app/scenes/movie_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void UpdateMovieFrame() { NoteStandInCall("UpdateMovieFrame"); }

void ShutdownMovieKit() { NoteStandInCall("ShutdownMovieKit"); }

}  // namespace kwal
