#pragma once
// `NpcMenuDispTask2`: a menu figure rendered into a 512 x 512 board texture
// of its own (the upper 512 x 384 of it), seen through a camera taken from
// the figure camera paths of bank 27, and shown as a sprite in a screen
// rectangle. Boards live in one list so that a loss of the display device
// can release and restore their textures.
//
//   NpcMenuDispTask2* board = CreateNpcMenuDispTask2(*GetNpcMenuPreset(1));
//   board->SetScreenRect(60, 100, 130, 350, true);
//   board->SetVisible(true, false);

#include <array>
#include <cstdint>

#include "platform/gfx/gfx_device.h"
#include "render3d/texture.h"
#include "stage/npc/npc_menu_figure.h"

namespace kwal {

inline constexpr std::int32_t kBoardTextureSize = 512;
inline constexpr std::int32_t kBoardAreaWidth = 512;
inline constexpr std::int32_t kBoardAreaHeight = 384;
inline constexpr std::uint32_t kBoardTextureFlags = 0x100;  // a render target
inline constexpr std::int32_t kFigureBoardModelBank = 116;

// Rectangles as left, top, right, bottom.
using BoardRect = std::array<std::int32_t, 4>;

class NpcMenuDispTask2 : public NpcMenuDispTask {
 public:
  explicit NpcMenuDispTask2(const NpcMenuPreset& preset);
  ~NpcMenuDispTask2() override;

  // Renders the figure into the board and queues the board's sprite.
  void DrawFigure() override;

  void SetPos(float x, float y, float z) { position = {x, y, z}; }
  // (x, y, x + width, y + height); with `fit` the source rectangle becomes
  // the largest part of the rendered area with the screen rectangle's shape,
  // centred.
  void SetScreenRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, bool fit);
  // (x, 0, x + width, 384).
  void SetSourceSpan(std::int32_t x, std::int32_t width);
  void SetWideView() { view_kind = 1; }

  // The board texture and its depth surface, made again after a release.
  void CreateBoardSurfaces();
  void ReleaseBoardSurfaces();
  bool HasBoard() const { return board != nullptr; }

  KzTexture* board = nullptr;
  platform::GfxSurface* board_depth_surface = nullptr;
  // What each draw clears of the board and its depth surface.
  std::uint32_t board_clear_flags = 0;
  BoardRect screen_rect{};
  BoardRect source_rect{};
  std::int32_t view_kind = 0;  // 0 close view, 1 wide view

 private:
  // The figure drawn into the bound board; the camera slot is pointed at the
  // figure for it and put back afterwards.
  void RenderIntoBoard();
  // The bound board cleared for a new picture.
  bool ClearBoard(platform::GfxDevice& device);
};

// `CreateNpcMenuDispTask2`: the board in the creator's task list; null when
// the task heap is full, or for a preset index outside 0 to 6.
NpcMenuDispTask2* CreateNpcMenuDispTask2(const NpcMenuPreset& preset);
NpcMenuDispTask2* CreateNpcMenuDispTask2(int preset_index);

// The source rectangle fitted to a screen rectangle of that size: the
// largest part of the 512 x 384 rendered area with its shape, centred.
BoardRect FittedBoardSourceRect(std::int32_t width, std::int32_t height);

// Around a loss of the display device: every live board's texture released,
// or made again.
void ReleaseNpcBoardSurfaces();
void RestoreNpcBoardSurfaces();
// The live boards (tests).
int CountNpcBoards();

// What a board clears before each draw: colour and depth, and the stencil
// too when the depth format has one.
std::uint32_t BoardClearFlags(platform::D3DFORMAT depth_format);

// The camera path a figure's board is seen through: close view 329 (male) or
// 331 (female), wide view 330 or 332; -1 for any other view kind.
std::int32_t FigureBoardCameraPath(std::int32_t view_kind, bool female);

}  // namespace kwal
