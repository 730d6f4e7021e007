#pragma once
// The OpenGL device's resources. Textures and buffers keep the memory copy of
// their Direct3D counterparts (memory_resources.h) and mirror every write into
// an OpenGL object; render-target surfaces and depth-stencil surfaces live in
// OpenGL only, and a lock of a render target reads its pixels back.

#include <epoxy/gl.h>

#include <memory>

#include "platform/gfx/gl_format.h"
#include "platform/gfx/memory_resources.h"

namespace kwal::platform {

class GlDevice;

// Where a colour surface lives in OpenGL.
struct GlImage {
  GLuint texture = 0;
  GLenum bind_target = GL_TEXTURE_2D;   // GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP
  GLenum image_target = GL_TEXTURE_2D;  // the 2D target or the cube face
  GLint level = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
};

// The OpenGL texture behind a Direct3D texture: all levels (and faces)
// allocated at creation, written from the memory copy. With
// `storage_on_first_use` the storage waits until the texture is first used
// (bound, drawn into, read or written): a software renderer clears a
// texture's storage as it allocates it, and pools of render targets made
// ahead of need would otherwise hold all of theirs from the start.
class GlTextureObject {
 public:
  bool Create(GLenum bind_target, D3DFORMAT format, uint32_t width, uint32_t height, uint32_t levels,
              bool storage_on_first_use = false);
  void Destroy();
  // Uploads a rectangle of a level from the memory copy (a whole level for
  // compressed formats).
  void Upload(uint32_t face, uint32_t level, const LevelMemory& memory, const RECT& rect) const;
  // Reads a whole level back into the memory copy, whose bytes must already
  // have the level's size.
  void Download(uint32_t face, uint32_t level, LevelMemory& memory) const;
  // The texture's name for a use of it: its storage is made first if it
  // still waits.
  GLuint id() const {
    if (storage_waits_) AllocateStorage();
    return id_;
  }
  // The name alone, to forget or compare it.
  GLuint name() const { return id_; }
  // The name to sample a compressed 2D texture by where its texels are read
  // often: a copy decoded to 8-bit RGBA by the driver itself (so that it
  // filters to the same values), made at the first call and again after an
  // upload. A software renderer decodes a compressed block at every texel
  // it samples; the copy takes four to eight times the memory. Any other
  // texture answers its own name.
  GLuint DecodedId() const;
  GLuint decoded_name() const { return decoded_id_; }
  GLenum bind_target() const { return bind_target_; }
  GLenum ImageTarget(uint32_t face) const;
  const GlFormat* format() const { return format_; }

 private:
  void AllocateStorage() const;

  GLuint id_ = 0;
  GLenum bind_target_ = GL_TEXTURE_2D;
  const GlFormat* format_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t levels_ = 0;
  mutable bool storage_waits_ = false;
  mutable GLuint decoded_id_ = 0;
  mutable bool decoded_stale_ = false;
};

class GlTexture final : public MemoryTexture {
 public:
  GlTexture(GlDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
            D3DFORMAT format, D3DPOOL pool, bool memory_backed);
  ~GlTexture() override;
  // False when OpenGL refused the storage.
  bool Initialise();
  void DetachFromDevice() override;
  const GlTextureObject& gl() const { return gl_; }
  GlImage Image(uint32_t level);
  // Writes a whole level from the memory copy (after it was changed directly).
  void UploadLevel(uint32_t level);
  // Frees the memory copy of every level: the pixels then live in OpenGL only
  // (an image loaded from a file, written once, would otherwise be held twice
  // for as long as it is used). A lock reads a level back.
  void DropMemoryCopy();
  bool HasMemoryCopy(uint32_t level) const { return !dropped_[level]; }
  HRESULT LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                    uint32_t flags) override;

 protected:
  void OnLevelWritten(uint32_t face, uint32_t level, const RECT& rect) override;

 private:
  GlDevice* device_;
  GlTextureObject gl_;
  bool gl_backed_;
  std::vector<bool> dropped_;  // per level: the memory copy was let go
};

class GlCubeTexture final : public MemoryCubeTexture {
 public:
  GlCubeTexture(GlDevice* device, uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                D3DPOOL pool, bool memory_backed);
  ~GlCubeTexture() override;
  bool Initialise();
  void DetachFromDevice() override;
  const GlTextureObject& gl() const { return gl_; }
  GlImage Image(uint32_t face, uint32_t level);
  void UploadLevel(uint32_t face, uint32_t level);

 protected:
  void OnLevelWritten(uint32_t face, uint32_t level, const RECT& rect) override;

 private:
  GlDevice* device_;
  GlTextureObject gl_;
  bool gl_backed_;
};

// A render-target surface of its own: the back buffer or CreateRenderTarget.
class GlColorSurface final : public RefCounted<GfxSurface>, public TrackedResource {
 public:
  GlColorSurface(GlDevice* device, uint32_t width, uint32_t height, D3DFORMAT format);
  ~GlColorSurface() override;
  bool Initialise();
  void DetachFromDevice() override;
  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_SURFACE; }
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) override;
  HRESULT UnlockRect() override;

  GlImage Image() const;

 private:
  GlDevice* device_;
  GlTextureObject gl_;
  uint32_t width_;
  uint32_t height_;
  D3DFORMAT format_;
  std::unique_ptr<TextureLevels> lock_copy_;  // the pixels read back while locked
};

class GlDepthSurface final : public RefCounted<GfxSurface>, public TrackedResource {
 public:
  GlDepthSurface(GlDevice* device, uint32_t width, uint32_t height, D3DFORMAT format);
  ~GlDepthSurface() override;
  bool Initialise();
  void DetachFromDevice() override;
  GfxResource* AsResource() override { return this; }
  TrackedResource* Tracked() override { return this; }

  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_SURFACE; }
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  // Depth buffers of this device cannot be locked.
  HRESULT LockRect(D3DLOCKED_RECT*, const RECT*, uint32_t) override { return D3DERR_INVALIDCALL; }
  HRESULT UnlockRect() override { return D3DERR_INVALIDCALL; }

  // The renderbuffer for a use of it: its storage is made first if it still
  // waits. A software renderer clears a renderbuffer's storage as it
  // allocates it, and of the depth buffers made with the device some are
  // drawn into only much later, or never.
  GLuint renderbuffer() const {
    if (storage_waits_) AllocateStorage();
    return renderbuffer_;
  }
  // The name alone, to forget or compare it.
  GLuint name() const { return renderbuffer_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  bool has_stencil() const;

 private:
  void AllocateStorage() const;

  GlDevice* device_;
  GLuint renderbuffer_ = 0;
  uint32_t width_;
  uint32_t height_;
  D3DFORMAT format_;
  mutable bool storage_waits_ = false;
};

class GlVertexBuffer final : public MemoryVertexBuffer {
 public:
  GlVertexBuffer(GlDevice* device, uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool);
  ~GlVertexBuffer() override;
  void DetachFromDevice() override;
  GLuint buffer() const { return buffer_; }
  // A system-memory buffer has no OpenGL copy: it is rewritten often (as
  // shadow volumes are, every frame), and the device draws it as it draws
  // vertices from the caller's memory, so that such draws can go out together.
  bool in_system_memory() const { return pool() == D3DPOOL_SYSTEMMEM; }

 protected:
  void OnWritten(uint32_t offset, uint32_t size) override;

 private:
  GLuint buffer_ = 0;
};

class GlIndexBuffer final : public MemoryIndexBuffer {
 public:
  GlIndexBuffer(GlDevice* device, uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool);
  ~GlIndexBuffer() override;
  void DetachFromDevice() override;
  GLuint buffer() const { return buffer_; }

 protected:
  void OnWritten(uint32_t offset, uint32_t size) override;

 private:
  GLuint buffer_ = 0;
};

}  // namespace kwal::platform
