/*
 * Keeps a list of textures with their creation parameters, so that they can be destroyed before a
 * device reset and made again after it. The release pass counts the references it drops and nulls
 * the owner's pointer; the rebuild pass takes that null as the sign to create the texture anew and
 * gives the references back. Both passes and the registration share one lock, and leftovers of a
 * failed rebuild wait in unbuilt_.
 */
#include "app/display/resource_registry.h"

#include <vector>

namespace kwal {

using platform::D3DERR_INVALIDCALL;
using platform::D3DPOOL_DEFAULT;
using platform::D3DPOOL_MANAGED;
using platform::D3DUSAGE_RENDERTARGET;
using platform::Failed;
using platform::GfxDevice;
using platform::GfxResource;
using platform::GfxTexture;
using platform::HRESULT;

ResourceRegistry& GetResourceRegistry() {
  static ResourceRegistry registry;
  return registry;
}

size_t ResourceRegistry::size() const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.size();
}

bool ResourceRegistry::Contains(GfxResource* resource) const {
  std::lock_guard<std::mutex> guard(lock_);
  return entries_.count(resource) != 0;
}

HRESULT RegisterTexture(GfxDevice* device, GfxTexture** holder, ResourceRegistry* registry, uint32_t width,
                        uint32_t height, uint32_t levels, uint32_t usage, platform::D3DFORMAT format,
                        bool keep) {
  // Tested before the null checks, so a keep call succeeds even with null pointers; 1 is not
  // negative and does not count as a failure.
  if (keep) return 1;
  if (device == nullptr || holder == nullptr || registry == nullptr) return D3DERR_INVALIDCALL;
  // Direct3D 9 accepts render targets only in the default pool.
  const platform::D3DPOOL pool = (usage & D3DUSAGE_RENDERTARGET) != 0 ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
  const HRESULT result = device->CreateTexture(width, height, levels, usage, format, pool, holder);
  if (Failed(result)) return result;
  RegistryEntry entry;
  entry.kind = RegisteredKind::kTexture;
  entry.width = width;
  entry.height = height;
  entry.levels = levels;
  entry.usage = usage;
  entry.format = format;
  entry.holder = holder;
  std::lock_guard<std::mutex> guard(registry->lock_);
  // A new texture may get the address of a freed one; the assignment then replaces the stale
  // entry.
  registry->entries_[*holder] = entry;
  return result;
}

void ReleaseRegisteredResources(ResourceRegistry* registry) {
  if (registry == nullptr) return;
  std::lock_guard<std::mutex> guard(registry->lock_);
  for (auto& [resource, entry] : registry->entries_) {
    if (entry.holder == nullptr || *entry.holder == nullptr) continue;
    // With three references Release returns 2, 1 and 0, so releases ends at 3.
    uint32_t releases = 1;
    while (resource->Release() > 0) ++releases;
    entry.restore_count = releases;
    *entry.holder = nullptr;
  }
}

HRESULT RebuildRegisteredResources(ResourceRegistry* registry, GfxDevice* device) {
  if (registry == nullptr) return D3DERR_INVALIDCALL;
  std::vector<RegistryEntry> moved;
  {
    std::lock_guard<std::mutex> guard(registry->lock_);
    // The lock must end with this block: RegisterTexture takes the same mutex, which is not
    // recursive.
    moved.swap(registry->unbuilt_);
    for (const auto& [resource, entry] : registry->entries_) moved.push_back(entry);
    registry->entries_.clear();
  }
  // Creation registers each resource anew, so it runs outside the lock.
  for (size_t index = 0; index < moved.size(); ++index) {
    const RegistryEntry& entry = moved[index];
    // The release pass has to come first, as a holder that is not null is passed over and its
    // entry is not kept.
    if (entry.holder == nullptr || *entry.holder != nullptr) continue;  // the owner has let go
    if (entry.kind != RegisteredKind::kTexture) continue;
    const HRESULT result = RegisterTexture(device, entry.holder, registry, entry.width, entry.height,
                                           entry.levels, entry.usage, entry.format, false);
    if (Failed(result)) {
      // Keep what is not rebuilt yet, so that the next pass can try again.
      std::lock_guard<std::mutex> guard(registry->lock_);
      // Starts at the failed entry itself: if the third of five fails, the third to fifth are
      // kept.
      for (size_t rest = index; rest < moved.size(); ++rest) {
        if (moved[rest].holder != nullptr && *moved[rest].holder == nullptr)
          registry->unbuilt_.push_back(moved[rest]);
      }
      return result;
    }
    // Creation already gave one reference, so a count of 3 adds two.
    for (uint32_t extra = 1; extra < entry.restore_count; ++extra) (*entry.holder)->AddRef();
  }
  return platform::D3D_OK;
}

bool IsRegisteredResource(ResourceRegistry* registry, GfxResource* resource) {
  return registry != nullptr && resource != nullptr && registry->Contains(resource);
}

uint32_t ReleaseThroughRegistry(ResourceRegistry* registry, GfxResource* resource) {
  if (resource == nullptr) return 0;
  if (registry == nullptr) return resource->Release();
  // Held across the release and the erase, so no pass meets an entry whose resource is already
  // gone.
  std::lock_guard<std::mutex> guard(registry->lock_);
  const uint32_t left = resource->Release();
  if (left == 0) registry->entries_.erase(resource);
  return left;
}

void ForgetRegisteredHolder(ResourceRegistry* registry, GfxTexture** holder) {
  if (registry == nullptr || holder == nullptr) return;
  std::lock_guard<std::mutex> guard(registry->lock_);
  std::erase_if(registry->entries_, [holder](const auto& item) { return item.second.holder == holder; });
  std::erase_if(registry->unbuilt_, [holder](const RegistryEntry& entry) { return entry.holder == holder; });
}

}  // namespace kwal
