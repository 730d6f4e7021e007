#pragma once
// The screen shake of stage play. The quake level (StagePlayGlobals) is what
// asks for it: the bosses raise it, a hurt player raises it, and the
// post-player task lowers it by one a frame. While it is above 1 the 2D pass
// moves up and down by a rumble that dies away with the level.

namespace kwal {

// Once per game frame, after the scene's tasks: the offset of this frame's
// 2D pass. Nothing shakes while anything is open on the game-state stack
// (the pause among them) or on stage 70, whose camera never rolls either.
void StepScreenShake();
// At every scene change: no offset and no quake left for the next scene.
void ResetScreenShake();
// The offset in virtual-screen pixels, y up (the game frame passes x, -y).
void GetScreenShakeOffset(float* x, float* y);

// The offset of a quake level alone: sin(6144 x (level - 1)) x (level - 1)
// quarter pixels, 0 below level 2.
float ScreenShakeOffsetForLevel(int level);

}  // namespace kwal
