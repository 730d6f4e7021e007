/*
 * Answers Direct3D adapter, mode, format and capability queries from an OpenGL context, and
 * creates devices on that context. A factory first makes the context, for an SDL window or without
 * one, then builds a desktop mode and a mode list and hands the three to GlGfxSystem. Its
 * constructor makes the context current because it queries OpenGL straight away; its fields do not
 * change afterwards, so the checks are look-ups in the format tables and in what was read then.
 * CreateDevice completes the present parameters and passes the shared context on to GlDevice.
 * HeadlessDevice holds a system and its device together and releases the device first.
 */
#include "platform/gfx/gl_system.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_device.h"
#include "platform/gfx/gl_format.h"

namespace kwal::platform {
namespace {

// Formats with alpha are left out: a display mode has no alpha channel, only a back buffer may
// have one.
bool IsDisplayFormat(D3DFORMAT format) {
  return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

// X8R8G8B8 as the display with A8R8G8B8 as the back buffer therefore passes CheckDeviceType, while
// A8R8G8B8 as the display does not.
bool IsBackBufferFormat(D3DFORMAT format) { return IsDisplayFormat(format) || format == D3DFMT_A8R8G8B8; }

// Text longer than capacity - 1 is cut and still terminated. A null text becomes an empty string,
// which matters because glGetString returns null on an error.
void CopyText(char* target, size_t capacity, const char* text) {
  std::snprintf(target, capacity, "%s", text != nullptr ? text : "");
}

class GlGfxSystem final : public GfxSystem {
 public:
  // The context must not be null, as it is used at once; both factories return before this point
  // when they have none.
  GlGfxSystem(std::shared_ptr<GlContext> context, D3DDISPLAYMODE desktop, std::vector<D3DDISPLAYMODE> modes)
      : context_(std::move(context)), desktop_(desktop), modes_(std::move(modes)) {
    context_->MakeCurrent();
    std::memset(&identifier_, 0, sizeof identifier_);
    CopyText(identifier_.Driver, sizeof identifier_.Driver,
             reinterpret_cast<const char*>(glGetString(GL_VENDOR)));
    CopyText(identifier_.Description, sizeof identifier_.Description,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // S3TC is an extension, so CheckDeviceFormat refuses compressed formats when the driver lacks
    // it.
    s3tc_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    GLint max_texture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
    // A driver limit of 16384 is reported as 4096, and a query that leaves the 0 in place gives
    // 256. Clamping the signed value first keeps a negative one from turning into a huge unsigned
    // size.
    max_texture_ = static_cast<uint32_t>(std::clamp(max_texture, 256, 4096));
  }

  uint32_t GetAdapterCount() override { return 1; }

  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER8* identifier) override {
    if (adapter != 0 || identifier == nullptr) return D3DERR_INVALIDCALL;
    *identifier = identifier_;
    return D3D_OK;
  }

  // The result is a count, not an HRESULT, so an unknown adapter is answered with 0 modes instead
  // of an error.
  uint32_t GetAdapterModeCount(uint32_t adapter) override {
    return adapter == 0 ? static_cast<uint32_t>(modes_.size()) : 0;
  }

  // Valid indices run from 0 to GetAdapterModeCount - 1. The headless system has 5 sizes in 2
  // formats, so index 9 is the last one: 1280 x 1024 in R5G6B5.
  HRESULT EnumAdapterModes(uint32_t adapter, uint32_t mode, D3DDISPLAYMODE* display_mode) override {
    if (adapter != 0 || mode >= modes_.size() || display_mode == nullptr) return D3DERR_INVALIDCALL;
    *display_mode = modes_[mode];
    return D3D_OK;
  }

  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* display_mode) override {
    if (adapter != 0 || display_mode == nullptr) return D3DERR_INVALIDCALL;
    *display_mode = desktop_;
    return D3D_OK;
  }

  // Bad arguments give D3DERR_INVALIDCALL, while a well-formed question about an unsupported
  // combination gives D3DERR_NOTAVAILABLE. The other checks below keep the same distinction. The
  // unnamed last argument has no influence on the answer.
  HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT display_format,
                          D3DFORMAT back_buffer_format, int32_t) override {
    if (adapter != 0 || !KnownType(type)) return D3DERR_INVALIDCALL;
    return IsDisplayFormat(display_format) && IsBackBufferFormat(back_buffer_format) ? D3D_OK
                                                                                     : D3DERR_NOTAVAILABLE;
  }

  HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, uint32_t usage,
                            D3DRESOURCETYPE resource_type, D3DFORMAT check_format) override {
    if (adapter != 0 || !KnownType(type)) return D3DERR_INVALIDCALL;
    // Depth formats are looked up through GlDepthFormat and not in the colour format table, so
    // this case must be settled first. The resource type is not looked at here.
    if ((usage & D3DUSAGE_DEPTHSTENCIL) != 0) {
      return GlDepthFormat(check_format) != 0 ? D3D_OK : D3DERR_NOTAVAILABLE;
    }
    const GlFormat* format = FindGlFormat(check_format);
    if (format == nullptr || (format->compressed && !s3tc_)) return D3DERR_NOTAVAILABLE;
    if ((usage & D3DUSAGE_RENDERTARGET) != 0 && !format->render_target) return D3DERR_NOTAVAILABLE;
    // Other resource types, such as volume textures, are refused even when the format itself is
    // known.
    if (resource_type != D3DRTYPE_TEXTURE && resource_type != D3DRTYPE_CUBETEXTURE &&
        resource_type != D3DRTYPE_SURFACE) {
      return D3DERR_NOTAVAILABLE;
    }
    return D3D_OK;
  }

  HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, int32_t,
                                     D3DMULTISAMPLE_TYPE multisample) override {
    if (adapter != 0 || !KnownType(type)) return D3DERR_INVALIDCALL;
    // CreateDevice refuses multisampling as well, so the two answers agree.
    return multisample == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                 D3DFORMAT depth_stencil_format) override {
    if (adapter != 0 || !KnownType(type)) return D3DERR_INVALIDCALL;
    // The display and render target formats are ignored: a known depth format is accepted with
    // whatever colour format it is paired with.
    return GlDepthFormat(depth_stencil_format) != 0 ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS8* caps) override {
    if (adapter != 0 || !KnownType(type) || caps == nullptr) return D3DERR_INVALIDCALL;
    *caps = MakeCaps(type);
    return D3D_OK;
  }

  // The parameters are both input and output: sizes of 0 are filled in within the caller's
  // structure. The window and behaviour flag arguments are not used.
  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, void*, uint32_t, D3DPRESENT_PARAMETERS* parameters,
                       GfxDevice** device) override {
    if (adapter != 0 || !KnownType(type) || device == nullptr || parameters == nullptr)
      return D3DERR_INVALIDCALL;
    // The depth format counts only when an automatic depth buffer is requested, so D3DFMT_UNKNOWN
    // passes with EnableAutoDepthStencil off.
    if (!IsBackBufferFormat(parameters->BackBufferFormat) ||
        (parameters->EnableAutoDepthStencil && GlDepthFormat(parameters->AutoDepthStencilFormat) == 0) ||
        parameters->MultiSampleType != D3DMULTISAMPLE_NONE) {
      return D3DERR_INVALIDCALL;
    }
    if (parameters->Windowed) {
      // A windowed back buffer of size 0 takes the window's client size.
      int width = 0;
      int height = 0;
      context_->GetDrawableSize(&width, &height);
      // Width and height are filled in independently. A request for 800 x 0 in a 1024 x 768 window
      // becomes 800 x 768; 640 and 480 serve when the drawable size is not positive.
      if (parameters->BackBufferWidth == 0) parameters->BackBufferWidth = width > 0 ? width : 640;
      if (parameters->BackBufferHeight == 0) parameters->BackBufferHeight = height > 0 ? height : 480;
    }
    GlDevice* created = nullptr;
    // The local pointer starts as null and is copied out whatever the result, so a failed call
    // overwrites *device too.
    const HRESULT result = GlDevice::Create(context_, type, MakeCaps(type), parameters, &created);
    *device = created;
    return result;
  }

 private:
  // The hardware and reference types are both served by the same OpenGL device; the type only
  // shows up in the caps.
  static bool KnownType(D3DDEVTYPE type) { return type == D3DDEVTYPE_HAL || type == D3DDEVTYPE_REF; }

  // The structure starts zeroed, so a capability that is not set here reads as unsupported.
  // GetDeviceCaps and CreateDevice both call this, which keeps the caps a program queries equal to
  // those its device is given.
  D3DCAPS8 MakeCaps(D3DDEVTYPE type) const {
    D3DCAPS8 caps{};
    caps.DeviceType = type;
    caps.AdapterOrdinal = 0;
    caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
    caps.RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_WFOG;
    caps.ZCmpCaps = 0xFF;
    caps.AlphaCmpCaps = 0xFF;
    caps.SrcBlendCaps = 0x1FFF;
    caps.DestBlendCaps = 0x1FFF;
    caps.MaxTextureWidth = max_texture_;
    caps.MaxTextureHeight = max_texture_;
    caps.MaxTextureRepeat = 8192;
    // With the ratio limit equal to the size limit, the shape is not restricted further: at a
    // limit of 4096, a 4096 x 1 texture is within both.
    caps.MaxTextureAspectRatio = max_texture_;
    caps.MaxAnisotropy = 16;
    caps.MaxVertexW = 1e10f;
    caps.StencilCaps = D3DSTENCILCAPS_ALL;
    caps.FVFCaps = 8;  // texture coordinate sets
    caps.TextureOpCaps = 0x03FFFFFF;
    // Both limits come from the same constant, so each blending stage can have a texture of its
    // own.
    caps.MaxTextureBlendStages = kTextureStageCount;
    caps.MaxSimultaneousTextures = kTextureStageCount;
    caps.MaxActiveLights = kMaxActiveLights;
    caps.MaxPointSize = 64.0f;
    caps.MaxPrimitiveCount = 0x00FFFFFF;
    caps.MaxVertexIndex = 0x00FFFFFF;
    caps.MaxStreams = 4;
    caps.MaxStreamStride = 256;
    return caps;
  }

  std::shared_ptr<GlContext> context_;
  D3DDISPLAYMODE desktop_;
  std::vector<D3DDISPLAYMODE> modes_;
  D3DADAPTER_IDENTIFIER8 identifier_;
  bool s3tc_ = false;
  uint32_t max_texture_ = 2048;
};

// The device renders 16-bit and 32-bit pictures alike, so every size the
// display offers is listed in both display formats.
void AddModeInBothFormats(std::vector<D3DDISPLAYMODE>* modes, uint32_t width, uint32_t height,
                          uint32_t refresh) {
  // The two entries of a size are neighbours, X8R8G8B8 first, so a mode's index depends on this
  // order.
  for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
    modes->push_back(D3DDISPLAYMODE{width, height, refresh, format});
  }
}

}  // namespace

std::unique_ptr<GfxSystem> CreateSdlGfxSystem(SDL_Window* window, std::string* error) {
  std::shared_ptr<GlContext> context = CreateSdlGlContext(window, error);
  if (!context) return nullptr;
  // SDL returns a negative index on failure, which becomes display 0.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_DisplayMode desktop_mode{};
  // These values stand when SDL cannot report the desktop mode.
  D3DDISPLAYMODE desktop{1280, 1024, 60, D3DFMT_X8R8G8B8};
  if (SDL_GetDesktopDisplayMode(display, &desktop_mode) == 0) {
    desktop.Width = static_cast<uint32_t>(desktop_mode.w);
    desktop.Height = static_cast<uint32_t>(desktop_mode.h);
    desktop.RefreshRate = static_cast<uint32_t>(desktop_mode.refresh_rate);
    // The test is for 16 and not for 32 because SDL counts 24 bits for formats without alpha such
    // as SDL_PIXELFORMAT_RGB888. Depths other than 16 are treated as X8R8G8B8.
    desktop.Format = SDL_BITSPERPIXEL(desktop_mode.format) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  }
  std::vector<D3DDISPLAYMODE> modes;
  // A negative count signals an error; the loop then does not run and the fallback below supplies
  // the modes.
  const int count = SDL_GetNumDisplayModes(display);
  for (int index = 0; index < count; ++index) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, index, &mode) != 0) continue;
    AddModeInBothFormats(&modes, static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                         static_cast<uint32_t>(mode.refresh_rate));
  }
  // Keeps the list from being empty: the desktop size is then offered in both formats, giving two
  // modes.
  if (modes.empty()) AddModeInBothFormats(&modes, desktop.Width, desktop.Height, desktop.RefreshRate);
  return std::make_unique<GlGfxSystem>(std::move(context), desktop, std::move(modes));
}

std::unique_ptr<GfxSystem> CreateHeadlessGfxSystem(std::string* error) {
  std::shared_ptr<GlContext> context = CreateHeadlessGlContext(error);
  if (!context) return nullptr;
  const D3DDISPLAYMODE desktop{1280, 1024, 60, D3DFMT_X8R8G8B8};
  std::vector<D3DDISPLAYMODE> modes;
  constexpr uint32_t kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 960}, {1280, 1024}};
  for (const auto& size : kSizes) AddModeInBothFormats(&modes, size[0], size[1], 60);
  return std::make_unique<GlGfxSystem>(std::move(context), desktop, std::move(modes));
}

D3DPRESENT_PARAMETERS MakeWindowedPresentParameters(uint32_t width, uint32_t height,
                                                    D3DFORMAT back_buffer_format,
                                                    D3DFORMAT depth_stencil_format) {
  D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = width;
  parameters.BackBufferHeight = height;
  parameters.BackBufferFormat = back_buffer_format;
  parameters.BackBufferCount = 1;
  parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
  parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters.Windowed = 1;
  // D3DFMT_UNKNOWN means no depth buffer. The flag must then be off, or CreateDevice would check
  // the format and reject the parameters.
  parameters.EnableAutoDepthStencil = depth_stencil_format != D3DFMT_UNKNOWN ? 1 : 0;
  parameters.AutoDepthStencilFormat = depth_stencil_format;
  // Direct3D lets a program lock the back buffer only when this flag is given at creation.
  parameters.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  return parameters;
}

HeadlessDevice::HeadlessDevice(HeadlessDevice&& other) noexcept
    : system(std::move(other.system)), device(other.device) {
  // The pointer is a plain one, so it has to be cleared by hand; otherwise both destructors would
  // release the single reference.
  other.device = nullptr;
}

HeadlessDevice& HeadlessDevice::operator=(HeadlessDevice&& other) noexcept {
  if (this != &other) {
    // The old device goes before the system is replaced below, since that assignment destroys the
    // old system. The self-assignment test keeps an object from releasing its own device.
    if (device != nullptr) device->Release();
    device = other.device;
    other.device = nullptr;
    system = std::move(other.system);
  }
  return *this;
}

// The body runs before the members are destroyed, so the system still exists while the device is
// released.
HeadlessDevice::~HeadlessDevice() {
  if (device != nullptr) device->Release();
}

// On failure *out keeps what it held. On success it is first set to an empty value, which releases
// a device and system left from an earlier call.
HRESULT CreateHeadlessDevice(uint32_t width, uint32_t height, HeadlessDevice* out, std::string* error) {
  if (out == nullptr) return D3DERR_INVALIDCALL;
  std::unique_ptr<GfxSystem> system = CreateHeadlessGfxSystem(error);
  if (!system) return D3DERR_NOTAVAILABLE;
  D3DPRESENT_PARAMETERS parameters =
      MakeWindowedPresentParameters(width, height, D3DFMT_A8R8G8B8, D3DFMT_D24S8);
  GfxDevice* device = nullptr;
  const HRESULT result = system->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                              &parameters, &device);
  // The local system is destroyed on return, so a failed creation leaves nothing for the caller to
  // release.
  if (Failed(result)) {
    if (error != nullptr) *error = "device creation failed";
    return result;
  }
  *out = HeadlessDevice{};
  out->system = std::move(system);
  out->device = device;
  return D3D_OK;
}

}  // namespace kwal::platform
