// Render targets, clearing and copies between surfaces of the OpenGL device.
#include <algorithm>
#include <cstring>

#include "platform/gfx/gl_device.h"

namespace kwal::platform {
namespace {

// Binds the current colour and depth surfaces as OpenGL framebuffers, clears them, and moves
// pixels between surfaces and textures. Surfaces are first resolved to a GlImage or a depth
// surface of this device; that pair keys a cache of framebuffers, which must lose an entry as soon
// as its texture or renderbuffer goes away. Copies read into a tightly packed byte buffer and
// write it out again, each side going through OpenGL for render targets and through a lock
// otherwise. Pending draws are flushed before targets or pixels change, so that they still see the
// state they were issued under.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Edges that meet count as empty too, and so do the inverted rects Intersect returns when its
// inputs don't overlap.
bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

}  // namespace

// Succeeds for a colour surface, or for a level of a 2D or cube texture created with render-target
// usage, provided this device tracks it. On failure the target is left untouched, and the copy
// helpers take that as the sign to use a lock instead.
bool GlDevice::ResolveColorTarget(GfxSurface* surface, ColorTarget* target) const {
  if (surface == nullptr) return false;
  if (auto* color = dynamic_cast<GlColorSurface*>(surface)) {
    if (color->tracker() != this) return false;
    target->image = color->Image();
    target->tracked = color;
    return true;
  }
  auto* level = dynamic_cast<LevelSurface*>(surface);
  // The cast has to be tested first, since owner() is only reachable through a real level surface.
  if (level == nullptr || (level->owner()->Usage() & D3DUSAGE_RENDERTARGET) == 0) return false;
  if (auto* texture = dynamic_cast<GlTexture*>(level->owner())) {
    if (texture->tracker() != this) return false;
    target->image = texture->Image(level->level());
    target->tracked = texture;
    return true;
  }
  if (auto* cube = dynamic_cast<GlCubeTexture*>(level->owner())) {
    if (cube->tracker() != this) return false;
    target->image = cube->Image(level->face(), level->level());
    target->tracked = cube;
    return true;
  }
  return false;
}

// Null, surfaces of other kinds and depth surfaces of another device all give nullptr, so callers
// need a single test.
GlDepthSurface* GlDevice::ResolveDepthSurface(GfxSurface* surface) const {
  auto* depth = dynamic_cast<GlDepthSurface*>(surface);
  return depth != nullptr && depth->tracker() == this ? depth : nullptr;
}

// Looks for a framebuffer with the same texture, image target, level and depth renderbuffer, and
// builds one on a miss. A renderbuffer of 0 means no depth attachment and is a key of its own. The
// caller's framebuffer is bound again before returning.
GLuint GlDevice::FramebufferFor(const GlImage& color, GLuint depth_renderbuffer) {
  for (const Framebuffer& entry : framebuffers_) {
    if (entry.color_texture == color.texture && entry.color_target == color.image_target &&
        entry.color_level == color.level && entry.depth_renderbuffer == depth_renderbuffer) {
      return entry.framebuffer;
    }
  }
  Framebuffer entry{color.texture, color.image_target, color.level, depth_renderbuffer, 0};
  glGenFramebuffers(1, &entry.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, color.image_target, color.texture,
                         color.level);
  if (depth_renderbuffer != 0) {
    // The renderbuffer itself tells which attachment point fits: a D24S8 buffer reports 8 stencil
    // bits and is attached as depth and stencil, while D16 reports 0 and is attached as depth
    // only.
    GLint stencil_bits = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, depth_renderbuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE, &stencil_bits);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                              stencil_bits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_renderbuffer);
  }
  // Building the entry replaced the binding, and current_framebuffer_ must keep matching what
  // OpenGL has bound.
  glBindFramebuffer(GL_FRAMEBUFFER, current_framebuffer_);
  framebuffers_.push_back(entry);
  return entry.framebuffer;
}

// Brings the OpenGL binding in line with render_target_ and depth_stencil_. If the colour target
// does not resolve, the old binding stays.
void GlDevice::BindCurrentFramebuffer() {
  ColorTarget target;
  if (!ResolveColorTarget(render_target_.surface, &target)) return;
  GlDepthSurface* depth = ResolveDepthSurface(depth_stencil_.surface);
  const GLuint framebuffer = FramebufferFor(target.image, depth != nullptr ? depth->renderbuffer() : 0);
  // Counts real changes only; binding the same framebuffer again adds nothing.
  if (framebuffer != current_framebuffer_) ++framebuffer_switches_;
  current_framebuffer_ = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, current_framebuffer_);
}

// With no resolvable target the default of GlTargetInfo stands, which is an alpha channel; a
// format missing from the table counts as having none.
GlTargetInfo GlDevice::CurrentTargetInfo() const {
  GlTargetInfo info;
  ColorTarget target;
  if (ResolveColorTarget(render_target_.surface, &target)) {
    const FormatInfo* format = FindFormatInfo(target.image.format);
    info.has_alpha = format != nullptr && format->has_alpha;
  }
  return info;
}

// Has to run when a texture name is given up: OpenGL may hand the same number to a new texture,
// and FramebufferFor would then match a stale entry. One texture can own several entries, one for
// each face, level or depth buffer it was paired with, so the loop runs to the end.
void GlDevice::ForgetGlTexture(GLuint texture) {
  if (texture == 0) return;
  FlushPendingDraws();
  for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
    if (it->color_texture == texture) {
      // Zero marks that no framebuffer is current; Clear refuses to work until
      // BindCurrentFramebuffer sets one again.
      if (it->framebuffer == current_framebuffer_) current_framebuffer_ = 0;
      glDeleteFramebuffers(1, &it->framebuffer);
      it = framebuffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// The same rule as in ForgetGlTexture, keyed by the depth attachment. Zero is turned away because
// it is the key of entries without depth, which would otherwise all be deleted.
void GlDevice::ForgetRenderbuffer(GLuint renderbuffer) {
  if (renderbuffer == 0) return;
  FlushPendingDraws();
  for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
    if (it->depth_renderbuffer == renderbuffer) {
      if (it->framebuffer == current_framebuffer_) current_framebuffer_ = 0;
      glDeleteFramebuffers(1, &it->framebuffer);
      it = framebuffers_.erase(it);
    } else {
      ++it;
    }
  }
}

// A null target keeps the present colour surface, whereas a null depth_stencil removes the depth
// buffer. All checks come before the first change, so a refused call leaves both bindings as they
// were.
HRESULT GlDevice::SetRenderTarget(GfxSurface* target, GfxSurface* depth_stencil) {
  GfxSurface* color = target != nullptr ? target : render_target_.surface;
  ColorTarget resolved;
  if (!ResolveColorTarget(color, &resolved)) return D3DERR_INVALIDCALL;
  GlDepthSurface* depth = nullptr;
  if (depth_stencil != nullptr) {
    depth = ResolveDepthSurface(depth_stencil);
    // The depth buffer must cover the whole target.
    if (depth == nullptr || depth->width() < resolved.image.width ||
        depth->height() < resolved.image.height) {
      return D3DERR_INVALIDCALL;
    }
  }
  // Draws still queued belong to the old target and must reach it before the binding moves.
  FlushPendingDraws();
  if (target != nullptr && target != render_target_.surface) {
    // The new surface gains its reference before the old one loses its own, so the release cannot
    // destroy something the two share.
    target->AddRef();
    if (render_target_.surface != nullptr) render_target_.surface->Release();
    render_target_.surface = target;
    render_target_.tracked = resolved.tracked;
  }
  if (depth_stencil != depth_stencil_.surface) {
    if (depth_stencil != nullptr) depth_stencil->AddRef();
    if (depth_stencil_.surface != nullptr) depth_stencil_.surface->Release();
    depth_stencil_.surface = depth_stencil;
    depth_stencil_.tracked = depth;
  }
  BindCurrentFramebuffer();
  // Direct3D resets the viewport to the whole new target.
  if (state_.SetViewport(D3DVIEWPORT8{0, 0, resolved.image.width, resolved.image.height, 0.0f, 1.0f})) {
    MarkStateChanged();
  }
  return D3D_OK;
}

// Clears the viewport, or the parts of the given rects that lie inside it. A count of 0 means the
// whole viewport.
HRESULT GlDevice::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                        uint32_t stencil) {
  if ((count > 0 && rects == nullptr) ||
      (flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) == 0) {
    return D3DERR_INVALIDCALL;
  }
  GlDepthSurface* depth = ResolveDepthSurface(depth_stencil_.surface);
  if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 && depth == nullptr) return D3DERR_INVALIDCALL;
  // depth cannot be null here: the check above has already returned for a stencil clear without a
  // depth surface.
  if ((flags & D3DCLEAR_STENCIL) != 0 && !depth->has_stencil()) return D3DERR_INVALIDCALL;
  if (current_framebuffer_ == 0) return D3DERR_INVALIDCALL;
  // A discarded clear still reports success, and DiscardsDraw marks the back buffer as missing
  // work.
  if (DiscardsDraw()) return D3D_OK;
  FlushPendingDraws();
  // Only a colour clear without rects can wipe out all traces of discarded draws;
  // NoteBackBufferClear then checks that the viewport spans the whole buffer.
  if (render_target_.surface == back_buffer_ && count == 0 && (flags & D3DCLEAR_TARGET) != 0) {
    NoteBackBufferClear();
  }

  // Clears write whole pixels whatever the write masks say.
  GlPipelineState masks = applier_.current();
  masks.color_mask = 0xF;
  masks.depth_write = true;
  masks.stencil_write_mask = 0xFF;
  applier_.Apply(masks);

  const GlTargetInfo target = CurrentTargetInfo();
  // A target without alpha is filled with 1. For 0x80FF4000 the clear colour is red 1.0, green
  // 64/255, blue 0, and alpha 128/255 or 1.0 depending on the target.
  const float alpha = target.has_alpha ? static_cast<float>(color >> 24) / 255.0f : 1.0f;
  glClearColor(static_cast<float>((color >> 16) & 0xFF) / 255.0f,
               static_cast<float>((color >> 8) & 0xFF) / 255.0f, static_cast<float>(color & 0xFF) / 255.0f,
               alpha);
  glClearDepth(std::clamp(z, 0.0f, 1.0f));
  glClearStencil(static_cast<GLint>(stencil & 0xFF));
  GLbitfield bits = 0;
  if ((flags & D3DCLEAR_TARGET) != 0) bits |= GL_COLOR_BUFFER_BIT;
  if ((flags & D3DCLEAR_ZBUFFER) != 0) bits |= GL_DEPTH_BUFFER_BIT;
  if ((flags & D3DCLEAR_STENCIL) != 0) bits |= GL_STENCIL_BUFFER_BIT;

  // Everything stays inside the viewport.
  const D3DVIEWPORT8& viewport = state_.viewport();
  const RECT area{static_cast<int32_t>(viewport.X), static_cast<int32_t>(viewport.Y),
                  static_cast<int32_t>(viewport.X + viewport.Width),
                  static_cast<int32_t>(viewport.Y + viewport.Height)};
  // glClear ignores the OpenGL viewport but obeys the scissor box, so the box is what confines
  // each piece.
  glEnable(GL_SCISSOR_TEST);
  const uint32_t pieces = count > 0 ? count : 1;
  for (uint32_t index = 0; index < pieces; ++index) {
    RECT piece = area;
    if (count > 0)
      piece = Intersect(area, RECT{rects[index].x1, rects[index].y1, rects[index].x2, rects[index].y2});
    // A viewport 100 wide and a rect from x 150 to 200 intersect to left 150, right 100. glScissor
    // rejects a negative width and keeps its previous box, so the clear would hit the wrong area.
    if (IsEmpty(piece)) continue;
    glScissor(piece.left, piece.top, piece.right - piece.left, piece.bottom - piece.top);
    glClear(bits);
  }
  glDisable(GL_SCISSOR_TEST);
  return D3D_OK;
}

// Reads through a separate framebuffer, so the cached ones keep their attachments. Compressed
// formats have no client format to read with and fail, as does an image without a texture.
bool GlDevice::ReadImage(const GlImage& image, const RECT& rect, uint8_t* dest, uint32_t dest_pitch) {
  const GlFormat* format = FindGlFormat(image.format);
  const FormatInfo* info = FindFormatInfo(image.format);
  if (format == nullptr || format->compressed || image.texture == 0) return false;
  FlushPendingDraws();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, read_framebuffer_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, image.image_target, image.texture,
                         image.level);
  // OpenGL counts the row length in texels, not bytes: a pitch of 400 at 4 bytes per texel becomes
  // 100.
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(dest_pitch / info->bytes_per_texel));
  glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, format->client_format,
               format->client_type, dest);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // Detaching keeps the read framebuffer from holding on to a texture that is deleted later.
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, image.image_target, 0, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, current_framebuffer_);
  return true;
}

// Counterpart of ReadImage, uploading straight into the texture level without a framebuffer. An
// image that cannot be written this way is left unchanged.
void GlDevice::WriteImage(const GlImage& image, const RECT& rect, const uint8_t* source,
                          uint32_t source_pitch) {
  const GlFormat* format = FindGlFormat(image.format);
  const FormatInfo* info = FindFormatInfo(image.format);
  if (format == nullptr || format->compressed || image.texture == 0) return;
  FlushPendingDraws();
  // Unit 15 serves as the scratch binding, so the textures bound to the other units stay in place.
  glActiveTexture(GL_TEXTURE15);
  glBindTexture(image.bind_target, image.texture);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(source_pitch / info->bytes_per_texel));
  glTexSubImage2D(image.image_target, image.level, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, format->client_format, format->client_type, source);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(image.bind_target, 0);
}

// Sizes the buffer itself and packs rows without gaps: a 10 by 4 rect at 4 bytes per texel gives a
// pitch of 40 and 160 bytes. The rect must already be known to lie inside the surface and not be
// empty.
bool GlDevice::ReadSurfaceRect(GfxSurface* surface, const RECT& rect, std::vector<uint8_t>* bytes,
                               uint32_t* pitch) {
  D3DSURFACE_DESC desc{};
  if (Failed(surface->GetDesc(&desc)) || IsCompressedFormat(desc.Format)) return false;
  const FormatInfo* info = FindFormatInfo(desc.Format);
  if (info == nullptr) return false;
  const uint32_t width = static_cast<uint32_t>(rect.right - rect.left);
  const uint32_t height = static_cast<uint32_t>(rect.bottom - rect.top);
  *pitch = width * info->bytes_per_texel;
  bytes->assign(static_cast<size_t>(*pitch) * height, 0);
  ColorTarget target;
  if (ResolveColorTarget(surface, &target)) return ReadImage(target.image, rect, bytes->data(), *pitch);
  D3DLOCKED_RECT locked{};
  if (Failed(surface->LockRect(&locked, &rect, D3DLOCK_READONLY))) return false;
  // Rows are copied singly because the locked pitch can be larger than the packed one.
  for (uint32_t row = 0; row < height; ++row) {
    std::memcpy(bytes->data() + static_cast<size_t>(row) * *pitch,
                static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch, *pitch);
  }
  surface->UnlockRect();
  return true;
}

// The bytes must be in the surface's own format, and on the lock path pitch must be exactly one
// row of the rect, because that many bytes are written per row. ReadSurfaceRect delivers both.
bool GlDevice::WriteSurfaceRect(GfxSurface* surface, const RECT& rect, const uint8_t* bytes, uint32_t pitch) {
  ColorTarget target;
  if (ResolveColorTarget(surface, &target)) {
    WriteImage(target.image, rect, bytes, pitch);
    return true;
  }
  // Lockable surfaces (image surfaces, levels of managed or system-memory
  // textures) take the bytes through a lock, which also updates OpenGL.
  D3DLOCKED_RECT locked{};
  if (Failed(surface->LockRect(&locked, &rect, 0))) return false;
  const uint32_t height = static_cast<uint32_t>(rect.bottom - rect.top);
  for (uint32_t row = 0; row < height; ++row) {
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                bytes + static_cast<size_t>(row) * pitch, pitch);
  }
  surface->UnlockRect();
  return true;
}

// The surfaces may differ in size but not in format, and there is no scaling. Without rects the
// whole source is copied; without points each piece lands at its source position.
HRESULT GlDevice::CopyRects(GfxSurface* source, const RECT* rects, uint32_t count, GfxSurface* dest,
                            const POINT* points) {
  if (source == nullptr || dest == nullptr || source == dest) return D3DERR_INVALIDCALL;
  FlushPendingDraws();
  D3DSURFACE_DESC from{};
  D3DSURFACE_DESC to{};
  if (Failed(source->GetDesc(&from)) || Failed(dest->GetDesc(&to)) || from.Format != to.Format ||
      IsDepthFormat(from.Format)) {
    return D3DERR_INVALIDCALL;
  }
  const RECT whole{0, 0, static_cast<int32_t>(from.Width), static_cast<int32_t>(from.Height)};
  const uint32_t pieces = count > 0 ? count : 1;
  for (uint32_t index = 0; index < pieces; ++index) {
    const RECT rect = (count > 0 && rects != nullptr) ? rects[index] : whole;
    const POINT at = points != nullptr ? points[index] : POINT{rect.left, rect.top};
    // The size comes from the source rect: {10, 10, 30, 20} placed at (5, 0) covers {5, 0, 25,
    // 10}.
    const RECT target{at.x, at.y, at.x + (rect.right - rect.left), at.y + (rect.bottom - rect.top)};
    const bool inside_source =
        rect.left >= 0 && rect.top >= 0 && rect.right <= whole.right && rect.bottom <= whole.bottom;
    const bool inside_dest = target.left >= 0 && target.top >= 0 &&
                             target.right <= static_cast<int32_t>(to.Width) &&
                             target.bottom <= static_cast<int32_t>(to.Height);
    // Pieces are checked and copied one after another, so those before a rejected piece have
    // already been written.
    if (IsEmpty(rect) || !inside_source || !inside_dest) {
      return D3DERR_INVALIDCALL;
    }
    std::vector<uint8_t> bytes;
    uint32_t pitch = 0;
    if (!ReadSurfaceRect(source, rect, &bytes, &pitch) ||
        !WriteSurfaceRect(dest, target, bytes.data(), pitch)) {
      return D3DERR_INVALIDCALL;
    }
  }
  // Passes on whether the source picture lacks discarded draws, so that later use of the copy can
  // be noticed.
  NoteCopyOfPicture(source, dest);
  return D3D_OK;
}

// Uploads every matching level whole, from a system-memory texture to a default-pool one of the
// same type and format.
HRESULT GlDevice::UpdateTexture(GfxBaseTexture* source, GfxBaseTexture* dest) {
  auto* from = dynamic_cast<LevelOwner*>(source);
  auto* to = dynamic_cast<LevelOwner*>(dest);
  // A null argument makes its cast null, and this test comes before GetType is called on either
  // pointer.
  if (from == nullptr || to == nullptr || source->GetType() != dest->GetType() ||
      from->Pool() != D3DPOOL_SYSTEMMEM || to->Pool() != D3DPOOL_DEFAULT) {
    return D3DERR_INVALIDCALL;
  }
  TextureLevels& source_levels = from->Levels();
  TextureLevels& dest_levels = to->Levels();
  if (source_levels.format() != dest_levels.format()) return D3DERR_INVALIDCALL;
  FlushPendingDraws();
  // The destination's top level matches one of the source's levels in size.
  uint32_t offset = 0;
  while (offset < source_levels.level_count() &&
         (source_levels.level(0, offset).width != dest_levels.level(0, 0).width ||
          source_levels.level(0, offset).height != dest_levels.level(0, 0).height)) {
    ++offset;
  }
  if (offset == source_levels.level_count()) return D3DERR_INVALIDCALL;
  // A source of 1024 with 11 levels and a destination of 256 with 9 give offset 2 and min(9, 11 -
  // 2) = 9 levels.
  const uint32_t levels = std::min(dest_levels.level_count(), source_levels.level_count() - offset);
  auto* gl_texture = dynamic_cast<GlTexture*>(to);
  auto* gl_cube = dynamic_cast<GlCubeTexture*>(to);
  for (uint32_t face = 0; face < dest_levels.face_count(); ++face) {
    for (uint32_t level = 0; level < levels; ++level) {
      const LevelMemory& memory = source_levels.level(face, level + offset);
      LevelMemory& target = dest_levels.level(face, level);
      // A destination that keeps its own memory must hold the same bytes as OpenGL.
      if (dest_levels.memory_backed()) target.bytes = memory.bytes;
      const RECT all{0, 0, static_cast<int32_t>(memory.width), static_cast<int32_t>(memory.height)};
      if (gl_texture != nullptr) gl_texture->gl().Upload(face, level, memory, all);
      if (gl_cube != nullptr) gl_cube->gl().Upload(face, level, memory, all);
    }
  }
  return D3D_OK;
}

}  // namespace kwal::platform
