#include "stage/event/event_script_check.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "stage/event/event_image.h"
#include "stage/event/event_opcode_table.h"

namespace kwal {
namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kWaitOpcode = 68;
constexpr std::int32_t kCallOpcode = 129;
constexpr std::int32_t kReturnOpcode = 130;
constexpr std::int32_t kForceSetEventOpcode = 137;
constexpr std::int32_t kJumpIfItemOpcode = 142;

// Records after which the interpreter never goes on to the next record:
// the jumps, the halt and the return.
bool EndsScript(std::int32_t opcode) {
  const EventOpcodeInfo* info = GetEventOpcodeInfo(opcode);
  return (info != nullptr && info->shape == EventRecordShape::kJump) || opcode == kWaitOpcode ||
         opcode == kReturnOpcode || opcode == kForceSetEventOpcode;
}

std::string Where(int stage, int scene, int variant) {
  return "stage " + std::to_string(stage) + ", event scene " + std::to_string(scene) + ", variant " +
         std::to_string(variant);
}

class Walk {
 public:
  explicit Walk(std::span<const std::uint8_t> image) : image_(image) {}

  // Follows the script at `start` and the scripts it calls or jumps to.
  bool Script(std::int64_t start, const std::string& where, std::string* problem) {
    std::vector<std::int64_t> pending = {start};
    while (!pending.empty()) {
      std::int64_t at = pending.back();
      pending.pop_back();
      while (visited_.insert(at).second) {
        const std::optional<std::int32_t> opcode = ReadImageWord(image_, at);
        if (!opcode) {
          *problem = where + ": the script runs past the end of the file at offset " + std::to_string(at);
          return false;
        }
        const EventRecordLength length = MeasureEventRecord(image_, static_cast<std::size_t>(at));
        if (length.status != EventRecordLength::Status::kOk) {
          *problem = where + ": the record at offset " + std::to_string(at) + " (opcode " +
                     std::to_string(*opcode) + ") " + DescribeRecordStatus(length.status);
          return false;
        }
        const int target_word = *opcode == kCallOpcode ? 1 : *opcode == kJumpIfItemOpcode ? 2 : 0;
        if (target_word != 0) {
          const std::int32_t target = ReadImageWord(image_, at + 4 * target_word).value_or(kNone);
          if (target < 0) {
            *problem = where + ": the record at offset " + std::to_string(at) + " jumps to offset " +
                       std::to_string(target);
            return false;
          }
          pending.push_back(target);
        }
        if (EndsScript(*opcode)) break;
        at += static_cast<std::int64_t>(length.bytes);
      }
    }
    return true;
  }

  // The entries of a table from `table` up to its -1; false when the table
  // runs past the end of the file.
  bool Entries(std::int64_t table, std::vector<std::int32_t>* entries) {
    entries->clear();
    for (std::int64_t at = table;; at += 4) {
      const std::optional<std::int32_t> entry = ReadImageWord(image_, at);
      if (!entry) return false;
      if (*entry == kNone) return true;
      entries->push_back(*entry);
    }
  }

 private:
  std::span<const std::uint8_t> image_;
  std::set<std::int64_t> visited_;
};

}  // namespace

bool CheckEventScripts(std::span<const std::uint8_t> image, std::string* problem) {
  // The stage table runs up to the first place one of its entries points to.
  std::int64_t table_end = static_cast<std::int64_t>(image.size());
  std::vector<std::int32_t> stages;
  for (std::int64_t at = 0; at + 4 <= table_end; at += 4) {
    const std::int32_t entry = ReadImageWord(image, at).value_or(kNone);
    stages.push_back(entry);
    if (entry > 0) table_end = std::min<std::int64_t>(table_end, entry);
  }
  Walk walk(image);
  std::vector<std::int32_t> scenes;
  std::vector<std::int32_t> variants;
  std::size_t scripts = 0;
  for (std::size_t stage = 0; stage < stages.size(); ++stage) {
    // 0 leads back to the stage table itself: an old placeholder for a stage
    // without scripts.
    if (stages[stage] == kNone || stages[stage] == 0) continue;
    const std::string stage_name = "stage " + std::to_string(stage);
    if (stages[stage] < 0 || !walk.Entries(stages[stage], &scenes)) {
      *problem = stage_name + ": its event-scene table runs past the end of the file";
      return false;
    }
    for (std::size_t scene = 0; scene < scenes.size(); ++scene) {
      if (scenes[scene] < 0 || !walk.Entries(scenes[scene], &variants)) {
        *problem = stage_name + ", event scene " + std::to_string(scene) +
                   ": its variant table runs past the end of the file";
        return false;
      }
      for (std::size_t variant = 0; variant < variants.size(); ++variant) {
        const std::string where =
            Where(static_cast<int>(stage), static_cast<int>(scene), static_cast<int>(variant));
        if (variants[variant] < 0) {
          *problem = where + ": the script offset " + std::to_string(variants[variant]) + " is negative";
          return false;
        }
        if (!walk.Script(variants[variant], where, problem)) return false;
        ++scripts;
      }
    }
  }
  // A file zeroed or blanked by a bad copy keeps the table's shape and
  // leads nowhere: no stage could ever be played from it.
  if (scripts == 0) {
    *problem = "no stage has a script (the stage table's " + std::to_string(stages.size()) +
               " entries lead nowhere)";
    return false;
  }
  return true;
}

}  // namespace kwal
