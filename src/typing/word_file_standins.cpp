// STAND-IN: see word_file_standins.h.
#include "typing/word_file_standins.h"

#include "engine/standin_trace.h"

namespace kwal {

void PreloadFixedWordFiles() { NoteStandInCall("PreloadFixedWordFiles"); }

void FreeWordLists() { NoteStandInCall("FreeWordLists"); }

}  // namespace kwal
