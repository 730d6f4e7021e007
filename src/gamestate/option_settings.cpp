/*
 * Gives access to the global option block, whole or by group; the references and spans point into
 * the block, so writing through them changes the stored options.
 */
#include "gamestate/option_settings.h"

#include "gamestate/game_record.h"

namespace kwal {

OptionBlock& GetOptionSettings() { return GetGlobalOptionSettings(); }

OptionBlock& GetOptionSettingsBlock() { return GetGlobalOptionSettings(); }

std::span<std::uint8_t, 3> GetGameRuleOptions() { return GetGlobalOptionSettings().game_rules; }

std::span<std::uint8_t, 3> GetVolumeOptions() { return GetGlobalOptionSettings().volumes; }

std::span<std::uint8_t, 4> GetDisplayOptions() { return GetGlobalOptionSettings().display; }

}  // namespace kwal
