/*
 * Holds a borrowed pointer to the installed host, which must outlive its use; it starts at a
 * built-in default and is never null.
 */
#include "render2d/game_sheet_host.h"

#include "gamestate/record_services_host.h"

namespace kwal {
namespace {

GameSheetHost g_neutral_host;
GameSheetHost* g_host = &g_neutral_host;

}  // namespace

uint32_t GameSheetHost::HudPartMask(int side) { return GetRecordServicesHost().HudPartMask(side); }

void SetGameSheetHost(GameSheetHost* host) { g_host = host != nullptr ? host : &g_neutral_host; }

GameSheetHost& GetGameSheetHost() { return *g_host; }

}  // namespace kwal
