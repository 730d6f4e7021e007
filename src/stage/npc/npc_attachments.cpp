/*
 * Holds the one installed copy of the hooks, replaced whole by each install.
 */
#include "stage/npc/npc_attachments.h"

namespace kwal {
namespace {

NpcAttachmentHooks g_hooks;

}  // namespace

void InstallNpcAttachmentHooks(const NpcAttachmentHooks& hooks) { g_hooks = hooks; }

const NpcAttachmentHooks& GetNpcAttachmentHooks() { return g_hooks; }

}  // namespace kwal
