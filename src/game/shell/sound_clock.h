#pragma once
// The sound's clock in runs that must repeat exactly (headless unpaced runs
// and replays): the output is frame-clocked, moved on by each game update
// (RunFrameStep), and the archive kit's server runs only at the game's own
// calls, so a voice or a piece of music ends at the same frame of every run
// however busy the machine is. Other runs keep the output device's clock
// and the kit's thread. In force while the object lives.

namespace kwal {

class SoundClockChoice {
 public:
  // `heard`: the frame-clocked mix still goes to the default output (a
  // replay in a window); otherwise it goes nowhere.
  SoundClockChoice(bool follow_frames, bool heard);
  ~SoundClockChoice();
  SoundClockChoice(const SoundClockChoice&) = delete;
  SoundClockChoice& operator=(const SoundClockChoice&) = delete;

 private:
  bool follow_frames_;
};

}  // namespace kwal
