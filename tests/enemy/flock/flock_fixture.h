#pragma once
// A task list for the flocks' and swarms' tests: the enemy controller, side
// 0 playing, the shooting order on side 0, no camera (the creatures then see
// a camera at the origin looking down -z) and no stage meshes. The tests
// make their groups straight from records and step them frame by frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/task_node.h"
#include "engine/task_system.h"

namespace kwal::testing {

// Little-endian bytes of an event file written by hand: the records of the
// tests, with offsets to one another.
class ImageWriter {
 public:
  std::size_t size() const { return bytes.size(); }
  ImageWriter& U8(std::uint8_t value);
  ImageWriter& I16(std::int16_t value);
  ImageWriter& I32(std::int32_t value);
  ImageWriter& F32(float value);
  ImageWriter& Vec(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  void PatchI32(std::size_t at, std::int32_t value);
  std::vector<std::uint8_t> bytes;
};

class FlockTaskTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Frame();
  void Frames(int count);
  // Makes the spawn record's creature as the event script does: the spawner
  // of the record's kind runs under a task of the list, in the next frame.
  // The record must outlive the test's tasks.
  void Spawn(std::span<const std::uint8_t> record);
  // The live tasks of class T in the list, in run order.
  template <class T>
  std::vector<T*> Tasks() const {
    std::vector<T*> found;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (node->tag != kLiveTaskTag) continue;
      if (auto* task = dynamic_cast<T*>(ClassTaskOf(node))) found.push_back(task);
    }
    return found;
  }
  int LogCount(const std::string& text) const;
  std::vector<std::string> log_;
  SYSTEM_TASK* list_ = nullptr;
};

}  // namespace kwal::testing
