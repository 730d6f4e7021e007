/*
 * Pins down which archive and which confirmation picture the pause screen uses for a pair of
 * region and language codes. ChoosePauseArchive turns the pair into a choice, and
 * PauseTextureMember then uses that choice to name the file for a sprite.
 */
#include "app/pause/pause_textures.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kwal {
namespace {

TEST(PauseTexturesTest, TheRegionAndLanguageChooseTheArchive) {
  struct Case {
    int region;
    int language;
    std::string_view archive;
    std::string_view confirmation;
  };
  // The language number has no meaning without the region: language 6 gives the plain archive in
  // region 2 but the _i one in region 4, and language 2 gives nothing in region 4.
  constexpr Case kCases[] = {
      {2, 2, ".//fs2//spr_pauseextras.zip", "resetframe.dds"},
      {2, 6, ".//fs2//spr_pauseextras.zip", "resetframe.dds"},
      {1, 0, ".//fs2//spr_pauseextras_e.zip", "resetframe_e.dds"},
      {4, 1, ".//fs2//spr_pauseextras_e.zip", "resetframe_e.dds"},
      {4, 3, ".//fs2//spr_pauseextras_g.zip", "resetframe_g.dds"},
      {4, 4, ".//fs2//spr_pauseextras_f.zip", "resetframe_f.dds"},
      {4, 5, ".//fs2//spr_pauseextras_s.zip", "resetframe_s.dds"},
      {4, 6, ".//fs2//spr_pauseextras_i.zip", "resetframe_i.dds"},
      // Nothing for any other combination.
      {4, 2, "", ""},
      {4, 0, "", ""},
      {3, 2, "", ""},
  };
  for (const Case& c : kCases) {
    const PauseArchiveChoice choice = ChoosePauseArchive(c.region, c.language);
    EXPECT_EQ(choice.archive, c.archive) << c.region << " " << c.language;
    EXPECT_EQ(choice.confirmation_member, c.confirmation) << c.region << " " << c.language;
  }
  // Only the confirmation picture follows the choice. The quit dialog and its cursor keep names
  // without a suffix even when the choice is the _g archive.
  const PauseArchiveChoice german = ChoosePauseArchive(4, 3);
  EXPECT_EQ(PauseTextureMember(kPauseSpriteConfirmation, german), "resetframe_g.dds");
  EXPECT_EQ(PauseTextureMember(kPauseSpriteQuitDialog, german), "exitframe.dds");
  EXPECT_EQ(PauseTextureMember(kPauseSpriteQuitCursor, german), "paselect.dds");
}

}  // namespace
}  // namespace kwal
