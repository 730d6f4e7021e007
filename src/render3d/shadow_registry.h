#pragma once
// STAND-IN until the shadows land: the shadow registry as a type with nothing
// in it, so that GetShadowRegistry (app/shadow_registry_access.h) has something
// to create. The shadow code replaces this header with the real registry.

namespace kwal {

struct ShadowRegistry {};

}  // namespace kwal
