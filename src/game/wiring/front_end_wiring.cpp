#include "game/wiring/front_end_wiring.h"

#include "frontend/boot_scene.h"
#include "frontend/front_end_archives.h"
#include "game/shell/command_line.h"
#include "stage/subtitles/subtitle_lines.h"

namespace kwal {

void InstallFrontEndServices() {
  SetSubtitleQuoteGlyphPutters(&PutJimakuGlyph62, &PutJimakuGlyph63);
  SetStartStageQuery(&TakeStartStage);
}

}  // namespace kwal
