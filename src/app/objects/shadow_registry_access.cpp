#include "app/objects/shadow_registry_access.h"

#include <new>

#include "app/shadows/shadow_registry.h"

namespace kwal {
namespace {

// Lives for the whole program.
ShadowRegistry* g_shadow_registry = nullptr;

}  // namespace

ShadowRegistry* GetShadowRegistry() {
  if (g_shadow_registry == nullptr) g_shadow_registry = new (std::nothrow) ShadowRegistry();
  return g_shadow_registry;
}

}  // namespace kwal
