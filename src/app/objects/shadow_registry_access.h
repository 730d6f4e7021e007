#pragma once
// The program's one shadow registry, made on first use.

namespace kwal {

struct ShadowRegistry;

// Creates the registry with the global allocator on the first call; stays null
// (and is tried again on the next call) when that allocation fails.
ShadowRegistry* GetShadowRegistry();

}  // namespace kwal
