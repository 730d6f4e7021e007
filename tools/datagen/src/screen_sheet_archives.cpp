/*
 * Checks that the shared pen is ready before any sheet is started, then runs the four writers in
 * order. The first failure ends the chain, and archives written before it stay in the folder.
 */
#include "screen_sheet_archives.h"

#include <cstdio>

#include "mode_sheet_archives.h"
#include "profile_sheet_archives.h"
#include "result_sheet_archives.h"
#include "sheet_art.h"
#include "tutorial_sheet_archives.h"

namespace kwal::datagen {

bool WriteScreenSheetArchives(const DataFolder& data) {
  if (!ArtPen::Shared().ok()) {
    std::fprintf(stderr,
                 "datagen: no Japanese font face to draw the sheets' words with (install IPAGothic)\n");
    return false;
  }
  return WriteModeSheetArchives(data) && WriteProfileSheetArchives(data) && WriteTutorialSheetArchives(data) &&
         WriteResultSheetArchives(data);
}

}  // namespace kwal::datagen
