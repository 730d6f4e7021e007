#pragma once
// `PopWindowTask`: the base of every pop-up window a front-end or profile
// screen puts over itself. The screen (the owner) creates the window as a
// child task, places it, opens it, reads its result once a frame and, once
// there is one, starts its deletion and forgets it:
//
//   auto* window = SpawnTask<YnExitWindowClass>();
//   window->SetPos(160, 200);
//   window->Open();
//   ...                                     // every frame:
//   if (window->GetResult() >= 0) {         // 0 yes, 1 no (or a list index)
//     window->Close();
//     window->StartDelete();
//     window = nullptr;
//   }
//
// The base grows the window open and shrinks it shut (0.05 a frame), and
// owns its place, depth and result. The classes add their texts, choices
// and drawing in a state of their own at priority 3, which runs after the
// animation step. A decision is written during the window's turn, after its
// owner's, so the owner sees it in the next frame.

#include <cstdint>

#include "engine/task_system.h"
#include "frontend/menu_cursor.h"

namespace kwal {

inline constexpr std::int16_t kPopNoResult = -1;
inline constexpr float kPopAnimationStep = 0.05f;
inline constexpr float kPopDefaultDepth = 8.0f;
// The priority of each class's own state.
inline constexpr std::int32_t kPopClassStatePriority = 3;

class PopWindowTask : public virtual SystemTask2 {
 public:
  // Holds the menu and system sheets, whose panels and labels every window
  // draws, for as long as the window lives.
  PopWindowTask();
  ~PopWindowTask() override;

  // "&PopWindowTask::Ctrl": the open and close animation.
  void Ctrl();

  void SetPos(float new_x, float new_y) {
    x = new_x;
    y = new_y;
  }
  void SetDepth(float new_depth) { depth = new_depth; }
  // Grows the window from nothing; input waits until it is full size.
  void Open();
  // Shrinks the window from full size.
  void Close();
  // Negative while there is no answer.
  std::int16_t GetResult() const { return result; }
  bool IsShown() const { return shown != 0; }
  // From now on the window neither draws nor takes input; the task ends as
  // soon as no animation runs (a close animation goes on unseen).
  void StartDelete();

  std::int16_t result = kPopNoResult;
  float scale = 0.0f;  // 0 invisible to 1 full size; also the panels' alpha
  std::int32_t opening = 1;
  std::int32_t animating = 0;
  float x = 0.0f;
  float y = 0.0f;
  float depth = kPopDefaultDepth;
  std::int32_t shown = 0;

 private:
  void DeleteWhenIdle();
};

// The choice cursor of the two-choice windows: two choices drawn one above
// the other (yes, then no), the cursor on no, Y and N deciding a second
// after they are pressed, F and J kept out.
void SetUpChoiceCursor(MenuCursor& cursor, MenuCursorCallback decide, MenuCursorCallback cancel,
                       void* window);

// White at the window's alpha.
std::uint32_t PopWhite(float scale);
// The common pieces: the black shade at 0.6 of the window's alpha, the
// plain panel and the title panel, and the yes and no labels with the
// chosen one marked (its cursor pulses with the class's blink counter,
// which this advances).
void DrawPopShade(float x, float y, float w, float h, float z, float scale);
void DrawPopPanel(float x, float y, float w, float h, float z, float scale);
void DrawPopTitlePanel(float x, float y, float w, float h, float z, float scale);
void DrawPopChoices(float x, float y, float z, int choice, std::int32_t& blink_counter);

// Font 0 in 16 x 16 cells, from a left x or centred on an x.
void DrawPopText(const char* text, float x, float y, float z, std::uint32_t argb);
void DrawPopTextCentred(const char* text, float x, float y, float z, std::uint32_t argb);

// Texts a window draws go into font 0's glyph cache while it lives.
void CachePopText(const char* text);
void ReleasePopText(const char* text);

// The byte length of the longest of `count` texts.
int LongestTextBytes(const char* const* texts, int count);

}  // namespace kwal
