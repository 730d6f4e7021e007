#pragma once
// Put bodies and groups built word by word, and a task list whose puts the
// tests step frame by frame against a camera they move themselves.

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/models/model_data_fixture.h"
#include "engine/task_node.h"
#include "engine/task_system.h"
#include "world/camera_point.h"
#include "world/put_record.h"

namespace kwal::testing {

class BodyWords {
 public:
  BodyWords& I(std::int32_t value) { return Put(&value, 4); }
  BodyWords& F(float value) { return Put(&value, 4); }
  BodyWords& H(std::uint16_t value) { return Put(&value, 2); }
  // A camera point: path id, path time.
  BodyWords& Point(std::int32_t path, float time) { return I(path).F(time); }
  // The resource id, position and the three turns shared by most families.
  BodyWords& Placement(std::int32_t id) { return I(id).F(1.0f).F(2.0f).F(3.0f).I(0).I(0).I(0); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  PutBody body() const { return PutBody(bytes_); }

 private:
  BodyWords& Put(const void* value, std::size_t size) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, value, size);
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};

// The demo data's ids the put tests play: the crate model, the door pair
// (an animated model of 25 keys over time 50) and an FCV effect.
inline constexpr std::int32_t kTestModel = 45;
inline constexpr std::int32_t kTestAnimation = 1;
inline constexpr std::int32_t kTestEffect = 42;

class PutListTest : public ModelDataTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of the list with the camera on path 1 at `time` (step 1).
  void FrameAt(float time, bool cancel = false);
  // Whether the task is alive (take its address while it is: a dead task's
  // object is gone).
  bool Alive(const SystemTask* task) const;
  template <class T>
  T* Make(const BodyWords& words) {
    return CreateTask<T>(list_, list_->prev, nullptr, words.body());
  }

  static CameraPathProgress camera;
  static float eye_height;
  SYSTEM_TASK* list_ = nullptr;
};

}  // namespace kwal::testing
