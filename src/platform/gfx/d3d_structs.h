/*
 * Plain data records with no behaviour, passed between callers and the graphics layer. Field order
 * and width are part of the interface, so a field must not be moved, widened or inserted. The
 * light, material and matrix records have their sizes asserted at compile time. Records that hold
 * a pointer change size with the pointer width of the platform.
 */
#pragma once
// The records of the Direct3D 8 interface, field for field: colours, vectors,
// matrices (row-major, row vectors, translation in row 4), lights, materials,
// viewports, surface and buffer descriptions, present parameters, display
// modes, adapter identifiers and device capabilities.

#include <cstdint>

#include "platform/gfx/d3d_constants.h"
#include "platform/gfx/d3d_format.h"

namespace kwal::platform {

struct D3DCOLORVALUE {
  float r, g, b, a;
};

struct D3DVECTOR {
  float x, y, z;
};

// Indexed m[row][column], so with row vectors the translation sits in m[3][0] to m[3][2].
struct D3DMATRIX {
  float m[4][4];
};
static_assert(sizeof(D3DMATRIX) == 64);

constexpr D3DMATRIX kIdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Colours run Diffuse, Specular, Ambient here but Diffuse, Ambient, Specular in D3DMATERIAL8, so
// positional initialisers cannot be carried from one to the other.
struct D3DLIGHT8 {
  D3DLIGHTTYPE Type;
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Ambient;
  D3DVECTOR Position;
  D3DVECTOR Direction;
  float Range;
  float Falloff;
  float Attenuation0;
  float Attenuation1;
  float Attenuation2;
  float Theta;  // full angle of the inner cone, radians
  float Phi;    // full angle of the outer cone, radians
};
// 4 bytes of type, 3 colours of 16, 2 vectors of 12 and 7 floats of 4: 4 + 48 + 24 + 28 = 104.
static_assert(sizeof(D3DLIGHT8) == 104);

struct D3DMATERIAL8 {
  D3DCOLORVALUE Diffuse;
  D3DCOLORVALUE Ambient;
  D3DCOLORVALUE Specular;
  D3DCOLORVALUE Emissive;
  float Power;
};
// Four colours of 16 bytes and one float: 64 + 4 = 68.
static_assert(sizeof(D3DMATERIAL8) == 68);

struct D3DVIEWPORT8 {
  uint32_t X;
  uint32_t Y;
  uint32_t Width;
  uint32_t Height;
  float MinZ;
  float MaxZ;
};

struct D3DRECT {
  int32_t x1, y1, x2, y2;
};

struct RECT {
  int32_t left, top, right, bottom;
};

struct POINT {
  int32_t x, y;
};

// Pitch is the distance in bytes from one row to the next, so rows are reached by stepping pBits
// by Pitch and not by the width.
struct D3DLOCKED_RECT {
  int32_t Pitch;
  void* pBits;
};

// The first five fields match those of the two buffer descriptions below in type and order; only
// what follows Size differs.
struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  uint32_t Usage;
  D3DPOOL Pool;
  uint32_t Size;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  uint32_t Width;
  uint32_t Height;
};

struct D3DVERTEXBUFFER_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  uint32_t Usage;
  D3DPOOL Pool;
  uint32_t Size;
  uint32_t FVF;
};

struct D3DINDEXBUFFER_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  uint32_t Usage;
  D3DPOOL Pool;
  uint32_t Size;
};

// Windowed and EnableAutoDepthStencil are four-byte integers used as flags, so a one-byte bool
// would shift the fields after them. AutoDepthStencilFormat has a meaning only when
// EnableAutoDepthStencil is nonzero.
struct D3DPRESENT_PARAMETERS {
  uint32_t BackBufferWidth;
  uint32_t BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  uint32_t BackBufferCount;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  D3DSWAPEFFECT SwapEffect;
  void* hDeviceWindow;
  int32_t Windowed;
  int32_t EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  uint32_t Flags;
  uint32_t FullScreen_RefreshRateInHz;
  uint32_t FullScreen_PresentationInterval;
};

struct D3DDISPLAYMODE {
  uint32_t Width;
  uint32_t Height;
  uint32_t RefreshRate;
  D3DFORMAT Format;
};

// Both texts are fixed arrays, so each holds at most 511 characters and a terminator.
struct D3DADAPTER_IDENTIFIER8 {
  char Driver[512];
  char Description[512];
  uint32_t VendorId;
  uint32_t DeviceId;
  uint32_t SubSysId;
  uint32_t Revision;
};

// Mostly 32-bit words, with floats among them. Fields whose names end in Caps are bit sets to be
// tested with a mask, while the Max fields are limits to be compared.
struct D3DCAPS8 {
  D3DDEVTYPE DeviceType;
  uint32_t AdapterOrdinal;
  uint32_t Caps;
  uint32_t Caps2;
  uint32_t Caps3;
  uint32_t PresentationIntervals;
  uint32_t CursorCaps;
  uint32_t DevCaps;
  uint32_t PrimitiveMiscCaps;
  uint32_t RasterCaps;
  uint32_t ZCmpCaps;
  uint32_t SrcBlendCaps;
  uint32_t DestBlendCaps;
  uint32_t AlphaCmpCaps;
  uint32_t ShadeCaps;
  uint32_t TextureCaps;
  uint32_t TextureFilterCaps;
  uint32_t CubeTextureFilterCaps;
  uint32_t VolumeTextureFilterCaps;
  uint32_t TextureAddressCaps;
  uint32_t VolumeTextureAddressCaps;
  uint32_t LineCaps;
  uint32_t MaxTextureWidth;
  uint32_t MaxTextureHeight;
  uint32_t MaxVolumeExtent;
  uint32_t MaxTextureRepeat;
  uint32_t MaxTextureAspectRatio;
  uint32_t MaxAnisotropy;
  float MaxVertexW;
  float GuardBandLeft;
  float GuardBandTop;
  float GuardBandRight;
  float GuardBandBottom;
  float ExtentsAdjust;
  uint32_t StencilCaps;
  uint32_t FVFCaps;
  uint32_t TextureOpCaps;
  uint32_t MaxTextureBlendStages;
  uint32_t MaxSimultaneousTextures;
  uint32_t VertexProcessingCaps;
  uint32_t MaxActiveLights;
  uint32_t MaxUserClipPlanes;
  uint32_t MaxVertexBlendMatrices;
  uint32_t MaxVertexBlendMatrixIndex;
  float MaxPointSize;
  uint32_t MaxPrimitiveCount;
  uint32_t MaxVertexIndex;
  uint32_t MaxStreams;
  uint32_t MaxStreamStride;
  uint32_t VertexShaderVersion;
  uint32_t MaxVertexShaderConst;
  uint32_t PixelShaderVersion;
  float MaxPixelShaderValue;
};

}  // namespace kwal::platform
