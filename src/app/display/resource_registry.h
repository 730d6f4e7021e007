#pragma once
// The Direct3D resource registry: the device resources that must survive a
// device loss. Before a reset every registered resource still held by its
// owner is released down to nothing and its owner's pointer cleared; after the
// reset it is created again with the same parameters into the same variable,
// with as many references as it had. One lock guards the registry because
// resources may be created while a pass runs.
//
// Only textures are registered in this game (by the texture code); the entry
// keeps the kind so that a pass can tell what it holds.

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kwal {

enum class RegisteredKind : int32_t {
  kTexture = 0,
  kCubeTexture = 1,
  kVolumeTexture = 2,
  kIndexBuffer = 3,
  kVertexBuffer = 4,
};

struct RegistryEntry {
  RegisteredKind kind = RegisteredKind::kTexture;
  uint32_t restore_count = 0;  // references to give back after the rebuild
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t levels = 0;
  uint32_t usage = 0;
  platform::D3DFORMAT format = platform::D3DFMT_UNKNOWN;
  platform::GfxTexture** holder = nullptr;  // where the owner keeps the texture
};

class ResourceRegistry {
 public:
  ResourceRegistry() = default;
  ResourceRegistry(const ResourceRegistry&) = delete;
  ResourceRegistry& operator=(const ResourceRegistry&) = delete;

  size_t size() const;
  bool Contains(platform::GfxResource* resource) const;

 private:
  friend platform::HRESULT RegisterTexture(platform::GfxDevice*, platform::GfxTexture**, ResourceRegistry*,
                                           uint32_t, uint32_t, uint32_t, uint32_t, platform::D3DFORMAT, bool);
  friend void ReleaseRegisteredResources(ResourceRegistry*);
  friend platform::HRESULT RebuildRegisteredResources(ResourceRegistry*, platform::GfxDevice*);
  friend uint32_t ReleaseThroughRegistry(ResourceRegistry*, platform::GfxResource*);
  friend void ForgetRegisteredHolder(ResourceRegistry*, platform::GfxTexture**);

  mutable std::mutex lock_;
  std::map<platform::GfxResource*, RegistryEntry> entries_;
  std::vector<RegistryEntry> unbuilt_;  // left over by a rebuild pass that failed
};

// The game's registry, which the texture code registers into and the
// application's device-resource passes work on.
ResourceRegistry& GetResourceRegistry();

// `RegisterTexture`: with `keep` set, returns 1 and does nothing. Otherwise
// creates the texture (render targets in the default pool, anything else in
// the managed pool) into `*holder` and registers it; returns the creation
// result.
platform::HRESULT RegisterTexture(platform::GfxDevice* device, platform::GfxTexture** holder,
                                  ResourceRegistry* registry, uint32_t width, uint32_t height,
                                  uint32_t levels, uint32_t usage, platform::D3DFORMAT format, bool keep);

// `ReleaseRegisteredResources`: before a reset.
void ReleaseRegisteredResources(ResourceRegistry* registry);

// `RebuildRegisteredResources`: after a reset (or a new device). Entries whose
// owner no longer holds the resource are dropped. A creation failure ends the
// pass with its error; the entries not rebuilt yet stay registered, so a later
// pass can still bring them back.
platform::HRESULT RebuildRegisteredResources(ResourceRegistry* registry, platform::GfxDevice* device);

// Whether the registry knows the resource.
bool IsRegisteredResource(ResourceRegistry* registry, platform::GfxResource* resource);

// Releases one reference of a resource under the registry's lock, forgetting
// the entry when it was the last; resources the registry does not know are
// simply released. Returns the references left.
uint32_t ReleaseThroughRegistry(ResourceRegistry* registry, platform::GfxResource* resource);

// The owner of `holder` lets go of the variable for good (its record is about
// to be freed): every entry that would write into it is dropped, so that no
// later rebuild pass reaches into freed memory. Entries whose resource still
// lives keep it; the owner has released or is releasing it.
void ForgetRegisteredHolder(ResourceRegistry* registry, platform::GfxTexture** holder);

}  // namespace kwal
