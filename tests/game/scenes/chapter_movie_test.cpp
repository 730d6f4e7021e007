// Chapter 3 as the program runs it: the chapter's script plays the chapter's
// movie first, with its text line from the movie bank over the foot of the
// picture for a few seconds; at the movie's end, or when Return skips it,
// the stage goes on and its enemy comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/sound/sound_fixture.h"
#include "platform/log.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// Pixels bright in every channel: the text line's glyphs, not the movie's
// dusk colours behind them.
int BrightPixels(const platform::RgbaImage& image) {
  int bright = 0;
  for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4) {
    if (image.pixels[at] > 200 && image.pixels[at + 1] > 200 && image.pixels[at + 2] > 200) ++bright;
  }
  return bright;
}

int BrightPixelsOfTheTextLine(const testing::WholeProgramRun& program, const std::string& name) {
  platform::RgbaImage image;
  if (!platform::ReadPng(program.ShotPath(name).string(), &image)) return -1;
  // Where a one-line text stands: from x 48, baseline band 376 to 400.
  return BrightPixels(testing::ScreenRegion(image, 40, 370, 600, 404));
}

TEST(ChapterMovieTest, ChapterThreeOpensWithItsMovieAndItsTextLineThenPlayGoesOn) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  testing::WholeProgramRun program;
  ASSERT_EQ(program.Run({"--stage", "3", "--frames", "700", "--screenshot", program.Shot(60, "chapter_movie_start"),
                         "--screenshot", program.Shot(200, "chapter_movie_text_line")}),
            0)
      << program.log();
  testing::EndArchiveSystem();
  const char* const steps[] = {
      "chapter movie: MVI\\CHAPTER3_JP.sfd",
      "chapter movie: ended, its text line shown",
      "word box 0 registered",
  };
  EXPECT_TRUE(program.LoggedInOrder(steps));
  EXPECT_FALSE(program.Logged("KZ_ERROR")) << program.log();

  // One second in the line has not yet faded in; three seconds in it stands
  // in full over the picture.
  EXPECT_EQ(BrightPixelsOfTheTextLine(program, "chapter_movie_start"), 0);
  EXPECT_GT(BrightPixelsOfTheTextLine(program, "chapter_movie_text_line"), 400);
  program.ExpectShot("chapter_movie_text_line");
}

// Return during the movie skips it at once, before its text line fades in,
// and the stage goes on in the same run.
TEST(ChapterMovieTest, ReturnSkipsTheChapterMovieAndPlayBegins) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  testing::WholeProgramRun program;
  const std::filesystem::path replay = program.user().path() / "skip.replay";
  {
    std::ofstream out(replay);
    out << "kwal-replay 1\n100 0 0x1C down\n101 0 0x1C up\n";
  }
  ASSERT_EQ(program.Run({"--stage", "3", "--frames", "300", "--replay", replay.string()}), 0) << program.log();
  testing::EndArchiveSystem();
  const char* const steps[] = {
      "chapter movie: MVI\\CHAPTER3_JP.sfd",
      "chapter movie: skipped, its text line never shown",
      "word box 0 registered",
  };
  EXPECT_TRUE(program.LoggedInOrder(steps));
}

}  // namespace
}  // namespace kwal
