#pragma once
// What every resource of the layer's devices shares: a Direct3D-style
// reference count, the pool it lives in, and a link to the device that made
// it, so that the device can see which resources are alive (Reset refuses to
// run while default-pool resources exist) and can drop bindings to a resource
// that goes away.

#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kwal::platform {

class TrackedResource;

class ResourceTracker {
 public:
  virtual void OnResourceDestroyed(TrackedResource* resource) = 0;

 protected:
  ~ResourceTracker() = default;
};

class TrackedResource {
 public:
  TrackedResource(ResourceTracker* tracker, D3DPOOL pool) : tracker_(tracker), pool_(pool) {}
  virtual ~TrackedResource() {
    if (tracker_ != nullptr) tracker_->OnResourceDestroyed(this);
  }
  TrackedResource(const TrackedResource&) = delete;
  TrackedResource& operator=(const TrackedResource&) = delete;

  D3DPOOL pool() const { return pool_; }
  ResourceTracker* tracker() const { return tracker_; }
  // The device goes away before the resource: forget it and free whatever
  // belongs to the device (OpenGL objects).
  virtual void DetachFromDevice() { tracker_ = nullptr; }
  virtual GfxResource* AsResource() = 0;

 private:
  ResourceTracker* tracker_;
  D3DPOOL pool_;
};

template <class Interface>
class RefCounted : public Interface {
 public:
  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override {
    if (references_ == 0) return 0;
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }
  uint32_t references() const { return references_; }

 private:
  uint32_t references_ = 1;
};

}  // namespace kwal::platform
