/*
 * Creates, fills, reads back and deletes the OpenGL objects behind textures, surfaces and buffers.
 * A write to a texture's memory copy reaches OnLevelWritten, which flushes the device's pending
 * draws and passes the rectangle to GlTextureObject::Upload; a lock of a dropped level goes the
 * other way, through Download. Texture and depth storage may wait for its first use, so code that
 * uses an object asks id() or renderbuffer(), and code that only forgets it asks name(). Textures
 * and surfaces need Initialise after construction, while buffers are made in the constructor.
 * Detaching deletes the GL object and zeroes its name, which turns later uploads into no-ops.
 */
#include "platform/gfx/gl_resources.h"

#include <vector>

#include "platform/gfx/gl_device.h"

namespace kwal::platform {
namespace {

// Uploads go through a texture unit the drawing never uses.
constexpr GLenum kUploadUnit = GL_TEXTURE15;

// Forgets earlier errors so that the next glGetError speaks of the calls after it.
void ClearGlErrors() {
  // The count bounds the loop: without a working context glGetError may report an error at every
  // call, and an open loop would never end.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

// Makes the name and its sampling parameters, and the storage too unless it may wait. On false the
// object holds no GL name, so the other methods see it as empty.
bool GlTextureObject::Create(GLenum bind_target, D3DFORMAT format, uint32_t width, uint32_t height,
                             uint32_t levels, bool storage_on_first_use) {
  format_ = FindGlFormat(format);
  // An unsupported format leaves before a GL name is made, so there is nothing to delete.
  if (format_ == nullptr) return false;
  bind_target_ = bind_target;
  width_ = width;
  height_ = height;
  levels_ = levels;
  glGenTextures(1, &id_);
  glActiveTexture(kUploadUnit);
  glBindTexture(bind_target, id_);
  // Without this, an error left by unrelated calls would be found by the check at the end and a
  // good texture destroyed.
  ClearGlErrors();
  // Compressed storage is always made now: it is given its zero blocks.
  storage_waits_ = storage_on_first_use && !format_->compressed;
  if (!storage_waits_) AllocateStorage();
  // AllocateStorage leaves the target unbound, so the texture is bound again before its parameters
  // are set.
  glActiveTexture(kUploadUnit);
  glBindTexture(bind_target, id_);
  glTexParameteri(bind_target, GL_TEXTURE_BASE_LEVEL, 0);
  // The highest level is an index, not a count: 5 levels give 4. With GL's default of 1000, a
  // chain that stops before 1x1 would be incomplete and could not be sampled with mipmaps.
  glTexParameteri(bind_target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
  glTexParameteriv(bind_target, GL_TEXTURE_SWIZZLE_RGBA, format_->swizzle);
  glBindTexture(bind_target, 0);
  if (glGetError() != GL_NO_ERROR) {
    Destroy();
    return false;
  }
  return true;
}

// Defines the image of each level of each face; a cube with 5 levels gets 30. It is const because
// id() calls it at first use, and the flag it clears is mutable for that reason. It works with id_
// itself, as it is the step that id() waits for.
void GlTextureObject::AllocateStorage() const {
  storage_waits_ = false;
  glActiveTexture(kUploadUnit);
  glBindTexture(bind_target_, id_);
  const uint32_t faces = bind_target_ == GL_TEXTURE_CUBE_MAP ? 6 : 1;
  for (uint32_t face = 0; face < faces; ++face) {
    for (uint32_t level = 0; level < levels_; ++level) {
      const GLsizei w = static_cast<GLsizei>(MipDimension(width_, level));
      const GLsizei h = static_cast<GLsizei>(MipDimension(height_, level));
      if (format_->compressed) {
        // Compressed storage must be given data; zero blocks decode to black.
        std::vector<uint8_t> zeros(
            LevelByteSize(format_->format, static_cast<uint32_t>(w), static_cast<uint32_t>(h)), 0);
        glCompressedTexImage2D(ImageTarget(face), static_cast<GLint>(level), format_->internal_format, w, h,
                               0, static_cast<GLsizei>(zeros.size()), zeros.data());
      } else {
        // The null pointer reserves the storage without filling it, so the texels are undefined
        // until an upload or a draw writes them.
        glTexImage2D(ImageTarget(face), static_cast<GLint>(level),
                     static_cast<GLint>(format_->internal_format), w, h, 0, format_->client_format,
                     format_->client_type, nullptr);
      }
    }
  }
  glBindTexture(bind_target_, 0);
}

// Reads each level back as RGBA bytes, which makes the driver decompress it, and stores the result
// in a second texture. Upload marks that texture stale, and the next call here refills it under
// the same name.
GLuint GlTextureObject::DecodedId() const {
  if (!format_->compressed || bind_target_ != GL_TEXTURE_2D) return id();
  const GLuint source = id();
  if (decoded_id_ != 0 && !decoded_stale_) return decoded_id_;
  if (decoded_id_ == 0) glGenTextures(1, &decoded_id_);
  glActiveTexture(kUploadUnit);
  std::vector<uint8_t> texels;
  for (uint32_t level = 0; level < levels_; ++level) {
    const auto w = static_cast<GLsizei>(MipDimension(width_, level));
    const auto h = static_cast<GLsizei>(MipDimension(height_, level));
    // Four bytes per texel, so a 64x32 level takes 8192. The widening comes before the
    // multiplication to keep large sizes from overflowing 32 bits.
    texels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindTexture(GL_TEXTURE_2D, source);
    // The device keeps the pack alignment at 1 and the row lengths at 0.
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, decoded_id_);
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
  }
  // Parameters belong to a texture object, so the copy needs its own level range; it does not
  // inherit the one Create gave the source.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_) - 1);
  glBindTexture(GL_TEXTURE_2D, 0);
  decoded_stale_ = false;
  return decoded_id_;
}

// May be called again, or on an object never created, since zero names are skipped.
void GlTextureObject::Destroy() {
  if (id_ != 0) glDeleteTextures(1, &id_);
  if (decoded_id_ != 0) glDeleteTextures(1, &decoded_id_);
  id_ = 0;
  decoded_id_ = 0;
  decoded_stale_ = false;
  // A flag left set would make the next id() allocate storage for name 0.
  storage_waits_ = false;
}

// The six cube face targets are consecutive values, so face 2 is GL_TEXTURE_CUBE_MAP_POSITIVE_X +
// 2, the positive Y face. For a 2D texture the face is ignored.
GLenum GlTextureObject::ImageTarget(uint32_t face) const {
  return bind_target_ == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

// Does nothing without a GL texture or without bytes, which covers textures kept in system memory,
// detached ones and levels whose memory copy was dropped.
void GlTextureObject::Upload(uint32_t face, uint32_t level, const LevelMemory& memory,
                             const RECT& rect) const {
  if (id_ == 0 || memory.bytes.empty()) return;
  if (storage_waits_) AllocateStorage();
  // Only an existing decoded copy can be stale; without one, DecodedId makes it from the current
  // texels anyway.
  decoded_stale_ = decoded_id_ != 0;
  glActiveTexture(kUploadUnit);
  glBindTexture(bind_target_, id_);
  // The rectangle is not used here: compressed data is addressed in blocks, so the level is sent
  // whole from its origin.
  if (format_->compressed) {
    glCompressedTexSubImage2D(ImageTarget(face), static_cast<GLint>(level), 0, 0,
                              static_cast<GLsizei>(memory.width), static_cast<GLsizei>(memory.height),
                              format_->internal_format, static_cast<GLsizei>(memory.bytes.size()),
                              memory.bytes.data());
  } else {
    const FormatInfo* info = FindFormatInfo(format_->format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts the row length in texels, not bytes: a pitch of 1024 with 4-byte texels gives 256.
    // It lets GL step over the rest of each row when the rectangle is narrower than the level.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(memory.pitch / info->bytes_per_texel));
    // First texel of the rectangle: with a pitch of 1024, 4-byte texels, top 2 and left 8, it lies
    // 2 * 1024 + 8 * 4 = 2080 bytes in.
    const uint8_t* start = memory.bytes.data() + static_cast<size_t>(rect.top) * memory.pitch +
                           static_cast<size_t>(rect.left) * info->bytes_per_texel;
    glTexSubImage2D(ImageTarget(face), static_cast<GLint>(level), rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, format_->client_format, format_->client_type, start);
    // Back to 0, because other uploads, such as the one in DecodedId, pass tightly packed rows and
    // do not set the row length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  glBindTexture(bind_target_, 0);
}

// GL writes straight into the given bytes, so the caller must size them first; empty bytes make
// this return without reading.
void GlTextureObject::Download(uint32_t face, uint32_t level, LevelMemory& memory) const {
  if (id_ == 0 || memory.bytes.empty()) return;
  if (storage_waits_) AllocateStorage();
  glActiveTexture(kUploadUnit);
  glBindTexture(bind_target_, id_);
  if (format_->compressed) {
    glGetCompressedTexImage(ImageTarget(face), static_cast<GLint>(level), memory.bytes.data());
  } else {
    const FormatInfo* info = FindFormatInfo(format_->format);
    // The device keeps the pack alignment at 1 for all its reads.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(memory.pitch / info->bytes_per_texel));
    // glGetTexImage has no rectangle, so the level is read whole, with rows laid out by the pitch
    // set above.
    glGetTexImage(ImageTarget(face), static_cast<GLint>(level), format_->client_format, format_->client_type,
                  memory.bytes.data());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  }
  glBindTexture(bind_target_, 0);
}

GlTexture::GlTexture(GlDevice* device, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                     D3DFORMAT format, D3DPOOL pool, bool memory_backed)
    : MemoryTexture(device, width, height, levels, usage, format, pool, memory_backed),
      device_(device),
      gl_backed_(pool != D3DPOOL_SYSTEMMEM && pool != D3DPOOL_SCRATCH),
      dropped_(levels, false) {}

// The device is told before the names are deleted, because GL may hand a deleted name to a new
// texture, which could then be taken for this one. name() is used since id() would first allocate
// storage that still waits.
GlTexture::~GlTexture() {
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.name());
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.decoded_name());
  gl_.Destroy();
}

bool GlTexture::Initialise() {
  // Textures in the system-memory and scratch pools have no GL object; success here leaves the
  // name at 0, and uploads skip them.
  if (!gl_backed_) return true;
  TextureLevels& levels = Levels();
  // A render target without a memory copy gets its storage at its first use.
  const bool storage_on_first_use = (Usage() & D3DUSAGE_RENDERTARGET) != 0 && !levels.memory_backed();
  if (!gl_.Create(GL_TEXTURE_2D, levels.format(), levels.level(0, 0).width, levels.level(0, 0).height,
                  levels.level_count(), storage_on_first_use)) {
    return false;
  }
  return true;
}

// Clearing device_ keeps later writes and the destructor from calling a device that may be gone.
// The memory copy stays usable, apart from dropped levels, whose pixels are deleted here.
void GlTexture::DetachFromDevice() {
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.name());
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.decoded_name());
  gl_.Destroy();
  device_ = nullptr;
  TrackedResource::DetachFromDevice();
}

// Taking id() counts as a use, so a render target whose storage waits gets it here.
GlImage GlTexture::Image(uint32_t level) {
  const LevelMemory& memory = Levels().level(0, level);
  return GlImage{gl_.id(),     GL_TEXTURE_2D, GL_TEXTURE_2D,    static_cast<GLint>(level),
                 memory.width, memory.height, Levels().format()};
}

void GlTexture::UploadLevel(uint32_t level) {
  // Draws still pending were issued against the old texels and must go out before these are
  // replaced.
  if (device_ != nullptr) device_->FlushPendingDraws();
  const LevelMemory& memory = Levels().level(0, level);
  gl_.Upload(0, level, memory,
             RECT{0, 0, static_cast<int32_t>(memory.width), static_cast<int32_t>(memory.height)});
}

void GlTexture::DropMemoryCopy() {
  // Without a GL texture the memory copy is the only one, so it is kept.
  if (!gl_backed_ || device_ == nullptr || gl_.name() == 0) return;
  TextureLevels& levels = Levels();
  for (uint32_t level = 0; level < levels.level_count(); ++level) {
    LevelMemory& memory = levels.level(0, level);
    // A locked level is skipped, as its caller may still be writing through the pointer it was
    // given.
    if (memory.locked || memory.bytes.empty()) continue;
    // Only the bytes go. Image and LockLevel still read the level's width and height.
    memory.bytes.Release();
    dropped_[level] = true;
  }
}

// Restores a dropped level before the ordinary lock. The level is then held in memory again until
// the next DropMemoryCopy.
HRESULT GlTexture::LockLevel(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                             uint32_t flags) {
  if (level < dropped_.size() && dropped_[level] && !Levels().level(0, level).locked) {
    // The pixels went with the device.
    if (device_ == nullptr) return D3DERR_INVALIDCALL;
    LevelMemory& memory = Levels().level(0, level);
    // The bytes must be sized before the download, which returns at once when they are empty.
    memory.bytes.AssignZeroed(LevelByteSize(Levels().format(), memory.width, memory.height));
    // Pending draws may still write to this texture; flushing them first lets the read see their
    // result.
    device_->FlushPendingDraws();
    gl_.Download(0, level, memory);
    dropped_[level] = false;
  }
  return MemoryTexture::LockLevel(face, level, locked, rect, flags);
}

void GlTexture::OnLevelWritten(uint32_t face, uint32_t level, const RECT& rect) {
  // After detaching, a write stays in the memory copy alone.
  if (device_ == nullptr) return;
  device_->FlushPendingDraws();
  gl_.Upload(face, level, Levels().level(face, level), rect);
}

GlCubeTexture::GlCubeTexture(GlDevice* device, uint32_t edge, uint32_t levels, uint32_t usage,
                             D3DFORMAT format, D3DPOOL pool, bool memory_backed)
    : MemoryCubeTexture(device, edge, levels, usage, format, pool, memory_backed),
      device_(device),
      gl_backed_(pool != D3DPOOL_SYSTEMMEM && pool != D3DPOOL_SCRATCH) {}

GlCubeTexture::~GlCubeTexture() {
  // DecodedId makes no copy for a cube map, so there is one name to forget.
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.name());
  gl_.Destroy();
}

bool GlCubeTexture::Initialise() {
  if (!gl_backed_) return true;
  TextureLevels& levels = Levels();
  return gl_.Create(GL_TEXTURE_CUBE_MAP, levels.format(), levels.level(0, 0).width, levels.level(0, 0).height,
                    levels.level_count());
}

void GlCubeTexture::DetachFromDevice() {
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.name());
  gl_.Destroy();
  device_ = nullptr;
  TrackedResource::DetachFromDevice();
}

GlImage GlCubeTexture::Image(uint32_t face, uint32_t level) {
  const LevelMemory& memory = Levels().level(face, level);
  return GlImage{gl_.id(),     GL_TEXTURE_CUBE_MAP, gl_.ImageTarget(face), static_cast<GLint>(level),
                 memory.width, memory.height,       Levels().format()};
}

void GlCubeTexture::UploadLevel(uint32_t face, uint32_t level) {
  if (device_ != nullptr) device_->FlushPendingDraws();
  const LevelMemory& memory = Levels().level(face, level);
  gl_.Upload(face, level, memory,
             RECT{0, 0, static_cast<int32_t>(memory.width), static_cast<int32_t>(memory.height)});
}

void GlCubeTexture::OnLevelWritten(uint32_t face, uint32_t level, const RECT& rect) {
  if (device_ == nullptr) return;
  device_->FlushPendingDraws();
  gl_.Upload(face, level, Levels().level(face, level), rect);
}

GlColorSurface::GlColorSurface(GlDevice* device, uint32_t width, uint32_t height, D3DFORMAT format)
    : TrackedResource(device, D3DPOOL_DEFAULT),
      device_(device),
      width_(width),
      height_(height),
      format_(format) {}

GlColorSurface::~GlColorSurface() {
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.name());
  gl_.Destroy();
}

// One level, with its storage made at once, so a refusal by GL shows in the result.
bool GlColorSurface::Initialise() { return gl_.Create(GL_TEXTURE_2D, format_, width_, height_, 1); }

void GlColorSurface::DetachFromDevice() {
  if (device_ != nullptr) device_->ForgetGlTexture(gl_.name());
  gl_.Destroy();
  device_ = nullptr;
  TrackedResource::DetachFromDevice();
}

HRESULT GlColorSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{format_,
                          D3DRTYPE_SURFACE,
                          D3DUSAGE_RENDERTARGET,
                          D3DPOOL_DEFAULT,
                          static_cast<uint32_t>(LevelByteSize(format_, width_, height_)),
                          D3DMULTISAMPLE_NONE,
                          width_,
                          height_};
  return D3D_OK;
}

// Reads the whole surface into a temporary memory copy and locks that. An existing copy means the
// surface is already locked, so a second lock fails.
HRESULT GlColorSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) {
  if (locked == nullptr || device_ == nullptr || lock_copy_) return D3DERR_INVALIDCALL;
  auto copy = std::make_unique<TextureLevels>(format_, width_, height_, 1, 1, true);
  LevelMemory& memory = copy->level(0, 0);
  const RECT all{0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_)};
  device_->NoteSurfaceRead(this);
  if (!device_->ReadImage(Image(), all, memory.bytes.data(), memory.pitch)) return D3DERR_INVALIDCALL;
  const HRESULT result = copy->Lock(0, 0, rect, flags, locked);
  // The copy is not stored yet, so a failed lock frees it and leaves the surface unlocked.
  if (Failed(result)) return result;
  // Moving the pointer does not move the pixels, so the address given to the caller stays good
  // until UnlockRect.
  lock_copy_ = std::move(copy);
  return D3D_OK;
}

// Writes back just the locked rectangle, and only if the lock was not read-only, then frees the
// copy.
HRESULT GlColorSurface::UnlockRect() {
  if (!lock_copy_) return D3DERR_INVALIDCALL;
  LevelMemory& memory = lock_copy_->level(0, 0);
  // Both values are taken before Unlock, so the write-back does not depend on what Unlock leaves
  // in them.
  const bool written = !memory.lock_read_only;
  const RECT rect = memory.lock_rect;
  lock_copy_->Unlock(0, 0);
  if (written && device_ != nullptr) {
    const uint8_t* start = memory.bytes.data() + static_cast<size_t>(rect.top) * memory.pitch +
                           static_cast<size_t>(rect.left) * FindFormatInfo(format_)->bytes_per_texel;
    device_->WriteImage(Image(), rect, start, memory.pitch);
  }
  lock_copy_.reset();
  return D3D_OK;
}

GlImage GlColorSurface::Image() const {
  return GlImage{gl_.id(), GL_TEXTURE_2D, GL_TEXTURE_2D, 0, width_, height_, format_};
}

GlDepthSurface::GlDepthSurface(GlDevice* device, uint32_t width, uint32_t height, D3DFORMAT format)
    : TrackedResource(device, D3DPOOL_DEFAULT),
      device_(device),
      width_(width),
      height_(height),
      format_(format) {}

GlDepthSurface::~GlDepthSurface() {
  if (device_ != nullptr) device_->ForgetRenderbuffer(renderbuffer_);
  if (renderbuffer_ != 0) glDeleteRenderbuffers(1, &renderbuffer_);
}

// Reserves only the name. The storage follows at the first renderbuffer() call, so success does
// not yet mean that GL has granted the memory.
bool GlDepthSurface::Initialise() {
  if (GlDepthFormat(format_) == 0) return false;
  ClearGlErrors();
  glGenRenderbuffers(1, &renderbuffer_);
  storage_waits_ = true;
  return renderbuffer_ != 0 && glGetError() == GL_NO_ERROR;
}

void GlDepthSurface::AllocateStorage() const {
  storage_waits_ = false;
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GlDepthFormat(format_), static_cast<GLsizei>(width_),
                        static_cast<GLsizei>(height_));
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void GlDepthSurface::DetachFromDevice() {
  if (device_ != nullptr) device_->ForgetRenderbuffer(renderbuffer_);
  if (renderbuffer_ != 0) glDeleteRenderbuffers(1, &renderbuffer_);
  renderbuffer_ = 0;
  // With the flag cleared, a later renderbuffer() answers 0 instead of allocating for a deleted
  // name.
  storage_waits_ = false;
  device_ = nullptr;
  TrackedResource::DetachFromDevice();
}

HRESULT GlDepthSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (desc == nullptr) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{format_,
                          D3DRTYPE_SURFACE,
                          D3DUSAGE_DEPTHSTENCIL,
                          D3DPOOL_DEFAULT,
                          static_cast<uint32_t>(LevelByteSize(format_, width_, height_)),
                          D3DMULTISAMPLE_NONE,
                          width_,
                          height_};
  return D3D_OK;
}

// An unknown format counts as having no stencil.
bool GlDepthSurface::has_stencil() const {
  const FormatInfo* info = FindFormatInfo(format_);
  return info != nullptr && info->stencil_bits > 0;
}

namespace {

// The GL copy of a vertex or index buffer's memory; dynamic buffers get the
// usage hint for frequent rewrites.
GLuint CreateGlBuffer(uint32_t length, const uint8_t* data, uint32_t usage) {
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  // The copy target is used because drawing does not read it; binding an index buffer to its usual
  // target would change the bound vertex array.
  glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
  glBufferData(GL_COPY_WRITE_BUFFER, length, data,
               (usage & D3DUSAGE_DYNAMIC) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  return buffer;
}

// Zeroing the name lets the destructor run after DetachFromDevice without deleting a name that GL
// may have given out again.
void DeleteGlBuffer(GLuint* buffer) {
  if (*buffer != 0) glDeleteBuffers(1, buffer);
  *buffer = 0;
}

// Sends a written range of the buffer's memory to its GL copy.
void UploadGlBufferRange(GLuint buffer, uint32_t offset, uint32_t size, const uint8_t* memory) {
  // The name is 0 for vertex buffers in system memory and after detaching; the data then stays in
  // memory alone.
  if (buffer == 0 || size == 0) return;
  glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
  // The offset applies to both sides: offset 256 and size 64 copy bytes 256 to 319 to the same
  // place in the GL buffer.
  glBufferSubData(GL_COPY_WRITE_BUFFER, offset, size, memory + offset);
}

}  // namespace

GlVertexBuffer::GlVertexBuffer(GlDevice* device, uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool)
    : MemoryVertexBuffer(device, length, usage, fvf, pool) {
  // The base class has already set up the memory and the pool, which this test and the first fill
  // need.
  if (!in_system_memory()) buffer_ = CreateGlBuffer(length, memory().data(), usage);
}

GlVertexBuffer::~GlVertexBuffer() { DeleteGlBuffer(&buffer_); }

void GlVertexBuffer::DetachFromDevice() {
  DeleteGlBuffer(&buffer_);
  TrackedResource::DetachFromDevice();
}

void GlVertexBuffer::OnWritten(uint32_t offset, uint32_t size) {
  UploadGlBufferRange(buffer_, offset, size, memory().data());
}

GlIndexBuffer::GlIndexBuffer(GlDevice* device, uint32_t length, uint32_t usage, D3DFORMAT format,
                             D3DPOOL pool)
    : MemoryIndexBuffer(device, length, usage, format, pool) {
  // No pool test here: an index buffer gets its GL copy in system memory too, unlike a vertex
  // buffer.
  buffer_ = CreateGlBuffer(length, memory().data(), usage);
}

GlIndexBuffer::~GlIndexBuffer() { DeleteGlBuffer(&buffer_); }

void GlIndexBuffer::DetachFromDevice() {
  DeleteGlBuffer(&buffer_);
  TrackedResource::DetachFromDevice();
}

void GlIndexBuffer::OnWritten(uint32_t offset, uint32_t size) {
  UploadGlBufferRange(buffer_, offset, size, memory().data());
}

}  // namespace kwal::platform
