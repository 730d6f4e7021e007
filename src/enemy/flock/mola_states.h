#pragma once
// The states of a flock member, one object per state. `Step` runs once a
// frame and answers 1 when it put the member in another state (the member
// must then not be touched again in that frame), else 0.

#include <cstdint>
#include <memory>

#include "engine/math_types.h"

namespace kwal {

class CMola;
class AnimalListIterator;
struct FlockCommand;

class IAnimalState {
 public:
  explicit IAnimalState(CMola& member) : member_(member) {}
  virtual ~IAnimalState() = default;
  IAnimalState(const IAnimalState&) = delete;
  IAnimalState& operator=(const IAnimalState&) = delete;
  virtual int Step() = 0;

 protected:
  CMola& member_;
};

// The state of a command or of a state number; null for a number with no
// state.
std::unique_ptr<IAnimalState> MakeMolaState(int number, CMola& member, const FlockCommand* command);

// What the moving states share, exposed for the tests of the steering.
// The motion phase advances by the difficulty speed x the speed factor x
// `multiplier`, wrapping at 44.
void AdvanceMolaPhase(CMola& member, float multiplier);
// One step of `length` along the gait's direction for the current phase row:
// the heading's share forward and the sway to the side. Answers the side
// vector (the normalised cross product of the heading and -y).
Vec4 MolaMovingStep(CMola& member, float length);
// The distance moved in the last Boids step below which a member that was
// not steering home leaves the flock for a while: half the step its play
// style's gait speed gives.
float MolaProgressThreshold(const CMola& member);

class CMolaStateBoids : public IAnimalState {
 public:
  explicit CMolaStateBoids(CMola& member);
  ~CMolaStateBoids() override;
  int Step() override;

 private:
  std::unique_ptr<AnimalListIterator> neighbours_;
  int sound_timer_ = 0;
};

}  // namespace kwal
