/*
 * Implements a device that runs no drawing: a call that changes something is turned into a line of
 * text, checked, and then applied to the stored state or bindings. Getters answer from that same
 * state and leave no line, and neither does polling with TestCooperativeLevel. Bindings own a
 * reference to what they hold, while the set of live resources holds plain pointers that
 * OnResourceDestroyed must remove. Reset depends on both: it first drops the bindings, then looks
 * at which default-pool resources are still alive. Device loss is a poll counter plus a flag that
 * only a successful Reset clears.
 */
#include "platform/gfx/recording_device.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kwal::platform {
namespace {

// Declared apart from its definition to carry the attribute, which makes the compiler check the
// arguments against the format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // vsnprintf cuts longer text to 255 characters and still ends it with a zero, so this suits
  // short lines of numbers. Text of open length is joined as std::string by the callers.
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

// Finds the object whose destruction OnResourceDestroyed will report for a bound resource. A level
// surface is part of a texture, so its container is the one to watch; other resources stand for
// themselves. The result is null when the resource is null or not a TrackedResource.
TrackedResource* TrackedOf(GfxResource* resource) {
  if (resource == nullptr) return nullptr;
  if (auto* level = dynamic_cast<LevelSurface*>(resource)) {
    return dynamic_cast<TrackedResource*>(&level->owner()->Container());
  }
  return dynamic_cast<TrackedResource*>(resource);
}

}  // namespace

RecordingDevice* RecordingDevice::Create(const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps) {
  return new RecordingDevice(parameters, caps);
}

RecordingDevice::RecordingDevice(const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps)
    : parameters_(parameters), caps_(caps) {
  CreateImplicitSurfaces();
  ResetState();
}

RecordingDevice::~RecordingDevice() {
  // Bindings go first, so that the references they hold are given back while the device's members
  // are still intact. The device's own references to the implicit surfaces follow.
  ReleaseBindings();
  if (back_buffer_ != nullptr) back_buffer_->Release();
  if (auto_depth_ != nullptr) auto_depth_->Release();
  // Loops over a copy, because a change to resources_ during the loop would invalidate its
  // iterators. What is left here is still referenced by someone else and must outlive the device,
  // so it is detached and not deleted.
  const std::unordered_set<TrackedResource*> survivors = resources_;
  for (TrackedResource* resource : survivors) resource->DetachFromDevice();
}

uint32_t RecordingDevice::Release() {
  // The count is 0 while the destructor runs. A Release arriving then must not wrap the unsigned
  // count or delete the device a second time.
  if (references_ == 0) return 0;
  // Kept in a local because references_ is gone once the object has been deleted.
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

size_t RecordingDevice::CountCalls(std::string_view prefix) const {
  size_t count = 0;
  for (const std::string& call : calls_) {
    // compare clamps the length to the end of the call, so a call shorter than the prefix just
    // doesn't match. The match is on plain text: "SetRenderState(2" also counts state 27, so end
    // the number with its comma. An empty prefix counts every call.
    if (call.compare(0, prefix.size(), prefix) == 0) ++count;
  }
  return count;
}

// Gives a resource a short name that is the same from run to run, unlike its address. The first
// time an address is seen it takes next_name_; later calls find the same entry. The first resource
// is "#1", the second "#2", and a null pointer takes no number.
std::string RecordingDevice::Name(const void* resource) {
  if (resource == nullptr) return "null";
  auto [entry, added] = names_.try_emplace(resource, next_name_);
  if (added) ++next_name_;
  std::string name = "#";
  name += std::to_string(entry->second);
  return name;
}

// Reads and clears the code set by FailNextCreate, so one creation fails and the next works again.
// The creators ask only after their null, size and format checks, so a call refused by those
// leaves the failure waiting.
HRESULT RecordingDevice::TakeCreateFailure() {
  const HRESULT result = fail_next_create_;
  fail_next_create_ = D3D_OK;
  return result;
}

// Makes the surfaces that belong to the device itself, from parameters_, which must be set before.
// The device keeps the one reference to each; Reset relies on that when it compares the counts
// with 1.
void RecordingDevice::CreateImplicitSurfaces() {
  // Each side falls back by itself: a request of 800 x 0 gives 800 x 480. parameters_ keeps the
  // values as they were asked for.
  const uint32_t width = parameters_.BackBufferWidth > 0 ? parameters_.BackBufferWidth : 640;
  const uint32_t height = parameters_.BackBufferHeight > 0 ? parameters_.BackBufferHeight : 480;
  const D3DFORMAT format =
      parameters_.BackBufferFormat != D3DFMT_UNKNOWN ? parameters_.BackBufferFormat : D3DFMT_X8R8G8B8;
  back_buffer_ = new MemorySurface(this, width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, true);
  // Tracked like other resources, so live_resources() counts it too. It gets no name here; it
  // takes a number only when it first shows up in a logged call.
  resources_.insert(back_buffer_);
  if (parameters_.EnableAutoDepthStencil) {
    auto_depth_ = new MemorySurface(this, width, height, parameters_.AutoDepthStencilFormat,
                                    D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, false);
    resources_.insert(auto_depth_);
  }
}

// Replaces what a slot holds and moves the reference with it. Null empties the slot, and binding
// the same resource again changes no count.
template <class Resource>
void RecordingDevice::Bind(Binding<Resource>& binding, Resource* resource) {
  if (binding.resource == resource) return;
  // The new reference is taken before the old one is dropped, in case the old resource is what
  // keeps the new one alive.
  if (resource != nullptr) resource->AddRef();
  Resource* old = binding.resource;
  // The slot is rewritten before the old resource is released. That Release may destroy it and
  // call back into OnResourceDestroyed, which must then find the slot already pointing elsewhere.
  binding.resource = resource;
  // Worked out now, while the resource is whole, so that OnResourceDestroyed only has to compare
  // pointers and never looks into an object being destroyed.
  binding.tracked = TrackedOf(resource);
  if (old != nullptr) old->Release();
}

// Empties all slots and returns their references. Stream strides and the base vertex index stay as
// they were. The casts give the template a pointer type to deduce, which a bare nullptr can't.
void RecordingDevice::ReleaseBindings() {
  for (auto& binding : textures_) Bind(binding, static_cast<GfxBaseTexture*>(nullptr));
  for (auto& binding : streams_) Bind(binding, static_cast<GfxVertexBuffer*>(nullptr));
  Bind(indices_, static_cast<GfxIndexBuffer*>(nullptr));
  Bind(render_target_, static_cast<GfxSurface*>(nullptr));
  Bind(depth_stencil_, static_cast<GfxSurface*>(nullptr));
}

// Puts the state back to that of a fresh device: implicit surfaces bound, viewport over the whole
// back buffer with depth 0 to 1, no open scene. Textures, streams and indices are not touched;
// Reset empties them beforehand. It needs a back buffer to exist.
void RecordingDevice::ResetState() {
  // The binding takes a reference of its own, on top of the one the device holds through
  // back_buffer_.
  Bind(render_target_, static_cast<GfxSurface*>(back_buffer_));
  Bind(depth_stencil_, static_cast<GfxSurface*>(auto_depth_));
  D3DSURFACE_DESC desc{};
  back_buffer_->GetDesc(&desc);
  // The first argument tells the defaults whether there is a depth buffer.
  state_.ResetToDefaults(auto_depth_ != nullptr, D3DVIEWPORT8{0, 0, desc.Width, desc.Height, 0.0f, 1.0f});
  in_scene_ = false;
}

// Removes every pointer the device has to a resource that is going away. Slots are overwritten and
// not passed through Bind, since calling Release on an object already being destroyed would be
// wrong. A slot holding a level surface matches through its container.
void RecordingDevice::OnResourceDestroyed(TrackedResource* resource) {
  resources_.erase(resource);
  for (auto& binding : textures_) {
    if (binding.tracked == resource) binding = {};
  }
  for (auto& binding : streams_) {
    if (binding.tracked == resource) binding = {};
  }
  if (indices_.tracked == resource) indices_ = {};
  if (render_target_.tracked == resource) render_target_ = {};
  if (depth_stencil_.tracked == resource) depth_stencil_ = {};
  if (resource == back_buffer_) back_buffer_ = nullptr;
  if (resource == auto_depth_) auto_depth_ = nullptr;
}

// Each poll uses up one step of the simulated loss. After SimulateDeviceLoss(2) two calls return
// D3DERR_DEVICELOST, and the ones after that D3DERR_DEVICENOTRESET until a Reset succeeds.
HRESULT RecordingDevice::TestCooperativeLevel() {
  if (lost_polls_ > 0) {
    --lost_polls_;
    return D3DERR_DEVICELOST;
  }
  return needs_reset_ ? D3DERR_DEVICENOTRESET : D3D_OK;
}

void RecordingDevice::SimulateDeviceLoss(uint32_t lost_polls) {
  Log(Format("SimulateDeviceLoss(%u)", lost_polls));
  // With 0 the lost phase is skipped and the next poll already asks for a Reset.
  lost_polls_ = lost_polls;
  needs_reset_ = true;
}

// Succeeds only when nobody outside the device holds a default-pool resource or an implicit
// surface. A refusal for that reason still costs the caller the bindings and state, which go back
// to defaults on the old surfaces.
HRESULT RecordingDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (parameters == nullptr) return D3DERR_INVALIDCALL;
  Log(Format("Reset(%u, %u, %u, %d)", parameters->BackBufferWidth, parameters->BackBufferHeight,
             parameters->BackBufferFormat, parameters->Windowed));
  // While polls remain the call ends here, with bindings and state untouched. It doesn't count as
  // a poll, so the caller must go on calling TestCooperativeLevel.
  if (lost_polls_ > 0) return D3DERR_DEVICELOST;
  // Must come before the checks below. A default-pool texture kept alive only by its slot goes
  // away here and so doesn't block, and the implicit surfaces drop to the device's own reference.
  ReleaseBindings();
  bool blocked = Failed(reset_failure_);
  for (TrackedResource* resource : resources_) {
    // The implicit surfaces are in the default pool too and would block every Reset if they
    // weren't left out; they are judged by their reference counts instead.
    if (resource != back_buffer_ && resource != auto_depth_ && resource->pool() == D3DPOOL_DEFAULT)
      blocked = true;
  }
  // More than one reference means that a caller still holds the surface, for example from
  // GetBackBuffer.
  if ((back_buffer_ != nullptr && back_buffer_->references() > 1) ||
      (auto_depth_ != nullptr && auto_depth_->references() > 1)) {
    blocked = true;
  }
  if (blocked) {
    // Set even if the device wasn't lost before: after a failed Reset, polls and Present report
    // errors until one succeeds.
    needs_reset_ = true;
    ResetState();
    // A code set through set_reset_failure wins over the general one, even when live resources
    // would have blocked as well.
    return Failed(reset_failure_) ? reset_failure_ : D3DERR_INVALIDCALL;
  }
  if (back_buffer_ != nullptr) back_buffer_->Release();
  if (auto_depth_ != nullptr) auto_depth_->Release();
  back_buffer_ = nullptr;
  auto_depth_ = nullptr;
  // Has to be stored before CreateImplicitSurfaces, which takes size and formats from it.
  parameters_ = *parameters;
  CreateImplicitSurfaces();
  ResetState();
  needs_reset_ = false;
  return D3D_OK;
}

// Only the source rectangle gets into the text; dest is ignored. The result stays
// D3DERR_DEVICELOST until a successful Reset, even when TestCooperativeLevel already answers
// D3DERR_DEVICENOTRESET.
HRESULT RecordingDevice::Present(const RECT* source, const RECT* dest) {
  if (source != nullptr) {
    Log(Format("Present(%d, %d, %d, %d)", source->left, source->top, source->right, source->bottom));
  } else {
    Log("Present()");
  }
  return needs_reset_ ? D3DERR_DEVICELOST : D3D_OK;
}

HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS8* caps) {
  if (caps == nullptr) return D3DERR_INVALIDCALL;
  *caps = caps_;
  return D3D_OK;
}

// There is one back buffer, so only index 0 is valid. The caller receives a reference and must
// release it before Reset, which is refused while it is held.
HRESULT RecordingDevice::GetBackBuffer(uint32_t index, D3DBACKBUFFER_TYPE, GfxSurface** surface) {
  if (surface == nullptr || index != 0 || back_buffer_ == nullptr) return D3DERR_INVALIDCALL;
  back_buffer_->AddRef();
  *surface = back_buffer_;
  return D3D_OK;
}

HRESULT RecordingDevice::GetRenderTarget(GfxSurface** surface) {
  if (surface == nullptr || render_target_.resource == nullptr) return D3DERR_INVALIDCALL;
  render_target_.resource->AddRef();
  *surface = render_target_.resource;
  return D3D_OK;
}

HRESULT RecordingDevice::GetDepthStencilSurface(GfxSurface** surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = depth_stencil_.resource;
  if (*surface == nullptr) return D3DERR_NOTFOUND;
  (*surface)->AddRef();
  return D3D_OK;
}

// The two nulls differ: a null target keeps the current one, a null depth surface unbinds depth.
// The viewport is set to the full target afterwards, even if only the depth surface changed, so a
// custom viewport must be set again.
HRESULT RecordingDevice::SetRenderTarget(GfxSurface* target, GfxSurface* depth_stencil) {
  Log("SetRenderTarget(" + Name(target) + ", " + Name(depth_stencil) + ")");
  if (target != nullptr) {
    D3DSURFACE_DESC desc{};
    target->GetDesc(&desc);
    // Tested before either slot changes, so a refused target leaves both bindings and the viewport
    // alone.
    if ((desc.Usage & D3DUSAGE_RENDERTARGET) == 0) return D3DERR_INVALIDCALL;
    Bind(render_target_, target);
  }
  Bind(depth_stencil_, depth_stencil);
  D3DSURFACE_DESC desc{};
  // Asks the bound surface and not the argument, which may be null.
  render_target_.resource->GetDesc(&desc);
  state_.SetViewport(D3DVIEWPORT8{0, 0, desc.Width, desc.Height, 0.0f, 1.0f});
  return D3D_OK;
}

// Sets the pattern for the other creators: log, check the arguments, clear the output, take a
// planned failure, create, track, name. Refused calls are therefore logged too, and the output is
// left untouched if the first check fails but null if a later step does.
HRESULT RecordingDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                       D3DFORMAT format, D3DPOOL pool, GfxTexture** texture) {
  // Logged with the level count as requested, before it is adjusted below.
  Log(Format("CreateTexture(%u, %u, %u, %u, %u, %u)", width, height, levels, usage, format, pool));
  if (texture == nullptr || width == 0 || height == 0 || FindFormatInfo(format) == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *texture = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  if ((usage & D3DUSAGE_RENDERTARGET) != 0 && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  const uint32_t full_chain = FullMipChainLength(width, height);
  // 0 asks for the full chain, and a count beyond it is cut down to it.
  if (levels == 0 || levels > full_chain) levels = full_chain;
  // False only for a default-pool texture without D3DUSAGE_DYNAMIC.
  const bool memory_backed = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
  auto* created = new MemoryTexture(this, width, height, levels, usage, format, pool, memory_backed);
  // Makes the texture visible to Reset and the destructor. The set takes no reference, so the
  // caller alone decides how long the texture lives.
  resources_.insert(created);
  *texture = created;
  // Called for its side effect: numbers are given in order of creation, not of first use.
  Name(created);
  return D3D_OK;
}

HRESULT RecordingDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                           D3DPOOL pool, GfxCubeTexture** texture) {
  Log(Format("CreateCubeTexture(%u, %u, %u, %u, %u)", edge, levels, usage, format, pool));
  if (texture == nullptr || edge == 0 || FindFormatInfo(format) == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  if ((usage & D3DUSAGE_RENDERTARGET) != 0 && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  // The faces are square, so the edge serves as both width and height.
  const uint32_t full_chain = FullMipChainLength(edge, edge);
  if (levels == 0 || levels > full_chain) levels = full_chain;
  const bool memory_backed = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC) != 0;
  auto* created = new MemoryCubeTexture(this, edge, levels, usage, format, pool, memory_backed);
  resources_.insert(created);
  *texture = created;
  Name(created);
  return D3D_OK;
}

HRESULT RecordingDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                            GfxVertexBuffer** buffer) {
  Log(Format("CreateVertexBuffer(%u, %u, 0x%X, %u)", length, usage, fvf, pool));
  if (buffer == nullptr || length == 0) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  auto* created = new MemoryVertexBuffer(this, length, usage, fvf, pool);
  resources_.insert(created);
  *buffer = created;
  Name(created);
  return D3D_OK;
}

HRESULT RecordingDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                           GfxIndexBuffer** buffer) {
  Log(Format("CreateIndexBuffer(%u, %u, %u, %u)", length, usage, format, pool));
  // The two index formats are the only ones accepted, so a texture format is refused before a
  // planned failure is used up.
  if (buffer == nullptr || length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) {
    return D3DERR_INVALIDCALL;
  }
  *buffer = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  auto* created = new MemoryIndexBuffer(this, length, usage, format, pool);
  resources_.insert(created);
  *buffer = created;
  Name(created);
  return D3D_OK;
}

// The multisample type is ignored, and lockable reaches the surface without appearing in the text.
// The surface is in the default pool, so it blocks Reset until released.
HRESULT RecordingDevice::CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE, int32_t lockable, GfxSurface** surface) {
  Log(Format("CreateRenderTarget(%u, %u, %u)", width, height, format));
  if (surface == nullptr || width == 0 || height == 0 || FindFormatInfo(format) == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  auto* created =
      new MemorySurface(this, width, height, format, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, lockable != 0);
  resources_.insert(created);
  *surface = created;
  Name(created);
  return D3D_OK;
}

HRESULT RecordingDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                                   D3DMULTISAMPLE_TYPE, GfxSurface** surface) {
  Log(Format("CreateDepthStencilSurface(%u, %u, %u)", width, height, format));
  // Unlike the other surfaces, this one must have a depth format. As with the automatic depth
  // surface, the last argument makes it not lockable.
  if (surface == nullptr || width == 0 || height == 0 || !IsDepthFormat(format)) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  auto* created =
      new MemorySurface(this, width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, false);
  resources_.insert(created);
  *surface = created;
  Name(created);
  return D3D_OK;
}

HRESULT RecordingDevice::CreateImageSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                            GfxSurface** surface) {
  Log(Format("CreateImageSurface(%u, %u, %u)", width, height, format));
  if (surface == nullptr || width == 0 || height == 0 || FindFormatInfo(format) == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *surface = nullptr;
  if (const HRESULT failure = TakeCreateFailure(); Failed(failure)) return failure;
  // In system memory, so it may stay alive across a Reset. It has no usage flags, hence
  // SetRenderTarget won't take it as a target.
  auto* created = new MemorySurface(this, width, height, format, 0, D3DPOOL_SYSTEMMEM, true);
  resources_.insert(created);
  *surface = created;
  Name(created);
  return D3D_OK;
}

// Copies no pixels. The text gives the number of rectangles but not their values, and the result
// depends only on the two surfaces being present.
HRESULT RecordingDevice::CopyRects(GfxSurface* source, const RECT*, uint32_t count, GfxSurface* dest,
                                   const POINT*) {
  Log("CopyRects(" + Name(source) + ", " + std::to_string(count) + ", " + Name(dest) + ")");
  return source != nullptr && dest != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

// Moves no data either; only the pair of names is recorded.
HRESULT RecordingDevice::UpdateTexture(GfxBaseTexture* source, GfxBaseTexture* dest) {
  Log("UpdateTexture(" + Name(source) + ", " + Name(dest) + ")");
  return source != nullptr && dest != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

// Scenes don't nest: a second call before EndScene is logged and refused. Reset closes an open
// scene through ResetState, and the draw calls don't ask whether one is open.
HRESULT RecordingDevice::BeginScene() {
  Log("BeginScene()");
  if (in_scene_) return D3DERR_INVALIDCALL;
  in_scene_ = true;
  return D3D_OK;
}

HRESULT RecordingDevice::EndScene() {
  Log("EndScene()");
  if (!in_scene_) return D3DERR_INVALIDCALL;
  in_scene_ = false;
  return D3D_OK;
}

HRESULT RecordingDevice::Clear(uint32_t count, const D3DRECT*, uint32_t flags, D3DCOLOR color, float z,
                               uint32_t stencil) {
  // The color is written as eight hex digits, so 0xFF shows as 0x000000FF.
  Log(Format("Clear(%u, %u, 0x%08X, %g, %u)", count, flags, color, static_cast<double>(z), stencil));
  return D3D_OK;
}

// The text holds only the number of the transform; its values are to be read from state() or
// GetTransform. Unknown numbers are refused here and in GetTransform, before they get to the
// stored state.
HRESULT RecordingDevice::SetTransform(uint32_t state, const D3DMATRIX* matrix) {
  Log(Format("SetTransform(%u)", state));
  if (matrix == nullptr || !state_.IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  state_.SetTransform(state, *matrix);
  return D3D_OK;
}

HRESULT RecordingDevice::GetTransform(uint32_t state, D3DMATRIX* matrix) {
  if (matrix == nullptr || !state_.IsKnownTransform(state)) return D3DERR_INVALIDCALL;
  *matrix = state_.transform(state);
  return D3D_OK;
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT8* viewport) {
  // Comes before the log line, which reads the fields, so a null viewport leaves no trace in the
  // calls.
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  Log(Format("SetViewport(%u, %u, %u, %u)", viewport->X, viewport->Y, viewport->Width, viewport->Height));
  state_.SetViewport(*viewport);
  return D3D_OK;
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT8* viewport) {
  if (viewport == nullptr) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport();
  return D3D_OK;
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL8* material) {
  Log("SetMaterial()");
  if (material == nullptr) return D3DERR_INVALIDCALL;
  state_.SetMaterial(*material);
  return D3D_OK;
}

HRESULT RecordingDevice::GetMaterial(D3DMATERIAL8* material) {
  if (material == nullptr) return D3DERR_INVALIDCALL;
  *material = state_.material();
  return D3D_OK;
}

HRESULT RecordingDevice::SetLight(uint32_t index, const D3DLIGHT8* light) {
  Log(Format("SetLight(%u)", index));
  if (light == nullptr) return D3DERR_INVALIDCALL;
  state_.SetLight(index, *light);
  return D3D_OK;
}

// An index for which the state has no slot is an error, not a default light.
HRESULT RecordingDevice::GetLight(uint32_t index, D3DLIGHT8* light) {
  const LightSlot* slot = state_.FindLight(index);
  if (light == nullptr || slot == nullptr) return D3DERR_INVALIDCALL;
  *light = slot->light;
  return D3D_OK;
}

HRESULT RecordingDevice::LightEnable(uint32_t index, int32_t enable) {
  Log(Format("LightEnable(%u, %d)", index, enable));
  // Any nonzero value counts as on; enabling with 5 logs 5 but reads back as 1.
  state_.EnableLight(index, enable != 0);
  return D3D_OK;
}

HRESULT RecordingDevice::GetLightEnable(uint32_t index, int32_t* enable) {
  const LightSlot* slot = state_.FindLight(index);
  if (enable == nullptr || slot == nullptr) return D3DERR_INVALIDCALL;
  *enable = slot->enabled ? 1 : 0;
  return D3D_OK;
}

HRESULT RecordingDevice::SetRenderState(uint32_t state, uint32_t value) {
  Log(Format("SetRenderState(%u, %u)", state, value));
  // The bound protects the stored state from numbers out of range. The call is already logged by
  // then, so tests see refused states too.
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  state_.SetRenderState(state, value);
  return D3D_OK;
}

HRESULT RecordingDevice::GetRenderState(uint32_t state, uint32_t* value) {
  if (value == nullptr || state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  *value = state_.render_state(state);
  return D3D_OK;
}

// Null empties the stage and is logged as "SetTexture(0, null)".
HRESULT RecordingDevice::SetTexture(uint32_t stage, GfxBaseTexture* texture) {
  Log(Format("SetTexture(%u, ", stage) + Name(texture) + ")");
  if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  Bind(textures_[stage], texture);
  return D3D_OK;
}

// An empty stage is a success with a null texture, unlike a missing depth surface in
// GetDepthStencilSurface. A texture that is returned carries a new reference for the caller to
// release.
HRESULT RecordingDevice::GetTexture(uint32_t stage, GfxBaseTexture** texture) {
  if (texture == nullptr || stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
  *texture = textures_[stage].resource;
  if (*texture != nullptr) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT RecordingDevice::SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) {
  Log(Format("SetTextureStageState(%u, %u, %u)", stage, state, value));
  if (stage >= kTextureStageCount || state >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  state_.SetStageState(stage, state, value);
  return D3D_OK;
}

HRESULT RecordingDevice::GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) {
  if (value == nullptr || stage >= kTextureStageCount || state >= kTextureStageStateCount) {
    return D3DERR_INVALIDCALL;
  }
  *value = state_.stage_state(stage, state);
  return D3D_OK;
}

HRESULT RecordingDevice::SetVertexShader(uint32_t fvf) {
  Log(Format("SetVertexShader(0x%X)", fvf));
  state_.SetFvf(fvf);
  return D3D_OK;
}

HRESULT RecordingDevice::GetVertexShader(uint32_t* fvf) {
  if (fvf == nullptr) return D3DERR_INVALIDCALL;
  *fvf = state_.fvf();
  return D3D_OK;
}

// A call reads like "SetStreamSource(0, #1, 24)". The stride is stored even when the buffer is
// null.
HRESULT RecordingDevice::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) {
  Log(Format("SetStreamSource(%u, ", stream) + Name(buffer) + Format(", %u)", stride));
  if (stream >= streams_.size()) return D3DERR_INVALIDCALL;
  Bind(streams_[stream], buffer);
  strides_[stream] = stride;
  return D3D_OK;
}

HRESULT RecordingDevice::GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* stride) {
  if (buffer == nullptr || stride == nullptr || stream >= streams_.size()) return D3DERR_INVALIDCALL;
  *buffer = streams_[stream].resource;
  *stride = strides_[stream];
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

// The base index is only stored and given back by GetIndices; the draw calls here don't add it to
// anything.
HRESULT RecordingDevice::SetIndices(GfxIndexBuffer* buffer, uint32_t base_vertex_index) {
  Log("SetIndices(" + Name(buffer) + Format(", %u)", base_vertex_index));
  Bind(indices_, buffer);
  base_vertex_ = base_vertex_index;
  return D3D_OK;
}

HRESULT RecordingDevice::GetIndices(GfxIndexBuffer** buffer, uint32_t* base_vertex_index) {
  if (buffer == nullptr || base_vertex_index == nullptr) return D3DERR_INVALIDCALL;
  *buffer = indices_.resource;
  *base_vertex_index = base_vertex_;
  if (*buffer != nullptr) (*buffer)->AddRef();
  return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start_vertex,
                                       uint32_t primitive_count) {
  Log(Format("DrawPrimitive(%u, %u, %u)", type, start_vertex, primitive_count));
  // Stream 0 is the only thing checked; the vertex range and primitive count are not compared with
  // the buffer's size.
  return streams_[0].resource != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t min_index,
                                              uint32_t vertex_count, uint32_t start_index,
                                              uint32_t primitive_count) {
  Log(Format("DrawIndexedPrimitive(%u, %u, %u, %u, %u)", type, min_index, vertex_count, start_index,
             primitive_count));
  return streams_[0].resource != nullptr && indices_.resource != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count,
                                         const void* vertices, uint32_t stride) {
  Log(Format("DrawPrimitiveUP(%u, %u, %u)", type, primitive_count, stride));
  // As in Direct3D 8, drawing from user memory leaves stream 0 unbound. A DrawPrimitive right
  // after it fails until SetStreamSource is called again. This happens even when vertices is null.
  Bind(streams_[0], static_cast<GfxVertexBuffer*>(nullptr));
  return vertices != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT RecordingDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_vertex_index,
                                                uint32_t vertex_count, uint32_t primitive_count,
                                                const void* indices, D3DFORMAT index_format,
                                                const void* vertices, uint32_t stride) {
  Log(Format("DrawIndexedPrimitiveUP(%u, %u, %u, %u, %u, %u)", type, min_vertex_index, vertex_count,
             primitive_count, index_format, stride));
  // Both the vertex stream and the index buffer are dropped, so the next DrawIndexedPrimitive
  // needs SetStreamSource and SetIndices first.
  Bind(streams_[0], static_cast<GfxVertexBuffer*>(nullptr));
  Bind(indices_, static_cast<GfxIndexBuffer*>(nullptr));
  return vertices != nullptr && indices != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

}  // namespace kwal::platform
