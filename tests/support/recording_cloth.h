#pragma once
// A cloth maker that records what its owners do with the cloths it makes
// (resets, steps, draws, deletion), installed in place of the stage world's.
// Header only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/objects/cloth.h"

namespace kwal::testing {

struct ClothRecord {
  std::int32_t kind = 0;
  int resets = 0;
  int steps = 0;
  int draws = 0;
  bool alive = true;
  Matrix4 last{};  // the bone of the last reset or step
};

class RecordingCloth : public ICloth {
 public:
  explicit RecordingCloth(std::shared_ptr<ClothRecord> record) : record_(std::move(record)) {}
  ~RecordingCloth() override { record_->alive = false; }
  void Reset(const Matrix4& bone) override {
    ++record_->resets;
    record_->last = bone;
  }
  void Simulate(const Matrix4& bone) override {
    ++record_->steps;
    record_->last = bone;
  }
  void Draw() override { ++record_->draws; }

 private:
  std::shared_ptr<ClothRecord> record_;
};

// The cloths made since the last Install, in order.
inline std::vector<std::shared_ptr<ClothRecord>>& MadeCloths() {
  static std::vector<std::shared_ptr<ClothRecord>> made;
  return made;
}

inline std::unique_ptr<ICloth> MakeRecordingCloth(std::int32_t kind) {
  MadeCloths().push_back(std::make_shared<ClothRecord>());
  MadeCloths().back()->kind = kind;
  return std::make_unique<RecordingCloth>(MadeCloths().back());
}

// While it lives, the recording maker is the installed one.
class RecordingClothMaker {
 public:
  RecordingClothMaker() {
    MadeCloths().clear();
    InstallClothMaker(&MakeRecordingCloth);
  }
  ~RecordingClothMaker() {
    InstallClothMaker(nullptr);
    MadeCloths().clear();
  }
  RecordingClothMaker(const RecordingClothMaker&) = delete;
  RecordingClothMaker& operator=(const RecordingClothMaker&) = delete;
};

}  // namespace kwal::testing
