// Creation of the OpenGL device's resources, and their end.
#include "platform/gfx/gl_device.h"

namespace kwal::platform {

// Resources are created in the same steps: the arguments are checked, the object is made and
// entered in resources_, its OpenGL side is initialised where it has such a step, and only then is
// it handed to the caller. If Initialise fails, the object is released and D3DERR_OUTOFVIDEOMEMORY
// returned. OnResourceDestroyed is the other end: it takes a dead resource out of the device's
// sets and clears the bindings that still point to it, so that later draws and state calls do not
// follow a dangling pointer.
HRESULT GlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, GfxTexture** texture) {
  if (texture == nullptr || width == 0 || height == 0 || width > caps_.MaxTextureWidth ||
      height > caps_.MaxTextureHeight) {
    return D3DERR_INVALIDCALL;
  }
  *texture = nullptr;
  const GlFormat* gl_format = FindGlFormat(format);
  if (gl_format == nullptr) return D3DERR_INVALIDCALL;
  const bool render_target = (usage & D3DUSAGE_RENDERTARGET) != 0;
  // Render targets live in the default pool and only there; they have no
  // memory copy and cannot be locked, nor can other default-pool textures.
  if (render_target && (pool != D3DPOOL_DEFAULT || !gl_format->render_target)) return D3DERR_INVALIDCALL;
  const uint32_t full_chain = FullMipChainLength(width, height);
  // Both 0 and a number beyond the full chain give the full chain, so a request for too many
  // levels is not an error.
  if (levels == 0 || levels > full_chain) levels = full_chain;
  // Textures outside the default pool keep a copy in memory, and so do dynamic ones inside it. A
  // plain default-pool texture has none.
  const bool memory_backed = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
  auto* created = new GlTexture(this, width, height, levels, usage, format, pool, memory_backed);
  resources_.insert(created);
  // Registration comes before Initialise, so a texture that fails is already known to the device
  // when it is released. The caller's pointer was set to null above and stays so.
  if (!created->Initialise()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = created;
  return D3D_OK;
}

// Follows CreateTexture with one edge length for both directions, which is checked against the
// width limit alone.
HRESULT GlDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                    D3DPOOL pool, GfxCubeTexture** texture) {
  if (texture == nullptr || edge == 0 || edge > caps_.MaxTextureWidth) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const GlFormat* gl_format = FindGlFormat(format);
  if (gl_format == nullptr) return D3DERR_INVALIDCALL;
  const bool render_target = (usage & D3DUSAGE_RENDERTARGET) != 0;
  if (render_target && (pool != D3DPOOL_DEFAULT || !gl_format->render_target)) return D3DERR_INVALIDCALL;
  const uint32_t full_chain = FullMipChainLength(edge, edge);
  if (levels == 0 || levels > full_chain) levels = full_chain;
  const bool memory_backed = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
  auto* created = new GlCubeTexture(this, edge, levels, usage, format, pool, memory_backed);
  resources_.insert(created);
  if (!created->Initialise()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = created;
  return D3D_OK;
}

HRESULT GlDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                     GfxVertexBuffer** buffer) {
  // No Initialise step follows as with textures, so once the arguments pass this function has no
  // failure to report.
  if (buffer == nullptr || length == 0) return D3DERR_INVALIDCALL;
  auto* created = new GlVertexBuffer(this, length, usage, fvf, pool);
  resources_.insert(created);
  *buffer = created;
  return D3D_OK;
}

// Only the two index formats get through. The drawing code relies on this, since it reads a format
// other than D3DFMT_INDEX32 as 16-bit.
HRESULT GlDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    GfxIndexBuffer** buffer) {
  if (buffer == nullptr || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) {
    return D3DERR_INVALIDCALL;
  }
  auto* created = new GlIndexBuffer(this, length, usage, format, pool);
  resources_.insert(created);
  *buffer = created;
  return D3D_OK;
}

// Bad arguments and unsupported wishes give different errors: a null pointer or empty size is an
// invalid call, while a format that cannot be rendered to, or multisampling, is reported as not
// available. On failure the caller's pointer is left as it was.
HRESULT GlDevice::CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multisample, int32_t lockable,
                                     GfxSurface** surface) {
  if (surface == nullptr || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  const GlFormat* gl_format = FindGlFormat(format);
  if (gl_format == nullptr || !gl_format->render_target || multisample != D3DMULTISAMPLE_NONE) {
    return D3DERR_NOTAVAILABLE;
  }
  auto* created = new GlColorSurface(this, width, height, format);
  resources_.insert(created);
  if (!created->Initialise()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *surface = created;
  return D3D_OK;
}

HRESULT GlDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multisample, GfxSurface** surface) {
  if (surface == nullptr || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  // GlDepthFormat gives 0 for a format it has no OpenGL counterpart for.
  if (GlDepthFormat(format) == 0 || multisample != D3DMULTISAMPLE_NONE) return D3DERR_NOTAVAILABLE;
  auto* created = new GlDepthSurface(this, width, height, format);
  resources_.insert(created);
  if (!created->Initialise()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *surface = created;
  return D3D_OK;
}

// Makes a surface in system memory. The format only has to be in the general format table, not
// among those FindGlFormat knows, and depth formats are refused.
HRESULT GlDevice::CreateImageSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                     GfxSurface** surface) {
  if (surface == nullptr || width == 0 || height == 0 || FindFormatInfo(format) == nullptr ||
      IsDepthFormat(format)) {
    return D3DERR_INVALIDCALL;
  }
  auto* created = new MemorySurface(this, width, height, format, 0, D3DPOOL_SYSTEMMEM, true);
  resources_.insert(created);
  *surface = created;
  return D3D_OK;
}

// Bindings are matched by their tracked pointer, which is why the setters store it next to the
// typed one. A match is overwritten with an empty binding and not passed through Rebind, which
// would touch the dead object.
void GlDevice::OnResourceDestroyed(TrackedResource* resource) {
  resources_.erase(resource);
  undrawn_copies_.erase(resource);
  // A binding to a resource that died (released more often than it was
  // referenced) must not be used or released again.
  for (TextureBinding& binding : textures_) {
    if (binding.tracked == resource) binding = TextureBinding{};
  }
  for (StreamBinding& binding : streams_) {
    if (binding.tracked == resource) binding = StreamBinding{};
  }
  if (indices_.tracked == resource) indices_ = IndexBinding{};
  if (render_target_.tracked == resource) render_target_ = SurfaceBinding{};
  if (depth_stencil_.tracked == resource) depth_stencil_ = SurfaceBinding{};
  // The device also keeps direct pointers to its own two surfaces. SampledName compares the render
  // target with back_buffer_, so an old address must not stay here, where a later surface could be
  // given the same one.
  if (resource == back_buffer_) back_buffer_ = nullptr;
  if (resource == auto_depth_) auto_depth_ = nullptr;
}

}  // namespace kwal::platform
