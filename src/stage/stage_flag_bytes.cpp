/*
 * Keeps the shared stage values in file-local globals that start at 0 and hands out mutable
 * references, so callers read and write the same storage. A clear leaves the menu marker, play
 * type, sub-mode and side mode as they are.
 */
#include "stage/stage_flag_bytes.h"

namespace kwal {
namespace {

std::array<std::uint8_t, kStageFlagByteCount> g_flag_bytes{};
std::int32_t g_aux_flag = 0;
std::int32_t g_menu_marker = 0;
std::int32_t g_play_type = 0;
std::int32_t g_play_sub_mode = 0;
std::int32_t g_side_mode = 0;

}  // namespace

std::array<std::uint8_t, kStageFlagByteCount>& GetStageFlagBytes() { return g_flag_bytes; }

void ClearStageFlagBytes() {
  g_flag_bytes.fill(0);
  g_aux_flag = 0;
}

std::int32_t& PlayStateAuxFlag() { return g_aux_flag; }
std::int32_t& MenuMarker() { return g_menu_marker; }
std::int32_t& PlayType() { return g_play_type; }
std::int32_t& PlaySubMode() { return g_play_sub_mode; }
std::int32_t& SideMode() { return g_side_mode; }

}  // namespace kwal
