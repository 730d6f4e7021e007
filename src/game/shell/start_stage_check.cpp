/*
 * Checks the requested start stage and event scene against the event table and returns a refusal
 * text, or nothing when the start may go on. The folder version loads and validates the table,
 * then hands its image to the other version, which decides. Both return at once when no stage was
 * asked for.
 */
#include "game/shell/start_stage_check.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/loading/event_table_check.h"
#include "platform/game_path.h"
#include "stage/event/event_script_check.h"
#include "stage/event/event_script_starts.h"

namespace kwal {

std::optional<std::string> RefuseUnplayableStart(std::span<const std::uint8_t> image,
                                                 CommandLineOptions& options) {
  if (!options.start_stage) return std::nullopt;
  const int stage = *options.start_stage;
  const std::optional<int> first_scene = DefaultStartEventScene(image, stage);
  if (!first_scene) {
    // The whole stage range is tried just for the refusal, so the message lists the stages that
    // have a start.
    std::vector<int> playable;
    for (int number = 0; number <= static_cast<int>(kLastStartStage); ++number) {
      if (DefaultStartEventScene(image, number)) playable.push_back(number);
    }
    return "--stage " + std::to_string(stage) + ": the game data has no stage " + std::to_string(stage) +
           " to play; --stage takes " + DescribeNumbers(playable);
  }
  if (!options.start_event_scene) {
    // This writes to the caller's options, so the scene found here is the one they carry from now
    // on.
    options.start_event_scene = static_cast<std::int16_t>(*first_scene);
    return std::nullopt;
  }
  const int event_scene = *options.start_event_scene;
  // A named scene is tested as given and never replaced by the default; a scene without a start
  // script is refused with the list for this stage.
  if (HasStartScript(image, stage, event_scene)) return std::nullopt;
  return "--event-scene " + std::to_string(event_scene) + ": stage " + std::to_string(stage) +
         " has no event scene " + std::to_string(event_scene) + " to start at; for stage " +
         std::to_string(stage) + " --event-scene takes " + DescribeNumbers(StartEventScenes(image, stage));
}

std::optional<std::string> RefuseUnplayableStart(const std::filesystem::path& data_folder,
                                                 CommandLineOptions& options) {
  if (!options.start_stage) return std::nullopt;
  const std::optional<std::filesystem::path> path =
      platform::ResolveGamePath(data_folder, std::string(kArchiveFolder) + kEventTableName);
  if (!path) return std::nullopt;
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(*path, error);
  // The size is tested before the buffer is made, so an oversized file costs no allocation.
  if (error || bytes > kEventTableBufferBytes) return std::nullopt;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(bytes));
  std::ifstream file(*path, std::ios::binary);
  // A read that comes up short also fails the stream, so a partly filled image is never checked.
  if (!file.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()))) {
    return std::nullopt;
  }
  // The true length is kept before the padding, because the table check takes both it and the
  // padded image.
  const std::size_t file_bytes = image.size();
  // As the boot reads it: whole sectors, the last one's tail zero.
  const std::size_t sector = static_cast<std::size_t>(kArchiveSectorBytes);
  // Rounds up to a whole number of sectors: if a sector were 2048 bytes, 5000 bytes would give
  // (5000 + 2047) / 2048 = 3 sectors, or 6144 bytes. An exact multiple stays as it is.
  image.resize((file_bytes + sector - 1) / sector * sector, 0);
  // A damaged script is the boot's to report, naming the file, as in a run
  // without --stage: no stage of it can be played, and it is not the
  // command line that is wrong.
  std::string problem;
  if (!CheckEventTableImage(image, file_bytes, &problem)) return std::nullopt;
  if (!CheckEventScripts(image, &problem)) return std::nullopt;
  return RefuseUnplayableStart(image, options);
}

}  // namespace kwal
