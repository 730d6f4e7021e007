/*
 * Creates, resets, presents and destroys a Direct3D 8-style device that draws through OpenGL.
 * Create runs Initialise, which sets up the shared OpenGL objects, makes the back buffer and
 * optional depth surface and ends in ResetState; Reset drops the bindings, remakes those surfaces
 * and ends there too. Present copies the back buffer to the window, and refuses while a loss flag
 * is set that a successful Reset clears. Draws can be held back in batches, so Present, EndScene,
 * Reset and the destructor flush them before going on.
 */
#include "platform/gfx/gl_device.h"

#include <cstring>
#include <string>

#include "platform/log.h"

namespace kwal::platform {
namespace {

// Each of a ring's blocks starts at the first size, which holds several
// frames of a plain stage, and grows up to the second while the driver is
// still reading the block the ring comes back to: a stage frame with many
// enemies writes about 2 MB of vertices.
constexpr size_t kVertexRingBlockBytes = 256 << 10;
constexpr size_t kVertexRingLargestBlockBytes = 2 << 20;
// Both rings can double three times: vertex blocks go 256 KB, 512 KB, 1 MB, 2 MB and index blocks
// 64, 128, 256, 512 KB.
constexpr size_t kIndexRingBlockBytes = 64 << 10;
constexpr size_t kIndexRingLargestBlockBytes = 512 << 10;

}  // namespace

HRESULT GlDevice::Create(std::shared_ptr<GlContext> context, D3DDEVTYPE type, const D3DCAPS8& caps,
                         D3DPRESENT_PARAMETERS* parameters, GlDevice** device) {
  if (device == nullptr || parameters == nullptr || !context || !context->MakeCurrent())
    return D3DERR_INVALIDCALL;
  *device = nullptr;
  // The new device starts with one reference, which passes to the caller on success. If Initialise
  // fails, dropping it runs the destructor on a half-built device, which is why the destructor
  // tests many names for 0 before deleting them.
  auto* created = new GlDevice(std::move(context), type, caps);
  const HRESULT result = created->Initialise(parameters);
  if (Failed(result)) {
    created->Release();
    return result;
  }
  *device = created;
  return D3D_OK;
}

GlDevice::GlDevice(std::shared_ptr<GlContext> context, D3DDEVTYPE type, const D3DCAPS8& caps)
    : context_(std::move(context)), type_(type), caps_(caps) {}

HRESULT GlDevice::Initialise(D3DPRESENT_PARAMETERS* parameters) {
  matrix_slots_ = MatrixPaletteSlotsOfDriver();
  driver_texture_slots_ = TextureSlotsOfDriver(matrix_slots_);
  // The slots stay unused unless asked for: a software renderer compiles a
  // variant of the slotted program for every set of textures and samplers
  // that meets in its slots, about 6 MB more at the start of a stage, and
  // its frames were no faster for the fewer calls.
  texture_slots_ = 1;
  decodes_for_texture_targets_ = DriverRasterisesInSoftware();
  culls_ahead_ = DriverRasterisesInSoftware();
  // Each program is built by the first draw that needs it, as every state's
  // is: building one is most of a software renderer's start-up work, and the
  // first frames draw nothing (a shader that does not build is reported, and
  // its draws refused, then).
  glGenVertexArrays(1, &vertex_array_);
  // A core profile accepts no attribute setup or draw without a vertex array bound.
  glBindVertexArray(vertex_array_);
  glGenBuffers(1, &uniform_buffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, uniform_buffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FixedFunctionBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFixedFunctionBlockBinding, uniform_buffer_);
  glGenBuffers(1, &pixel_uniform_buffer_);
  glBindBuffer(GL_UNIFORM_BUFFER, pixel_uniform_buffer_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(PixelBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kPixelBlockBinding, pixel_uniform_buffer_);
  glGenSamplers(static_cast<GLsizei>(kTextureStageCount), samplers_);
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    glBindSampler(stage, samplers_[stage]);
    // A stage's sampler serves two texture units, so its filter and address settings reach both:
    // stage 2 covers units 2 and 6. The two ranges stay apart as long as there are at most four
    // stages.
    glBindSampler(4 + stage, samplers_[stage]);
  }
  if (driver_texture_slots_ > 1) {
    // Slot 0 uses the stage's own sampler, so one fewer is made than there are slots: slot 3 takes
    // slot_samplers_[2] at unit kFirstSlotUnit + 2.
    glGenSamplers(static_cast<GLsizei>(kTextureSlots - 1), slot_samplers_);
    for (uint32_t slot = 1; slot < kTextureSlots; ++slot)
      glBindSampler(kFirstSlotUnit + slot - 1, slot_samplers_[slot - 1]);
  }
  glGenFramebuffers(1, &read_framebuffer_);
  glGenFramebuffers(1, &draw_framebuffer_);
  vertex_ring_.Create(GL_ARRAY_BUFFER, kVertexRingBlockBytes, kVertexRingLargestBlockBytes);
  // The element array binding belongs to the bound vertex array. Filling the index ring through
  // the copy target leaves that binding alone.
  index_ring_.Create(GL_COPY_WRITE_BUFFER, kIndexRingBlockBytes, kIndexRingLargestBlockBytes);
  // Direct3D's flat shading takes the colour of a triangle's first vertex.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glFrontFace(GL_CCW);
  // Rows in memory are tight. OpenGL's default alignment of 4 would pad a row of three 16-bit
  // pixels from 6 bytes to 8.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  backend_.set_anisotropy_supported(epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"));

  const HRESULT result = CreateImplicitSurfaces(*parameters);
  if (Failed(result)) return result;
  parameters_ = *parameters;
  if (!parameters_.Windowed && context_->HasWindow()) {
    context_->SetFullScreen(true, parameters_.BackBufferWidth, parameters_.BackBufferHeight,
                            parameters_.FullScreen_RefreshRateInHz);
  }
  // Needs the back buffer made above, whose size it reads for the viewport.
  ResetState();
  return D3D_OK;
}

GlDevice::~GlDevice() {
  // The deletions below act on whichever context is current, so this one is made current first.
  if (context_) context_->MakeCurrent();
  // Held-back draws go out while the textures and targets they were made with are still bound and
  // referenced.
  FlushPendingDraws();
  ReleaseBindings();
  ReleaseImplicitSurfaces();
  // Resources the game still holds outlive the device; they lose their
  // OpenGL objects now, while the context is still there.
  const std::unordered_set<TrackedResource*> survivors = resources_;
  // The loop walks a copy, so a resource that leaves resources_ while it is detached cannot
  // invalidate the iteration.
  for (TrackedResource* resource : survivors) resource->DetachFromDevice();
  resources_.clear();
  for (const Framebuffer& framebuffer : framebuffers_) glDeleteFramebuffers(1, &framebuffer.framebuffer);
  if (read_framebuffer_ != 0) glDeleteFramebuffers(1, &read_framebuffer_);
  if (draw_framebuffer_ != 0) glDeleteFramebuffers(1, &draw_framebuffer_);
  vertex_ring_.Destroy();
  index_ring_.Destroy();
  frame_latency_.Release();
  glDeleteSamplers(static_cast<GLsizei>(kTextureStageCount), samplers_);
  if (slot_samplers_[0] != 0) glDeleteSamplers(static_cast<GLsizei>(kTextureSlots - 1), slot_samplers_);
  if (uniform_buffer_ != 0) glDeleteBuffers(1, &uniform_buffer_);
  if (pixel_uniform_buffer_ != 0) glDeleteBuffers(1, &pixel_uniform_buffer_);
  if (vertex_array_ != 0) glDeleteVertexArrays(1, &vertex_array_);
  for (const auto& [key, entry] : programs_) glDeleteProgram(entry.program);
  for (const auto& [key, entry] : slot_programs_) glDeleteProgram(entry.program);
}

uint32_t GlDevice::Release() {
  if (references_ == 0) return 0;
  const uint32_t left = --references_;
  // The destructor is private; the device is deleted here, with its last reference.
  if (left == 0) delete this;
  return left;
}

// A width or height of 0 falls back on its own, so 800 x 0 gives 800 x 480, and an unknown format
// becomes X8R8G8B8. The caller's parameters are not changed to match. Both surfaces have the same
// size, and each is stored in its member only once it has initialised.
HRESULT GlDevice::CreateImplicitSurfaces(const D3DPRESENT_PARAMETERS& parameters) {
  const uint32_t width = parameters.BackBufferWidth > 0 ? parameters.BackBufferWidth : 640;
  const uint32_t height = parameters.BackBufferHeight > 0 ? parameters.BackBufferHeight : 480;
  D3DFORMAT format = parameters.BackBufferFormat;
  if (format == D3DFMT_UNKNOWN) format = D3DFMT_X8R8G8B8;
  const GlFormat* gl_format = FindGlFormat(format);
  if (gl_format == nullptr || !gl_format->render_target) return D3DERR_NOTAVAILABLE;
  auto* back_buffer = new GlColorSurface(this, width, height, format);
  // Registered before Initialise, so that a surface released on failure is one the tracker already
  // knows.
  resources_.insert(back_buffer);
  if (!back_buffer->Initialise()) {
    back_buffer->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  back_buffer_ = back_buffer;
  if (parameters.EnableAutoDepthStencil) {
    auto* depth = new GlDepthSurface(this, width, height, parameters.AutoDepthStencilFormat);
    resources_.insert(depth);
    if (!depth->Initialise()) {
      // The back buffer made above stays in place when the depth surface fails. Reset can then
      // restore its state without a depth buffer, and after a failed Create the destructor
      // releases it.
      depth->Release();
      return D3DERR_NOTAVAILABLE;
    }
    auto_depth_ = depth;
  }
  return D3D_OK;
}

void GlDevice::ReleaseImplicitSurfaces() {
  // This drops the device's own reference; a surface the game still holds lives on.
  if (back_buffer_ != nullptr) back_buffer_->Release();
  back_buffer_ = nullptr;
  if (auto_depth_ != nullptr) auto_depth_->Release();
  auto_depth_ = nullptr;
}

void GlDevice::ReleaseBindings() {
  for (TextureBinding& binding : textures_) {
    // The cast gives the Rebind template a typed pointer, since its AddRef call would not compile
    // for a bare nullptr. Rebind must come before the struct is cleared, or the old reference
    // would be lost.
    Rebind(binding.texture, static_cast<GfxBaseTexture*>(nullptr));
    binding.tracked = nullptr;
  }
  for (StreamBinding& binding : streams_) {
    Rebind(binding.buffer, static_cast<GfxVertexBuffer*>(nullptr));
    binding = StreamBinding{};
  }
  Rebind(indices_.buffer, static_cast<GfxIndexBuffer*>(nullptr));
  indices_ = IndexBinding{};
  Rebind(render_target_.surface, static_cast<GfxSurface*>(nullptr));
  render_target_ = SurfaceBinding{};
  Rebind(depth_stencil_.surface, static_cast<GfxSurface*>(nullptr));
  depth_stencil_ = SurfaceBinding{};
}

// Binds the implicit surfaces, restores the default state and forgets what OpenGL was last sent.
// It overwrites the target bindings without releasing them, so callers must have run
// ReleaseBindings or have bound nothing yet. The back buffer must exist, though the depth surface
// may be null.
void GlDevice::ResetState() {
  render_target_.surface = back_buffer_;
  render_target_.tracked = back_buffer_;
  if (back_buffer_ != nullptr) back_buffer_->AddRef();
  depth_stencil_.surface = auto_depth_;
  depth_stencil_.tracked = auto_depth_;
  if (auto_depth_ != nullptr) auto_depth_->AddRef();
  D3DSURFACE_DESC desc{};
  back_buffer_->GetDesc(&desc);
  state_.ResetToDefaults(auto_depth_ != nullptr, D3DVIEWPORT8{0, 0, desc.Width, desc.Height, 0.0f, 1.0f});
  // From here on the cached values count as unknown, so the next draw sends its state afresh
  // instead of trusting a comparison with old values.
  applier_.Invalidate();
  for (bool& dirty : samplers_dirty_) dirty = true;
  attributes_ = AttributeSetup{};
  element_buffer_known_ = false;
  viewport_known_ = false;
  block_uploaded_ = false;
  block_dirty_ = true;
  in_scene_ = false;
  BindCurrentFramebuffer();
}

// After SimulateDeviceLoss(2), two polls answer D3DERR_DEVICELOST and later ones
// D3DERR_DEVICENOTRESET, until a Reset succeeds. With 0 the first poll already asks for the reset.
HRESULT GlDevice::TestCooperativeLevel() {
  if (lost_polls_ > 0) {
    --lost_polls_;
    return D3DERR_DEVICELOST;
  }
  return needs_reset_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

void GlDevice::SimulateDeviceLoss(uint32_t lost_polls) {
  lost_polls_ = lost_polls;
  needs_reset_ = true;
}

HRESULT GlDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (parameters == nullptr) return D3DERR_INVALIDCALL;
  // Reset does not count the polls down itself; the game has to work through them with
  // TestCooperativeLevel.
  if (lost_polls_ > 0) return D3DERR_DEVICELOST;
  context_->MakeCurrent();
  FlushPendingDraws();
  // Bindings go before the checks, since they hold references too: a resource kept alive only by
  // its binding does not block the reset, and a bound back buffer falls back to the device's
  // single reference. A refused reset therefore still loses the game's bindings and state.
  ReleaseBindings();
  // As Direct3D does, refuse while resources of the default pool live or the
  // back buffer and depth buffer are still held by the game.
  for (TrackedResource* resource : resources_) {
    if (resource == back_buffer_ || resource == auto_depth_) continue;
    if (resource->pool() == D3DPOOL_DEFAULT) {
      needs_reset_ = true;
      LogWarning("Reset refused: a default-pool resource is still alive");
      ResetState();
      return D3DERR_INVALIDCALL;
    }
  }
  // One reference is the device's own, so a higher count means someone else still holds the
  // surface.
  if ((back_buffer_ != nullptr && back_buffer_->references() > 1) ||
      (auto_depth_ != nullptr && auto_depth_->references() > 1)) {
    needs_reset_ = true;
    LogWarning("Reset refused: the back buffer or depth buffer is still held");
    ResetState();
    return D3DERR_INVALIDCALL;
  }
  ReleaseImplicitSurfaces();
  const HRESULT result = CreateImplicitSurfaces(*parameters);
  if (Failed(result)) {
    needs_reset_ = true;
    // Keep a usable back buffer so that the device stays consistent.
    if (back_buffer_ == nullptr) CreateImplicitSurfaces(parameters_);
    ResetState();
    return result;
  }
  // Compares the old parameters with the new, so it must run before parameters_ is overwritten.
  if (context_->HasWindow() && parameters_.Windowed != parameters->Windowed) {
    context_->SetFullScreen(!parameters->Windowed, parameters->BackBufferWidth, parameters->BackBufferHeight,
                            parameters->FullScreen_RefreshRateInHz);
  }
  // Stored only after success, because the failure path above rebuilds the back buffer from the
  // last parameters that worked.
  parameters_ = *parameters;
  ResetState();
  needs_reset_ = false;
  return D3D_OK;
}

HRESULT GlDevice::Present(const RECT* source, const RECT* dest) {
  // Present answers D3DERR_DEVICELOST even once the polls have run out; TestCooperativeLevel is
  // what tells the game to reset.
  if (needs_reset_) return D3DERR_DEVICELOST;
  FlushPendingDraws();
  if (!context_->HasWindow()) {
    // With no buffer swap to push the commands on, the flush makes sure the driver starts on the
    // frame.
    glFlush();
    frame_latency_.FramePresented();
    return D3D_OK;
  }
  int window_width = 0;
  int window_height = 0;
  context_->GetDrawableSize(&window_width, &window_height);
  D3DSURFACE_DESC desc{};
  back_buffer_->GetDesc(&desc);
  const RECT from = source != nullptr
                        ? *source
                        : RECT{0, 0, static_cast<int32_t>(desc.Width), static_cast<int32_t>(desc.Height)};
  const RECT to = dest != nullptr ? *dest : RECT{0, 0, window_width, window_height};
  const GLuint framebuffer = FramebufferFor(back_buffer_->Image(), 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor would clip both the clear and the blit, and the colour mask would limit the clear.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (dest == nullptr) glClear(GL_COLOR_BUFFER_BIT);
  // The back buffer holds Direct3D's top row first; the window's first row is
  // its bottom one.
  const bool scaled =
      (from.right - from.left) != (to.right - to.left) || (from.bottom - from.top) != (to.bottom - to.top);
  // Swapping the vertical ends does the flip: in a window 480 high, a destination from 100 to 200
  // becomes 380 to 280. Linear filtering is kept for real scaling, so a picture shown at its own
  // size stays exact.
  glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, window_height - to.top, to.right,
                    window_height - to.bottom, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
  context_->SwapBuffers();
  frame_latency_.FramePresented();
  applier_.Invalidate();  // the colour mask was touched
  // The blit left the window bound for drawing; this goes back to the game's target.
  BindCurrentFramebuffer();
  return D3D_OK;
}

HRESULT GlDevice::GetDeviceCaps(D3DCAPS8* caps) {
  if (caps == nullptr) return D3DERR_INVALIDCALL;
  *caps = caps_;
  return D3D_OK;
}

HRESULT GlDevice::GetBackBuffer(uint32_t index, D3DBACKBUFFER_TYPE type, GfxSurface** surface) {
  if (surface == nullptr || index != 0 || back_buffer_ == nullptr) return D3DERR_INVALIDCALL;
  // The caller gets a reference of its own and must release it before Reset, which refuses while
  // it is held.
  back_buffer_->AddRef();
  *surface = back_buffer_;
  return D3D_OK;
}

HRESULT GlDevice::GetRenderTarget(GfxSurface** surface) {
  if (surface == nullptr || render_target_.surface == nullptr) return D3DERR_INVALIDCALL;
  render_target_.surface->AddRef();
  *surface = render_target_.surface;
  return D3D_OK;
}

HRESULT GlDevice::GetDepthStencilSurface(GfxSurface** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = depth_stencil_.surface;
  // The null has already been stored, so a caller that ignores the code does not read an old
  // pointer.
  if (depth_stencil_.surface == nullptr) return D3DERR_NOTFOUND;
  depth_stencil_.surface->AddRef();
  return D3D_OK;
}

HRESULT GlDevice::BeginScene() {
  if (in_scene_) return D3DERR_INVALIDCALL;
  in_scene_ = true;
  return D3D_OK;
}

HRESULT GlDevice::EndScene() {
  if (!in_scene_) return D3DERR_INVALIDCALL;
  // Draws held back within the scene go out before it closes.
  FlushPendingDraws();
  in_scene_ = false;
  return D3D_OK;
}

}  // namespace kwal::platform
