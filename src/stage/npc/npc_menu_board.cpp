/*
 * Draws a menu figure into a texture of its own and puts that texture on the screen as a sprite.
 * DrawFigure keeps the screen's target, viewport and render switches, binds the board, clears it,
 * lets RenderIntoBoard aim the shared camera and draw the model, and then gives back what it
 * borrowed before it queues the sprite. The board and its depth surface exist as a pair or not at
 * all, and without them drawing is skipped. The constructor and destructor keep a shared list of
 * live boards, through which the surfaces are dropped and made again around a device loss.
 */
#include "stage/npc/npc_menu_board.h"

#include <vector>

#include "engine/direction_angles.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "platform/gfx/d3d_format.h"
#include "render2d/preview_lights.h"
#include "render2d/sheet_rects.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/texture_device.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

using platform::Failed;
using platform::GfxDevice;
using platform::GfxSurface;
using platform::Succeeded;

// 16-bit angle units, 65,536 to a full turn: 65,536 / 360 = 182.04.
constexpr float kOneDegree = 182.04445f;
// About 0.7 degrees, added on a skipped frame too. A drawn frame also adds kOneDegree in
// RenderIntoBoard, so it turns the figure by 128 + 182 = 310 units, about 1.7 degrees.
constexpr std::int32_t kBoardSpinStep = 128;

// The pointers are not owned: the constructor adds a board and the destructor takes it out. Being
// local to the function, the list exists from its first use, whatever the order in which globals
// are set up.
std::vector<NpcMenuDispTask2*>& Boards() {
  static std::vector<NpcMenuDispTask2*> boards;
  return boards;
}

// Nulls the caller's own pointer, so a second call does nothing.
void ReleaseSurface(GfxSurface*& surface) {
  if (surface != nullptr) surface->Release();
  surface = nullptr;
}

// The depth format of the depth surface bound now (D24S8 when none is).
platform::D3DFORMAT CurrentDepthFormat(GfxDevice& device) {
  // The getter hands out a reference of its own, which has to be released here or the depth
  // surface would outlive its owner.
  GfxSurface* depth = nullptr;
  platform::D3DFORMAT format = platform::D3DFMT_D24S8;
  if (Succeeded(device.GetDepthStencilSurface(&depth)) && depth != nullptr) {
    platform::D3DSURFACE_DESC desc{};
    if (Succeeded(depth->GetDesc(&desc))) format = desc.Format;
    depth->Release();
  }
  return format;
}

// The depth states of a 3D scene, set while the figure draws into the board
// and given back afterwards.
struct DepthState {
  std::uint32_t state;
  std::uint32_t value;
};
// ScreenTarget::states is matched to this table by index, so its size follows the table and a
// state added here is saved and given back without further code.
constexpr std::array<DepthState, 3> kBoardDepthStates = {{
    {platform::D3DRS_ZENABLE, 1},
    {platform::D3DRS_ZWRITEENABLE, 1},
    {platform::D3DRS_ZFUNC, platform::D3DCMP_LESSEQUAL},
}};

// What drawing into the board changes, kept to be given back.
struct ScreenTarget {
  // Both pointers hold references obtained from the device. There is no destructor, so a path that
  // leaves DrawFigure after they are fetched has to call Release.
  GfxSurface* colour = nullptr;
  GfxSurface* depth = nullptr;
  platform::D3DVIEWPORT8 viewport{};
  std::array<std::uint32_t, kBoardDepthStates.size()> states{};
  std::uint8_t overlay = 0;
  std::uint8_t defer = 0;
  std::uint8_t second_pass = 0;

  void Release() {
    ReleaseSurface(colour);
    ReleaseSurface(depth);
  }
};

// Meshes go to the bound target at once (none may wait in the draw list for
// the screen's flush), on the board's depth.
void RaiseBoardFlags(ScreenTarget& kept) {
  // The old values are taken before the switches are zeroed; LowerBoardFlags needs this same
  // object to undo the change.
  kept.overlay = KzOverlayDraw;
  kept.defer = KzDeferModels;
  kept.second_pass = KzSecondPass;
  KzOverlayDraw = 0;
  KzDeferModels = 0;
  KzSecondPass = 0;
  for (std::size_t i = 0; i < kBoardDepthStates.size(); ++i) {
    KzGetRenderState(kBoardDepthStates[i].state, &kept.states[i]);
    KzSetRenderState(kBoardDepthStates[i].state, kBoardDepthStates[i].value);
  }
}

void LowerBoardFlags(const ScreenTarget& kept) {
  for (std::size_t i = 0; i < kBoardDepthStates.size(); ++i) {
    KzSetRenderState(kBoardDepthStates[i].state, kept.states[i]);
  }
  KzOverlayDraw = kept.overlay;
  KzDeferModels = kept.defer;
  KzSecondPass = kept.second_pass;
}

}  // namespace

std::uint32_t BoardClearFlags(platform::D3DFORMAT depth_format) {
  std::uint32_t flags = platform::D3DCLEAR_TARGET | platform::D3DCLEAR_ZBUFFER;
  // The figure uses no stencil, but clearing the depth of a combined depth
  // and stencil buffer alone must keep every stencil byte: a read and a
  // write of each pixel, where clearing both is one fill.
  const platform::FormatInfo* info = platform::FindFormatInfo(depth_format);
  // The stencil bit is added only for a format known to have stencil, because Direct3D rejects a
  // stencil clear on a buffer without one. D24S8 has 8 stencil bits, so it gets all three flags.
  if (info != nullptr && info->stencil_bits > 0) flags |= platform::D3DCLEAR_STENCIL;
  return flags;
}

std::int32_t FigureBoardCameraPath(std::int32_t view_kind, bool female) {
  if (view_kind == 0) return female ? 331 : 329;
  if (view_kind == 1) return female ? 332 : 330;
  return -1;
}

// The base constructor has already loaded the body and started the Ctrl state. source_rect stays
// empty until SetScreenRect is called with fit, or SetSourceSpan is called, so one of them has to
// come before the sprite can show anything.
NpcMenuDispTask2::NpcMenuDispTask2(const NpcMenuPreset& from) : NpcMenuDispTask(from) {
  screen_rect = {};
  source_rect = {};
  view_kind = 0;
  CreateBoardSurfaces();
  RequestCpBankLoad(kFigureCameraPathBank);
  RequestMdlBankLoad(kFigureBoardModelBank);
  DrainLoadQueue();
  Boards().push_back(this);
}

NpcMenuDispTask2::~NpcMenuDispTask2() {
  std::erase(Boards(), this);
  ReleaseBoardSurfaces();
}

void NpcMenuDispTask2::CreateBoardSurfaces() {
  // Dropping the old pair first lets this be called on a board that still has its surfaces,
  // without leaking them.
  ReleaseBoardSurfaces();
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return;
  board = KzCreateTexture(kBoardTextureSize, kBoardTextureSize, kBoardTextureFlags);
  if (board == nullptr) return;
  // The board has its own depth buffer: the screen's may be smaller than the
  // board (640 x 480), and clearing it would wipe the screen's depth.
  const platform::D3DFORMAT depth_format = CurrentDepthFormat(*device);
  if (Failed(device->CreateDepthStencilSurface(kBoardTextureSize, kBoardTextureSize, depth_format,
                                               platform::D3DMULTISAMPLE_NONE, &board_depth_surface))) {
    board_depth_surface = nullptr;
    // A texture without a depth surface is given up too, so that a non-null board means both
    // exist.
    ReleaseBoardSurfaces();
    return;
  }
  board_clear_flags = BoardClearFlags(depth_format);
}

void NpcMenuDispTask2::ReleaseBoardSurfaces() {
  if (board != nullptr) KzTextureRelease(board);
  board = nullptr;
  ReleaseSurface(board_depth_surface);
}

void NpcMenuDispTask2::SetScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                     bool fit) {
  screen_rect = {x, y, x + width, y + height};
  // Without fit, or with an empty rectangle, the earlier source_rect stays. The size test also
  // keeps FittedBoardSourceRect from dividing by zero.
  if (fit && width > 0 && height > 0) source_rect = FittedBoardSourceRect(width, height);
}

BoardRect FittedBoardSourceRect(std::int32_t width, std::int32_t height) {
  float source_width = 0.0f;
  float source_height = 0.0f;
  // A portrait or square shape takes the full height and a width in proportion. For 130 x 350 the
  // width is 130 x 384 / 350 = 142.6, centred on x = 256, and after truncation the result is (184,
  // 0, 327, 384).
  if (width <= height) {
    source_width = static_cast<float>(width) * kBoardAreaHeight / static_cast<float>(height);
    source_height = kBoardAreaHeight;
  } else {
    source_width = kBoardAreaWidth;
    source_height = static_cast<float>(height) * kBoardAreaWidth / static_cast<float>(width);
  }
  return {static_cast<std::int32_t>(256.0f - source_width / 2.0f),
          static_cast<std::int32_t>(192.0f - source_height / 2.0f),
          static_cast<std::int32_t>(source_width / 2.0f + 256.0f),
          static_cast<std::int32_t>(source_height / 2.0f + 192.0f)};
}

void NpcMenuDispTask2::SetSourceSpan(std::int32_t x, std::int32_t width) {
  source_rect = {x, 0, x + width, kBoardAreaHeight};
}

bool NpcMenuDispTask2::ClearBoard(GfxDevice& device) {
  // Whole, every frame: a software renderer with worker threads hands a
  // whole clear to them, tile by tile, where it clears part of a target by
  // drawing a rectangle pixel by pixel; a graphics card clears a whole
  // buffer fastest too.
  return Succeeded(device.Clear(0, nullptr, board_clear_flags, 0, 1.0f, 0));
}

void NpcMenuDispTask2::RenderIntoBoard() {
  CameraTask* camera = GetCameraTask();
  CameraSlot& slot = camera->slots[camera->current_slot];
  // The slot belongs to the scene's camera and is changed in place below, so a full copy is kept
  // for the end of the method.
  const CameraSlot saved_slot = slot;
  const std::int32_t path = FigureBoardCameraPath(view_kind, IsFemale());
  if (path >= 0) {
    // A starting value only: the path evaluation gets a pointer to this field and may replace it.
    // Eye, target and roll go through locals instead, and reach the slot only when the evaluation
    // succeeds.
    slot.field_of_view = view_kind == 0 ? 20.0f : 45.0f;
    float eye[3] = {slot.position.x, slot.position.y, slot.position.z};
    float target[3] = {slot.look_at.x, slot.look_at.y, slot.look_at.z};
    std::int32_t roll = slot.roll;
    if (EvalPathTrack(path, 0.0f, eye, target, &roll, &slot.field_of_view)) {
      slot.position = {eye[0], eye[1], eye[2]};
      slot.look_at = {target[0], target[1], target[2]};
      slot.roll = roll;
    }
    CalcLookAngles(slot.look_at, slot.position, &slot.pitch, &slot.yaw);
    camera->UpdateViewAndProjection();
  }

  PushSceneLights();
  SetPreviewAmbient(1.0f, 0.25f, 0.25f, 0.25f);
  // Colour (0.45, 0.45, 0.4), from the figure's front right.
  SetPreviewLight(0.45f, 0.45f, 0.4f, 1.0f, -0.5f, 0.0f, -1.0f);

  // DrawCharacterModel overwrites the current matrix without saving it, so this push and the pop
  // below must enclose it.
  KzPushCurrent();
  LoadCameraViewMatrix();
  KzTranslate(position.x, position.y, position.z);
  RotateZYX(static_cast<Angle16>(angle_x), static_cast<Angle16>(angle_y), static_cast<Angle16>(angle_z));
  // Added after RotateZYX has read the angle, so this step does not affect the rotation just set.
  if (spin != 0) angle_y = static_cast<std::int32_t>(static_cast<float>(angle_y) + kOneDegree);
  StepMotion();
  DrawCharacterModel();
  KzPopMatrix();

  PopSceneLights();
  slot = saved_slot;
  // Restoring the slot alone is not enough: the view and projection were computed from the board's
  // camera and must be computed again for the screen.
  camera->UpdateViewAndProjection();
}

void NpcMenuDispTask2::DrawFigure() {
  // Comes before the early return, so the figure keeps turning on frames that are not drawn.
  if (spin != 0) angle_y += kBoardSpinStep;
  GfxDevice* device = KzGetDevice();
  if (!IsDrawFrame() || board == nullptr || board_depth_surface == nullptr || device == nullptr ||
      GetCameraTask() == nullptr || !IsCameraPathBankLoaded(kFigureCameraPathBank)) {
    return;
  }
  platform::GfxTexture* texture = board->image.texture;
  GfxSurface* surface = nullptr;
  if (texture == nullptr || Failed(texture->GetSurfaceLevel(0, &surface)) || surface == nullptr) return;
  ScreenTarget kept;
  if (Failed(device->GetRenderTarget(&kept.colour))) kept.colour = nullptr;
  if (Failed(device->GetDepthStencilSurface(&kept.depth))) kept.depth = nullptr;
  device->GetViewport(&kept.viewport);
  // Without the screen's colour target there would be nothing to bind back afterwards, so the
  // board is not bound at all.
  const bool bound =
      kept.colour != nullptr && Succeeded(device->SetRenderTarget(surface, board_depth_surface));
  // The device holds its own reference to a bound target, so this one can go whether or not the
  // binding succeeded.
  surface->Release();
  if (!bound) {
    kept.Release();
    return;
  }
  if (!ClearBoard(*device)) {
    device->SetRenderTarget(kept.colour, kept.depth);
    device->SetViewport(&kept.viewport);
    kept.Release();
    return;
  }
  // Set after the clear and after the binding, since binding a target resets the viewport to the
  // target's full size.
  KzSetViewport(0, 0, kBoardAreaWidth, kBoardAreaHeight);
  RaiseBoardFlags(kept);

  RenderIntoBoard();

  // The target goes back before the viewport, because binding it would overwrite a viewport set
  // earlier.
  const bool back = Succeeded(device->SetRenderTarget(kept.colour, kept.depth));
  KzSetViewport(static_cast<std::int32_t>(kept.viewport.X), static_cast<std::int32_t>(kept.viewport.Y),
                static_cast<std::int32_t>(kept.viewport.Width),
                static_cast<std::int32_t>(kept.viewport.Height));
  LowerBoardFlags(kept);
  kept.Release();
  // The sprite is meant for the screen, so it is left out when the screen's target could not be
  // bound again.
  if (!back) return;

  // Texture coordinates are fractions of the full 512, not of the 384 rows drawn: a source bottom
  // of 384 becomes 0.75, and a left edge of 184 becomes 0.359.
  const float size = static_cast<float>(kBoardTextureSize);
  DrawTextureRectUV(board_colour, board, static_cast<float>(screen_rect[0]),
                    static_cast<float>(screen_rect[1]), board_depth,
                    static_cast<float>(screen_rect[2] - screen_rect[0]),
                    static_cast<float>(screen_rect[3] - screen_rect[1]), kAnchorTopLeft,
                    static_cast<float>(source_rect[0]) / size, static_cast<float>(source_rect[1]) / size,
                    static_cast<float>(source_rect[2]) / size, static_cast<float>(source_rect[3]) / size);
}

NpcMenuDispTask2* CreateNpcMenuDispTask2(const NpcMenuPreset& preset) {
  return SpawnTask<NpcMenuDispTask2>(preset);
}

NpcMenuDispTask2* CreateNpcMenuDispTask2(int preset_index) {
  const NpcMenuPreset* preset = GetNpcMenuPreset(preset_index);
  return preset != nullptr ? CreateNpcMenuDispTask2(*preset) : nullptr;
}

// Leaves the list itself untouched, so the loop is not disturbed. The boards stay alive but draw
// nothing until RestoreNpcBoardSurfaces.
void ReleaseNpcBoardSurfaces() {
  for (NpcMenuDispTask2* board : Boards()) board->ReleaseBoardSurfaces();
}

void RestoreNpcBoardSurfaces() {
  for (NpcMenuDispTask2* board : Boards()) board->CreateBoardSurfaces();
}

int CountNpcBoards() { return static_cast<int>(Boards().size()); }

}  // namespace kwal
