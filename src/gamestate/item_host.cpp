/*
 * Hands out the installed item host, which must stay alive while installed, or a neutral one in
 * place of null.
 */
#include "gamestate/item_host.h"

namespace kwal {
namespace {

ItemHost g_neutral_host;
ItemHost* g_host = &g_neutral_host;

}  // namespace

void SetItemHost(ItemHost* host) { g_host = host != nullptr ? host : &g_neutral_host; }

ItemHost& GetItemHost() { return *g_host; }

}  // namespace kwal
