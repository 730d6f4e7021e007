/*
 * Keeps textures, surfaces and buffers in main memory and applies Direct3D's lock rules to them.
 * Texture and surface locks end up in TextureLevels, which turns a rectangle into a pointer into a
 * level's bytes and notes the rectangle and whether the lock was read-only. When a texture level
 * is unlocked, that note decides whether OnLevelWritten tells a derived class what to mirror.
 * Vertex and index buffers go through BufferMemory instead, which merges nested locks into one
 * range and reports it to OnWritten after the last unlock. Level surfaces are made on first
 * request and belong to their texture, whose reference count they share.
 */
#include "platform/gfx/memory_resources.h"

#include <algorithm>

namespace kwal::platform {

// Levels are stored face by face: with 3 levels, face 2 level 1 is entry 2 * 3 + 1 = 7. Sizes and
// pitch are set even without memory backing, because FillDesc needs the sizes; only the bytes stay
// empty, and Lock refuses such a level.
TextureLevels::TextureLevels(D3DFORMAT format, uint32_t width, uint32_t height, uint32_t levels,
                             uint32_t faces, bool memory_backed)
    : format_(format), level_count_(levels), face_count_(faces), memory_backed_(memory_backed) {
  levels_.resize(static_cast<size_t>(faces) * levels);
  for (uint32_t face = 0; face < faces; ++face) {
    for (uint32_t index = 0; index < levels; ++index) {
      LevelMemory& memory = level(face, index);
      memory.width = MipDimension(width, index);
      memory.height = MipDimension(height, index);
      memory.pitch = LevelPitch(format, memory.width);
      if (memory_backed) memory.bytes.AssignZeroed(LevelByteSize(format, memory.width, memory.height));
    }
  }
}

// The checks come before the first change of state, so a refused lock leaves both the level and
// *locked as they were.
HRESULT TextureLevels::Lock(uint32_t face, uint32_t index, const RECT* rect, uint32_t flags,
                            D3DLOCKED_RECT* locked) {
  if (locked == nullptr || !IsValid(face, index) || !memory_backed_) return D3DERR_INVALIDCALL;
  LevelMemory& memory = level(face, index);
  // The flag belongs to one level of one face, so other levels can be locked at the same time.
  if (memory.locked) return D3DERR_INVALIDCALL;
  RECT area{0, 0, static_cast<int32_t>(memory.width), static_cast<int32_t>(memory.height)};
  if (rect != nullptr) {
    // Right and bottom are exclusive: on a 64 x 64 level, right = 64 is allowed and left = 64 is
    // not. Empty and reversed rectangles are refused.
    if (rect->left < 0 || rect->top < 0 || rect->right > area.right || rect->bottom > area.bottom ||
        rect->left >= rect->right || rect->top >= rect->bottom) {
      return D3DERR_INVALIDCALL;
    }
    area = *rect;
  }
  // The result is used without a test, so the format must be one that FindFormatInfo knows.
  const FormatInfo* info = FindFormatInfo(format_);
  size_t offset = 0;
  if (info->block_compressed) {
    // Only the corner where the pointer starts has to lie on a 4 x 4 block. The right and bottom
    // edges are not tested, as a small mip level such as 2 x 2 ends inside a block.
    if ((area.left % 4) != 0 || (area.top % 4) != 0) return D3DERR_INVALIDCALL;
    // Here the pitch covers a row of blocks and bytes_per_texel serves as the size of a block.
    // With 8-byte blocks, left 8 and top 4 give one pitch plus 2 * 8 = 16 bytes.
    offset = static_cast<size_t>(area.top / 4) * memory.pitch +
             static_cast<size_t>(area.left / 4) * info->bytes_per_texel;
  } else {
    // With a pitch of 1024 and 4 bytes per texel, left 3 and top 2 give 2 * 1024 + 3 * 4 = 2060.
    offset =
        static_cast<size_t>(area.top) * memory.pitch + static_cast<size_t>(area.left) * info->bytes_per_texel;
  }
  memory.locked = true;
  // Kept for the unlock, where UnlockAndReport uses them to decide whether and where the level was
  // written.
  memory.lock_read_only = (flags & D3DLOCK_READONLY) != 0;
  memory.lock_rect = area;
  locked->Pitch = static_cast<int32_t>(memory.pitch);
  locked->pBits = memory.bytes.data() + offset;
  return D3D_OK;
}

// Only the locked flag is cleared. The read-only flag and the rectangle stay, because
// UnlockAndReport reads them after this call.
HRESULT TextureLevels::Unlock(uint32_t face, uint32_t index) {
  if (!IsValid(face, index)) return D3DERR_INVALIDCALL;
  LevelMemory& memory = level(face, index);
  if (!memory.locked) return D3DERR_INVALIDCALL;
  memory.locked = false;
  return D3D_OK;
}

// Face 0 stands for the others, since the constructor gives a level the same size on each face.
// The index is not checked here, so callers must do that. Size is computed from the format and is
// therefore filled in for levels without memory too.
void TextureLevels::FillDesc(uint32_t index, uint32_t usage, D3DPOOL pool, D3DSURFACE_DESC* desc) const {
  const LevelMemory& memory = level(0, index);
  desc->Format = format_;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = usage;
  desc->Pool = pool;
  desc->Size = static_cast<uint32_t>(LevelByteSize(format_, memory.width, memory.height));
  desc->MultiSampleType = D3DMULTISAMPLE_NONE;
  desc->Width = memory.width;
  desc->Height = memory.height;
}

HRESULT LevelSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  owner_->Levels().FillDesc(level_, owner_->Usage(), owner_->Pool(), desc);
  return D3D_OK;
}

// Going through the owner means that a surface and its texture share one lock state, and that
// writing through the surface reaches the texture's OnLevelWritten as well.
HRESULT LevelSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
  return owner_->LockLevel(face_, level_, locked, rect, flags);
}

HRESULT LevelSurface::UnlockRect() { return owner_->UnlockLevel(face_, level_); }

namespace {

// Direct3D gives every level of a lockable texture memory; render targets of
// the default pool have none and cannot be locked.
HRESULT UnlockAndReport(TextureLevels& levels, uint32_t face, uint32_t level, bool* written, RECT* rect) {
  // level() does no range check, so this must come first. *written and *rect are not set on this
  // path, which is why the callers initialise them.
  if (!levels.IsValid(face, level)) return D3DERR_INVALIDCALL;
  LevelMemory& memory = levels.level(face, level);
  // Has to be read before Unlock clears it. The level counts as written only if it was locked, the
  // unlock succeeded and the lock was not read-only.
  const bool was_locked = memory.locked;
  const HRESULT result = levels.Unlock(face, level);
  *written = Succeeded(result) && was_locked && !memory.lock_read_only;
  *rect = memory.lock_rect;
  return result;
}

}  // namespace

MemoryTexture::MemoryTexture(ResourceTracker* tracker, uint32_t width, uint32_t height, uint32_t levels,
                             uint32_t usage, D3DFORMAT format, D3DPOOL pool, bool memory_backed)
    : TrackedResource(tracker, pool),
      levels_(format, width, height, levels, 1, memory_backed),
      usage_(usage) {
  // The slots start empty; GetSurfaceLevel fills one when its level is first asked for.
  surfaces_.resize(levels);
}

HRESULT MemoryTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) {
  if (desc == nullptr || level >= levels_.level_count()) return D3DERR_INVALIDCALL;
  levels_.FillDesc(level, usage_, pool(), desc);
  return D3D_OK;
}

HRESULT MemoryTexture::GetSurfaceLevel(uint32_t level, GfxSurface** surface) {
  if (surface == nullptr || level >= levels_.level_count()) return D3DERR_INVALIDCALL;
  // Later requests for the same level return the same surface object, so pointers to it compare
  // equal.
  if (!surfaces_[level]) surfaces_[level] = std::make_unique<LevelSurface>(this, 0, level);
  // The reference is taken on the texture, and the surface's Release gives it back there. It keeps
  // the texture, and with it the surface it owns, alive while the caller holds the pointer.
  AddRef();
  *surface = surfaces_[level].get();
  return D3D_OK;
}

// A plain texture has a single face, so the shared path is used with face 0.
HRESULT MemoryTexture::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
  return LockLevel(0, level, locked, rect, flags);
}

HRESULT MemoryTexture::UnlockRect(uint32_t level) { return UnlockLevel(0, level); }

HRESULT MemoryTexture::LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                                 uint32_t flags) {
  return levels_.Lock(face, level, rect, flags, locked);
}

HRESULT MemoryTexture::UnlockLevel(uint32_t face, uint32_t level) {
  bool written = false;
  RECT rect{};
  const HRESULT result = UnlockAndReport(levels_, face, level, &written, &rect);
  // The hook runs after the level is unlocked and gets just the rectangle of that lock, so a
  // derived class need not process the whole level.
  if (written) OnLevelWritten(face, level, rect);
  return result;
}

MemoryCubeTexture::MemoryCubeTexture(ResourceTracker* tracker, uint32_t edge, uint32_t levels, uint32_t usage,
                                     D3DFORMAT format, D3DPOOL pool, bool memory_backed)
    : TrackedResource(tracker, pool), levels_(format, edge, edge, levels, 6, memory_backed), usage_(usage) {
  // One slot for each of the six faces at each level.
  surfaces_.resize(static_cast<size_t>(levels) * 6);
}

HRESULT MemoryCubeTexture::GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) {
  if (desc == nullptr || level >= levels_.level_count()) return D3DERR_INVALIDCALL;
  levels_.FillDesc(level, usage_, pool(), desc);
  return D3D_OK;
}

HRESULT MemoryCubeTexture::GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, GfxSurface** surface) {
  if (surface == nullptr || !levels_.IsValid(face, level)) return D3DERR_INVALIDCALL;
  // Same order as in TextureLevels: with 4 levels, face 5 level 2 is slot 5 * 4 + 2 = 22. IsValid
  // above has checked both numbers, so the index stays in range.
  auto& slot = surfaces_[face * levels_.level_count() + level];
  if (!slot) slot = std::make_unique<LevelSurface>(this, face, level);
  AddRef();
  *surface = slot.get();
  return D3D_OK;
}

HRESULT MemoryCubeTexture::LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked,
                                    const RECT* rect, uint32_t flags) {
  return LockLevel(face, level, locked, rect, flags);
}

HRESULT MemoryCubeTexture::UnlockRect(D3DCUBEMAP_FACES face, uint32_t level) {
  return UnlockLevel(face, level);
}

HRESULT MemoryCubeTexture::LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                                     uint32_t flags) {
  return levels_.Lock(face, level, rect, flags, locked);
}

HRESULT MemoryCubeTexture::UnlockLevel(uint32_t face, uint32_t level) {
  bool written = false;
  RECT rect{};
  const HRESULT result = UnlockAndReport(levels_, face, level, &written, &rect);
  // As with the plain texture, a read-only lock or a failed unlock does not reach the hook.
  if (written) OnLevelWritten(face, level, rect);
  return result;
}

// One face with one level. The lockable flag becomes the memory backing, so a surface that is not
// lockable has no bytes and its locks fail.
MemorySurface::MemorySurface(ResourceTracker* tracker, uint32_t width, uint32_t height, D3DFORMAT format,
                             uint32_t usage, D3DPOOL pool, bool lockable)
    : TrackedResource(tracker, pool), levels_(format, width, height, 1, 1, lockable), usage_(usage) {}

HRESULT MemorySurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  levels_.FillDesc(0, usage_, pool(), desc);
  return D3D_OK;
}

HRESULT MemorySurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
  return levels_.Lock(0, 0, rect, flags, locked);
}

// Goes straight to TextureLevels: a stand-alone surface has no hook for written data.
HRESULT MemorySurface::UnlockRect() { return levels_.Unlock(0, 0); }

HRESULT BufferMemory::Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  if (data == nullptr || offset > bytes_.size()) return D3DERR_INVALIDCALL;
  // Size 0 means up to the end: in a 100-byte buffer, offset 40 gives 60. The offset check above
  // keeps the subtraction from wrapping.
  if (size == 0) size = static_cast<uint32_t>(bytes_.size()) - offset;
  // The sum is taken in 64 bits because it could wrap in 32: offset 16 with size 0xFFFFFFF8 would
  // come out as 8 and pass.
  if (static_cast<uint64_t>(offset) + size > bytes_.size()) return D3DERR_INVALIDCALL;
  if ((flags & D3DLOCK_READONLY) == 0) {
    // The first writing lock starts the range and later ones widen it. Locks on bytes 0 to 16 and
    // 64 to 80 are reported as 0 to 80, including the gap between them.
    if (!written_) {
      written_begin_ = offset;
      written_end_ = offset + size;
    } else {
      written_begin_ = std::min(written_begin_, offset);
      written_end_ = std::max(written_end_, offset + size);
    }
    written_ = true;
  }
  // Read-only locks count too, so each successful Lock needs its own Unlock.
  ++lock_depth_;
  *data = bytes_.data() + offset;
  return D3D_OK;
}

// False can mean that nothing was locked, that outer locks remain, or that the locks were
// read-only; the outputs are then left alone. With a read-only lock nested in a writing one, the
// first Unlock returns false and the second returns true with the range.
bool BufferMemory::Unlock(uint32_t* written_offset, uint32_t* written_size) {
  if (lock_depth_ == 0) return false;
  if (--lock_depth_ > 0 || !written_) return false;
  // Clearing this makes the next writing lock start a new range instead of widening the old one.
  written_ = false;
  *written_offset = written_begin_;
  *written_size = written_end_ - written_begin_;
  return true;
}

MemoryVertexBuffer::MemoryVertexBuffer(ResourceTracker* tracker, uint32_t length, uint32_t usage,
                                       uint32_t fvf, D3DPOOL pool)
    : TrackedResource(tracker, pool), memory_(length), usage_(usage), fvf_(fvf) {}

HRESULT MemoryVertexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  return memory_.Lock(offset, size, data, flags);
}

HRESULT MemoryVertexBuffer::Unlock() {
  // Tested separately because a false result from memory_.Unlock does not tell a missing lock from
  // one with nothing to report. Only the missing lock is an error.
  if (!memory_.locked()) return D3DERR_INVALIDCALL;
  uint32_t offset = 0;
  uint32_t size = 0;
  if (memory_.Unlock(&offset, &size)) OnWritten(offset, size);
  return D3D_OK;
}

HRESULT MemoryVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc =
      D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage_, pool(), memory_.length(), fvf_};
  return D3D_OK;
}

MemoryIndexBuffer::MemoryIndexBuffer(ResourceTracker* tracker, uint32_t length, uint32_t usage,
                                     D3DFORMAT format, D3DPOOL pool)
    : TrackedResource(tracker, pool), memory_(length), usage_(usage), format_(format) {}

HRESULT MemoryIndexBuffer::Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) {
  return memory_.Lock(offset, size, data, flags);
}

HRESULT MemoryIndexBuffer::Unlock() {
  // As for vertex buffers, an unlock without a lock fails, while ending a nested or read-only lock
  // succeeds without calling OnWritten.
  if (!memory_.locked()) return D3DERR_INVALIDCALL;
  uint32_t offset = 0;
  uint32_t size = 0;
  if (memory_.Unlock(&offset, &size)) OnWritten(offset, size);
  return D3D_OK;
}

HRESULT MemoryIndexBuffer::GetDesc(D3DINDEXBUFFER_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DINDEXBUFFER_DESC{format_, D3DRTYPE_INDEXBUFFER, usage_, pool(), memory_.length()};
  return D3D_OK;
}

}  // namespace kwal::platform
