#pragma once
// Resources kept in main memory: textures (plain and cube) with their mip
// levels and level surfaces, stand-alone surfaces, vertex and index buffers.
// The recording device uses them as they are; the OpenGL device derives from
// them and mirrors the memory into OpenGL objects when a lock ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/resource_base.h"
#include "platform/gfx/zeroed_bytes.h"

namespace kwal::platform {

struct LevelMemory {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pitch = 0;
  ZeroedBytes bytes;  // empty when the level has no memory copy
  bool locked = false;
  bool lock_read_only = false;
  RECT lock_rect{};
};

// The faces and mip levels of a texture or surface, with Direct3D's lock rules:
// one lock at a time per level, rectangles inside the level, block-aligned
// rectangles for compressed formats.
class TextureLevels {
 public:
  TextureLevels(D3DFORMAT format, uint32_t width, uint32_t height, uint32_t levels, uint32_t faces,
                bool memory_backed);

  D3DFORMAT format() const { return format_; }
  uint32_t level_count() const { return level_count_; }
  uint32_t face_count() const { return face_count_; }
  bool memory_backed() const { return memory_backed_; }
  bool IsValid(uint32_t face, uint32_t level) const { return face < face_count_ && level < level_count_; }
  LevelMemory& level(uint32_t face, uint32_t level) { return levels_[face * level_count_ + level]; }
  const LevelMemory& level(uint32_t face, uint32_t level) const {
    return levels_[face * level_count_ + level];
  }

  HRESULT Lock(uint32_t face, uint32_t level, const RECT* rect, uint32_t flags, D3DLOCKED_RECT* locked);
  HRESULT Unlock(uint32_t face, uint32_t level);
  void FillDesc(uint32_t level, uint32_t usage, D3DPOOL pool, D3DSURFACE_DESC* desc) const;

 private:
  D3DFORMAT format_;
  uint32_t level_count_;
  uint32_t face_count_;
  bool memory_backed_;
  std::vector<LevelMemory> levels_;
};

class LevelSurface;

// A texture whose levels can be handed out as surfaces.
class LevelOwner {
 public:
  virtual GfxResource& Container() = 0;
  virtual TextureLevels& Levels() = 0;
  virtual uint32_t Usage() const = 0;
  virtual D3DPOOL Pool() const = 0;
  virtual HRESULT LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                            uint32_t flags) = 0;
  virtual HRESULT UnlockLevel(uint32_t face, uint32_t level) = 0;

 protected:
  ~LevelOwner() = default;
};

// A level of a texture seen as a surface. It has no count of its own: AddRef
// and Release act on the texture, as in Direct3D.
class LevelSurface final : public GfxSurface {
 public:
  LevelSurface(LevelOwner* owner, uint32_t face, uint32_t level)
      : owner_(owner), face_(face), level_(level) {}
  ~LevelSurface() override = default;

  uint32_t AddRef() override { return owner_->Container().AddRef(); }
  uint32_t Release() override { return owner_->Container().Release(); }
  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_SURFACE; }
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
  HRESULT UnlockRect() override;

  LevelOwner* owner() const { return owner_; }
  uint32_t face() const { return face_; }
  uint32_t level() const { return level_; }

 private:
  LevelOwner* owner_;
  uint32_t face_;
  uint32_t level_;
};

class MemoryTexture : public RefCounted<GfxTexture>, public TrackedResource, public LevelOwner {
 public:
  MemoryTexture(ResourceTracker* tracker, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                D3DFORMAT format, D3DPOOL pool, bool memory_backed);

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_TEXTURE; }
  uint32_t GetLevelCount() override { return levels_.level_count(); }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(uint32_t level, GfxSurface** surface) override;
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
  HRESULT UnlockRect(uint32_t level) override;

  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }
  GfxResource& Container() override { return *this; }
  TextureLevels& Levels() override { return levels_; }
  uint32_t Usage() const override { return usage_; }
  D3DPOOL Pool() const override { return pool(); }
  HRESULT LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                    uint32_t flags) override;
  HRESULT UnlockLevel(uint32_t face, uint32_t level) override;

 protected:
  // Called when a lock that may have written ends (the OpenGL texture uploads it).
  virtual void OnLevelWritten(uint32_t face, uint32_t level, const RECT& rect) {}

 private:
  TextureLevels levels_;
  uint32_t usage_;
  std::vector<std::unique_ptr<LevelSurface>> surfaces_;
};

class MemoryCubeTexture : public RefCounted<GfxCubeTexture>, public TrackedResource, public LevelOwner {
 public:
  MemoryCubeTexture(ResourceTracker* tracker, uint32_t edge, uint32_t levels, uint32_t usage,
                    D3DFORMAT format, D3DPOOL pool, bool memory_backed);

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_CUBETEXTURE; }
  uint32_t GetLevelCount() override { return levels_.level_count(); }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) override;
  HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, GfxSurface** surface) override;
  HRESULT LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                   uint32_t flags) override;
  HRESULT UnlockRect(D3DCUBEMAP_FACES face, uint32_t level) override;

  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }
  GfxResource& Container() override { return *this; }
  TextureLevels& Levels() override { return levels_; }
  uint32_t Usage() const override { return usage_; }
  D3DPOOL Pool() const override { return pool(); }
  HRESULT LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                    uint32_t flags) override;
  HRESULT UnlockLevel(uint32_t face, uint32_t level) override;

 protected:
  virtual void OnLevelWritten(uint32_t face, uint32_t level, const RECT& rect) {}

 private:
  TextureLevels levels_;
  uint32_t usage_;
  std::vector<std::unique_ptr<LevelSurface>> surfaces_;
};

// A surface of its own (image surface, or a render target or depth buffer of
// the recording device).
class MemorySurface : public RefCounted<GfxSurface>, public TrackedResource {
 public:
  MemorySurface(ResourceTracker* tracker, uint32_t width, uint32_t height, D3DFORMAT format, uint32_t usage,
                D3DPOOL pool, bool lockable);

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_SURFACE; }
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
  HRESULT UnlockRect() override;
  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }

  TextureLevels& levels() { return levels_; }
  uint32_t usage() const { return usage_; }

 private:
  TextureLevels levels_;
  uint32_t usage_;
};

// The bytes of a vertex or index buffer with nested locks; the range written
// since the first lock is reported when the last lock ends.
class BufferMemory {
 public:
  explicit BufferMemory(uint32_t length) : bytes_(length) {}

  HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags);
  // True when the last lock ended and something may have been written; the
  // written range is given back.
  bool Unlock(uint32_t* written_offset, uint32_t* written_size);
  uint32_t length() const { return static_cast<uint32_t>(bytes_.size()); }
  const uint8_t* data() const { return bytes_.data(); }
  bool locked() const { return lock_depth_ > 0; }

 private:
  ZeroedBytes bytes_;
  uint32_t lock_depth_ = 0;
  bool written_ = false;
  uint32_t written_begin_ = 0;
  uint32_t written_end_ = 0;
};

class MemoryVertexBuffer : public RefCounted<GfxVertexBuffer>, public TrackedResource {
 public:
  MemoryVertexBuffer(ResourceTracker* tracker, uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool);

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_VERTEXBUFFER; }
  HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;
  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }

  const BufferMemory& memory() const { return memory_; }

 protected:
  virtual void OnWritten(uint32_t offset, uint32_t size) {}

 private:
  BufferMemory memory_;
  uint32_t usage_;
  uint32_t fvf_;
};

class MemoryIndexBuffer : public RefCounted<GfxIndexBuffer>, public TrackedResource {
 public:
  MemoryIndexBuffer(ResourceTracker* tracker, uint32_t length, uint32_t usage, D3DFORMAT format,
                    D3DPOOL pool);

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_INDEXBUFFER; }
  HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) override;
  HRESULT Unlock() override;
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;
  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }

  const BufferMemory& memory() const { return memory_; }
  D3DFORMAT format() const { return format_; }

 protected:
  virtual void OnWritten(uint32_t offset, uint32_t size) {}

 private:
  BufferMemory memory_;
  uint32_t usage_;
  D3DFORMAT format_;
};

}  // namespace kwal::platform
