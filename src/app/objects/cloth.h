#pragma once
// `ICloth`: a piece of cloth hanging from a bone (a cape, a scarf, a rag on
// an arm). The owner resets it once with the bone's matrix, steps it with the
// bone's current matrix every frame, draws it in its drawing pass and
// deletes it when it goes. The cloth itself is built by the stage world,
// which sits above the NPCs and the enemies that own cloths: it installs its
// maker here at start-up.

#include <cstdint>
#include <memory>

#include "engine/math_types.h"

namespace kwal {

class ICloth {
 public:
  virtual ~ICloth() = default;
  // Places the cloth afresh at rest on the bone, then steps it once.
  virtual void Reset(const Matrix4& bone) = 0;
  virtual void Simulate(const Matrix4& bone) = 0;
  virtual void Draw() = 0;
};

using ClothMaker = std::unique_ptr<ICloth> (*)(std::int32_t kind);

void InstallClothMaker(ClothMaker maker);
ClothMaker InstalledClothMaker();
// `CreateCloth` of the installed maker; null without one or for a kind it
// does not make.
std::unique_ptr<ICloth> MakeCloth(std::int32_t kind);

}  // namespace kwal
