#pragma once
// "--stage N" and "--event-scene E" against the event script of the data
// folder, before anything of the game starts: a stage or event scene the
// script has nothing for would play a black screen for ever, so it is
// refused with the numbers that can be played. A stage whose play begins
// after its event scene 0 (the second part of a mission) starts there when
// no event scene is named.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "game/shell/command_line.h"

namespace kwal {

// The refusal's text for the start `options` names, given the event file's
// image; none when it can be played. Fills in the start's event scene when
// none was named.
std::optional<std::string> RefuseUnplayableStart(std::span<const std::uint8_t> image,
                                                 CommandLineOptions& options);

// The same for the event script in `data_folder`. A script that cannot be
// read or is damaged refuses nothing here: the boot reports it.
std::optional<std::string> RefuseUnplayableStart(const std::filesystem::path& data_folder,
                                                 CommandLineOptions& options);

}  // namespace kwal
