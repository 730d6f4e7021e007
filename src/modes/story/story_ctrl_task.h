#pragma once
// `StoryCtrlTask`: the story's mode controller, spawned by a chapter's event
// script (spawn kind 29). The script drives the play; the controller only
// gives the chapter the mode kit and queues the chapter result's artwork.
// Its Exec does nothing.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"

namespace kwal {

class StoryCtrlTask : public ModeCtrlTask {
 public:
  StoryCtrlTask();
  void Exec() {}

  // The global play time when the chapter began: the chapter's result
  // counts its time from here.
  std::uint32_t chapter_start_frames = 0;
};

// Queues the result-sheet rows the result of this chapter and route shows.
void QueueStoryResultArtwork(int chapter, int route);

// `CreateStoryCtrlTask`: the spawner of kind 29.
void CreateStoryCtrlTask(std::span<const std::uint8_t> record);

}  // namespace kwal
