/*
 * Holds one fixed row per scene number: its role text, whether it can be entered, its default
 * successor and whether a pad press there leads back to the title. The scene number is the array
 * index, so a lookup is a plain access, and a compile-time check keeps the rows in that order.
 * RequestScene asks IsSceneNumberInUse before it accepts a number, while RequestNextScene and
 * TakeSceneRequest read the row of the current scene.
 */
#include "app/scenes/scene_table.h"

namespace kwal {
namespace {

// Following the successors from the boot gives 0, 3, 5, 3 and so on, a loop between logo and
// title; from stage play it gives 10, 11, 2, 0. Each successor named here is itself in use, which
// matters because RequestScene refuses the others. Unused numbers keep a row so that later scenes
// stay at their own index.
constexpr SceneTableRow kSceneTable[kSceneCount] = {
    // clang-format off
    // scene  role                              in use  next   pad returns to title
    { 0, "boot loader",                       true,    3,     false},
    { 1, "save-data check",                   true,    2,     false},
    { 2, "main menu",                         true,    0,     false},
    { 3, "logo",                              true,    5,     false},
    { 4, "attract",                           true,    5,     true},
    { 5, "title",                             true,    3,     true},
    { 6, "attract tutorial demonstration",    true,    3,     true},
    { 7, "none",                              false,   0,     true},
    { 8, "ranking",                           true,    5,     true},
    { 9, "ranking",                           true,    5,     true},
    {10, "stage play",                        true,   11,     false},
    {11, "game over",                         true,    2,     false},
    {12, "none",                              false,   0,     false},
    {13, "self-running play",                 true,    0,     false},
    {14, "options",                           true,    0,     false},
    {15, "light-gun adjustment",              true,    2,     false},
    {16, "save and load",                     true,    0,     false},
    {17, "movie",                             true,    2,     false},
    {18, "none",                              false,   0,     false},
    {19, "none",                              false,   0,     true},
    {20, "none",                              false,   0,     true},
    {21, "none",                              false,   0,     true},
    {22, "player selection",                  true,    0,     false},
    {23, "versus-boss selection",             true,    0,     false},
    {24, "player creation",                   true,    0,     false},
    {25, "player status",                     true,    0,     false},
    {26, "player mode selection",             true,    0,     false},
    {27, "none",                              false,   0,     false},
    {28, "quick game",                        true,    0,     false},
    {29, "player information",                true,    0,     false},
    {30, "touch-typing tutorial lessons",     true,    0,     false},
    {31, "none",                              false,   0,     false},
    {32, "network event",                     true,    0,     false},
    {33, "player advice",                     true,    0,     false},
    // clang-format on
};

// Compares each row's first field with its index. Swapping rows 8 and 9 would fail at index 8, and
// a row left out at the end would be zero-filled, carry scene 0 and fail as well.
constexpr bool RowsAreInSceneOrder() {
  for (int scene = 0; scene < kSceneCount; ++scene) {
    if (kSceneTable[scene].scene != scene) return false;
  }
  return true;
}
static_assert(RowsAreInSceneOrder());

}  // namespace

// Makes no range check: the number must lie in 0 to kSceneCount - 1, as the current scene's does.
const SceneTableRow& GetSceneRow(int scene) { return kSceneTable[scene]; }

// The range tests stand before the lookup so that -1 or 34 gives false without reading outside the
// table; 7 is in range but gives false through its row.
bool IsSceneNumberInUse(int scene) { return scene >= 0 && scene < kSceneCount && kSceneTable[scene].in_use; }

}  // namespace kwal
