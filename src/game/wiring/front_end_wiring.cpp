/*
 * Hands function pointers to the slots of the layers that call them; nothing here calls the
 * functions themselves, so they first run when a slot's user asks.
 */
#include "game/wiring/front_end_wiring.h"

#include "frontend/backup_check_scene.h"
#include "frontend/boot_scene.h"
#include "frontend/front_end_archives.h"
#include "frontend/name_entry/name_entry_steps.h"
#include "game/shell/command_line.h"
#include "modes/staff_roll/staff_roll_hooks.h"
#include "stage/play/edition_mark.h"
#include "stage/play/name_entry_steps.h"
#include "stage/subtitles/subtitle_lines.h"

namespace kwal {

void InstallFrontEndServices() {
  SetSubtitleQuoteGlyphPutters(&PutJimakuGlyph62, &PutJimakuGlyph63);
  SetStartStageQuery(&TakeStartStage);
  // One sprite drawer fills both slots, so a change to it shows in the logo and the mark.
  SetEditionLogoDrawer(&PutEditionSprite);
  SetEditionMarkDrawer(&PutEditionSprite);
  SetNameEntrySteps(&StartNameEntry, &RunNameEntry);
  SetGameSaveSteps(&StartGameSavePhase, &RunGameSavePhase);
}

}  // namespace kwal
