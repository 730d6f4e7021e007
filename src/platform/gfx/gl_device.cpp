#include "platform/gfx/gl_device.h"

#include <cstring>
#include <string>

#include "platform/log.h"

namespace kwal::platform {
namespace {

constexpr size_t kVertexRingBytes = 4 << 20;
constexpr size_t kIndexRingBytes = 1 << 20;

// Adds a reference to a resource about to be bound, drops the one of the
// resource it replaces.
template <class Binding, class Resource>
void Rebind(Binding& binding, Resource* resource) {
  if (resource != nullptr) resource->AddRef();
  if (binding != nullptr) binding->Release();
  binding = resource;
}

}  // namespace

HRESULT GlDevice::Create(std::shared_ptr<GlContext> context, D3DDEVTYPE type, const D3DCAPS8& caps,
                         D3DPRESENT_PARAMETERS* parameters, GlDevice** device) {
  if (device == nullptr || parameters == nullptr || !context || !context->MakeCurrent())
    return D3DERR_INVALIDCALL;
  *device = nullptr;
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
  // The program of a fresh device's state, built now so that a shader that
  // does not build fails the device's creation, not its first draw.
  FixedFunctionInputs inputs;
  inputs.state = &state_;
  inputs.layout = DecodeFvf(D3DFVF_XYZ);
  BuildFixedFunctionBlock(inputs, &block_);
  if (!UseProgramFor(MakeShaderKey(block_))) return D3DERR_NOTAVAILABLE;
  glGenVertexArrays(1, &vertex_array_);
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
    glBindSampler(4 + stage, samplers_[stage]);
  }
  glGenFramebuffers(1, &read_framebuffer_);
  glGenFramebuffers(1, &draw_framebuffer_);
  vertex_ring_.Create(GL_ARRAY_BUFFER, kVertexRingBytes);
  index_ring_.Create(GL_COPY_WRITE_BUFFER, kIndexRingBytes);
  // Direct3D's flat shading takes the colour of a triangle's first vertex.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glFrontFace(GL_CCW);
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
  ResetState();
  return D3D_OK;
}

GlDevice::~GlDevice() {
  if (context_) context_->MakeCurrent();
  ReleaseBindings();
  ReleaseImplicitSurfaces();
  // Resources the game still holds outlive the device; they lose their
  // OpenGL objects now, while the context is still there.
  const std::unordered_set<TrackedResource*> survivors = resources_;
  for (TrackedResource* resource : survivors) resource->DetachFromDevice();
  resources_.clear();
  for (const Framebuffer& framebuffer : framebuffers_) glDeleteFramebuffers(1, &framebuffer.framebuffer);
  if (read_framebuffer_ != 0) glDeleteFramebuffers(1, &read_framebuffer_);
  if (draw_framebuffer_ != 0) glDeleteFramebuffers(1, &draw_framebuffer_);
  vertex_ring_.Destroy();
  index_ring_.Destroy();
  glDeleteSamplers(static_cast<GLsizei>(kTextureStageCount), samplers_);
  if (uniform_buffer_ != 0) glDeleteBuffers(1, &uniform_buffer_);
  if (pixel_uniform_buffer_ != 0) glDeleteBuffers(1, &pixel_uniform_buffer_);
  if (vertex_array_ != 0) glDeleteVertexArrays(1, &vertex_array_);
  for (const auto& [key, program] : programs_) glDeleteProgram(program);
}

uint32_t GlDevice::Release() {
  if (references_ == 0) return 0;
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT GlDevice::CreateImplicitSurfaces(const D3DPRESENT_PARAMETERS& parameters) {
  const uint32_t width = parameters.BackBufferWidth > 0 ? parameters.BackBufferWidth : 640;
  const uint32_t height = parameters.BackBufferHeight > 0 ? parameters.BackBufferHeight : 480;
  D3DFORMAT format = parameters.BackBufferFormat;
  if (format == D3DFMT_UNKNOWN) format = D3DFMT_X8R8G8B8;
  const GlFormat* gl_format = FindGlFormat(format);
  if (gl_format == nullptr || !gl_format->render_target) return D3DERR_NOTAVAILABLE;
  auto* back_buffer = new GlColorSurface(this, width, height, format);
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
      depth->Release();
      return D3DERR_NOTAVAILABLE;
    }
    auto_depth_ = depth;
  }
  return D3D_OK;
}

void GlDevice::ReleaseImplicitSurfaces() {
  if (back_buffer_ != nullptr) back_buffer_->Release();
  back_buffer_ = nullptr;
  if (auto_depth_ != nullptr) auto_depth_->Release();
  auto_depth_ = nullptr;
}

void GlDevice::ReleaseBindings() {
  for (TextureBinding& binding : textures_) {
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
  applier_.Invalidate();
  for (bool& dirty : samplers_dirty_) dirty = true;
  attributes_ = AttributeSetup{};
  element_buffer_known_ = false;
  block_uploaded_ = false;
  block_dirty_ = true;
  in_scene_ = false;
  BindCurrentFramebuffer();
}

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
  if (lost_polls_ > 0) return D3DERR_DEVICELOST;
  context_->MakeCurrent();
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
  if (context_->HasWindow() && parameters_.Windowed != parameters->Windowed) {
    context_->SetFullScreen(!parameters->Windowed, parameters->BackBufferWidth, parameters->BackBufferHeight,
                            parameters->FullScreen_RefreshRateInHz);
  }
  parameters_ = *parameters;
  ResetState();
  needs_reset_ = false;
  return D3D_OK;
}

HRESULT GlDevice::Present(const RECT* source, const RECT* dest) {
  if (needs_reset_) return D3DERR_DEVICELOST;
  if (!context_->HasWindow()) {
    glFlush();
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
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (dest == nullptr) glClear(GL_COLOR_BUFFER_BIT);
  // The back buffer holds Direct3D's top row first; the window's first row is
  // its bottom one.
  const bool scaled =
      (from.right - from.left) != (to.right - to.left) || (from.bottom - from.top) != (to.bottom - to.top);
  glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, window_height - to.top, to.right,
                    window_height - to.bottom, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
  context_->SwapBuffers();
  applier_.Invalidate();  // the colour mask was touched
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
  in_scene_ = false;
  return D3D_OK;
}

HRESULT GlDevice::SetTransform(uint32_t state, const D3DMATRIX* matrix) {
  if (matrix == nullptr || !state_.IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  if (state_.SetTransform(state, *matrix)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetTransform(uint32_t state, D3DMATRIX* matrix) {
  if (matrix == nullptr || !state_.IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  *matrix = state_.transform(state);
  return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT8* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc{};
  if (render_target_.surface != nullptr) render_target_.surface->GetDesc(&desc);
  if (viewport->Width == 0 || viewport->Height == 0 ||
      static_cast<uint64_t>(viewport->X) + viewport->Width > desc.Width ||
      static_cast<uint64_t>(viewport->Y) + viewport->Height > desc.Height) {
    return D3DERR_INVALIDCALL;
  }
  if (state_.SetViewport(*viewport)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT8* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport();
  return D3D_OK;
}

HRESULT GlDevice::SetMaterial(const D3DMATERIAL8* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  if (state_.SetMaterial(*material)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetMaterial(D3DMATERIAL8* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  *material = state_.material();
  return D3D_OK;
}

HRESULT GlDevice::SetLight(uint32_t index, const D3DLIGHT8* light) {
  if (light == nullptr || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL) {
    return D3DERR_INVALIDCALL;
  }
  if (state_.SetLight(index, *light)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetLight(uint32_t index, D3DLIGHT8* light) {
  const LightSlot* slot = state_.FindLight(index);
  if (light == nullptr || slot == nullptr) return D3DERR_INVALIDCALL;
  *light = slot->light;
  return D3D_OK;
}

HRESULT GlDevice::LightEnable(uint32_t index, int32_t enable) {
  if (state_.EnableLight(index, enable != 0)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetLightEnable(uint32_t index, int32_t* enable) {
  const LightSlot* slot = state_.FindLight(index);
  if (enable == nullptr || slot == nullptr) return D3DERR_INVALIDCALL;
  *enable = slot->enabled ? 1 : 0;
  return D3D_OK;
}

HRESULT GlDevice::SetRenderState(uint32_t state, uint32_t value) {
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  if (state_.SetRenderState(state, value) && RenderStateFeedsBlock(state)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetRenderState(uint32_t state, uint32_t* value) {
  if (value == nullptr || state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  *value = state_.render_state(state);
  return D3D_OK;
}

HRESULT GlDevice::SetTexture(uint32_t stage, GfxBaseTexture* texture) {
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  TextureBinding& binding = textures_[stage];
  if (binding.texture == texture) return D3D_OK;
  TrackedResource* tracked = texture != nullptr ? dynamic_cast<TrackedResource*>(texture) : nullptr;
  if (texture != nullptr && (tracked == nullptr || tracked->tracker() != this)) return D3DERR_INVALIDCALL;
  Rebind(binding.texture, texture);
  binding.tracked = tracked;
  return D3D_OK;
}

HRESULT GlDevice::GetTexture(uint32_t stage, GfxBaseTexture** texture) {
  if (texture == nullptr || stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  *texture = textures_[stage].texture;
  if (*texture != nullptr) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  if (stage >= kTextureStageCount || state >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  if (state_.SetStageState(stage, state, value)) {
    if (StageStateFeedsBlock(state)) {
      MarkStateChanged();
    } else {
      samplers_dirty_[stage] = true;
    }
  }
  return D3D_OK;
}

HRESULT GlDevice::GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) {
  if (value == nullptr || stage >= kTextureStageCount || state >= kTextureStageStateCount) {
    return D3DERR_INVALIDCALL;
  }
  *value = state_.stage_state(stage, state);
  return D3D_OK;
}

HRESULT GlDevice::SetVertexShader(uint32_t fvf) {
  if (!DecodeFvf(fvf).valid) return D3DERR_INVALIDCALL;
  if (state_.SetFvf(fvf)) MarkStateChanged();
  return D3D_OK;
}

HRESULT GlDevice::GetVertexShader(uint32_t* fvf) {
  if (fvf == nullptr) return D3DERR_INVALIDCALL;
  *fvf = state_.fvf();
  return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) {
  if (stream >= streams_.size()) return D3DERR_INVALIDCALL;
  TrackedResource* tracked = buffer != nullptr ? dynamic_cast<TrackedResource*>(buffer) : nullptr;
  if (buffer != nullptr && (tracked == nullptr || tracked->tracker() != this)) return D3DERR_INVALIDCALL;
  StreamBinding& binding = streams_[stream];
  if (binding.buffer != buffer) Rebind(binding.buffer, buffer);
  binding.tracked = tracked;
  binding.stride = stride;
  return D3D_OK;
}

HRESULT GlDevice::GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* stride) {
  if (buffer == nullptr || stride == nullptr || stream >= streams_.size()) return D3DERR_INVALIDCALL;
  *buffer = streams_[stream].buffer;
  *stride = streams_[stream].stride;
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

HRESULT GlDevice::SetIndices(GfxIndexBuffer* buffer, uint32_t base_vertex_index) {
  TrackedResource* tracked = buffer != nullptr ? dynamic_cast<TrackedResource*>(buffer) : nullptr;
  if (buffer != nullptr && (tracked == nullptr || tracked->tracker() != this)) return D3DERR_INVALIDCALL;
  if (indices_.buffer != buffer) Rebind(indices_.buffer, buffer);
  indices_.tracked = tracked;
  indices_.base_vertex = base_vertex_index;
  return D3D_OK;
}

HRESULT GlDevice::GetIndices(GfxIndexBuffer** buffer, uint32_t* base_vertex_index) {
  if (buffer == nullptr || base_vertex_index == nullptr) return D3DERR_INVALIDCALL;
  *buffer = indices_.buffer;
  *base_vertex_index = indices_.base_vertex;
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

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
  if (levels == 0 || levels > full_chain) levels = full_chain;
  const bool memory_backed = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
  auto* created = new GlTexture(this, width, height, levels, usage, format, pool, memory_backed);
  resources_.insert(created);
  if (!created->Initialise()) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = created;
  return D3D_OK;
}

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
  if (buffer == nullptr || length == 0) return D3DERR_INVALIDCALL;
  auto* created = new GlVertexBuffer(this, length, usage, fvf, pool);
  resources_.insert(created);
  *buffer = created;
  return D3D_OK;
}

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

void GlDevice::OnResourceDestroyed(TrackedResource* resource) {
  resources_.erase(resource);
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
  if (resource == back_buffer_) back_buffer_ = nullptr;
  if (resource == auto_depth_) auto_depth_ = nullptr;
}

bool GlDevice::UseProgramFor(const ShaderKey& key) {
  if (program_ != 0 && key == program_key_) return true;
  auto found = programs_.find(key);
  GLuint program = 0;
  if (found != programs_.end()) {
    program = found->second;
  } else {
    std::string error;
    program = BuildUbershader(key, &error);
    if (program == 0) {
      LogError("The fixed-function shader does not build: %s", error.c_str());
      return false;
    }
    programs_.emplace(key, program);
  }
  glUseProgram(program);
  program_ = program;
  program_key_ = key;
  return true;
}

void GlDevice::StreamRing::Create(GLenum target, size_t capacity) {
  target_ = target;
  capacity_ = capacity;
  glGenBuffers(1, &buffer_);
  glBindBuffer(target_, buffer_);
  glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

void GlDevice::StreamRing::Destroy() {
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
}

size_t GlDevice::StreamRing::Append(const void* data, size_t size, size_t alignment) {
  size_t offset = (offset_ + alignment - 1) / alignment * alignment;
  glBindBuffer(target_, buffer_);
  if (offset + size > capacity_) {
    // Start over in fresh storage; draws still using the old contents keep it.
    while (size > capacity_) capacity_ *= 2;
    glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    offset = 0;
  }
  // The ring is written only past what earlier draws read, so the mapping
  // needs no synchronisation (and a software renderer no copy of the buffer).
  void* target = glMapBufferRange(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (target != nullptr) {
    std::memcpy(target, data, size);
    glUnmapBuffer(target_);
  } else {
    glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
  }
  offset_ = offset + size;
  return offset;
}

}  // namespace kwal::platform
