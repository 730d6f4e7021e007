// The NPC's job script: commands read from its placement record and the
// waits between them.
#include <cstring>

#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/npc/npc_task.h"

namespace kwal {
namespace {

// Bytes of each command, opcodes 0 to 28.
constexpr std::size_t kCommandBytes[] = {4, 4, 4, 8, 8, 4, 8, 8, 8, 8, 8,  4, 4, 8, 16,
                                         16, 8, 4, 8, 8, 4, 8, 4, 4, 4, 4, 8, 4, 0};
// The last index of kCommandBytes, so the opcode check in RunJobCommand also keeps the size lookup
// within the table.
constexpr std::int32_t kLastOpcode = 28;
constexpr std::int32_t kIdleMotions[10] = {133, 134, 135, 136, 137, 701, 702, 703, 704, 705};

// Reads a little-endian signed value: bytes 34 12 give 0x1234, and FF FF gives -1. The caller must
// have checked that both bytes exist.
std::int16_t Half(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Each byte is widened to unsigned before its shift, so a high byte of 0x80 or more does not run
  // into the sign bit of an int.
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

float Float(std::span<const std::uint8_t> bytes, std::size_t at) {
  const std::uint32_t word = Word(bytes, at);
  float value = 0.0f;
  // Copies the bits rather than converting the number, so the word 0x3F800000 becomes 1.0.
  std::memcpy(&value, &word, sizeof(value));
  return value;
}

}  // namespace

// Runs commands back to back until one sets a wait or halts the job. It cannot spin in place: a
// command either halts or moves job_offset on by at least 4 bytes, and running past the record
// halts too.
void NpcTask::RunNpcJob() {
  while (wait_mode == kNpcRunsJob) RunJobCommand();
}

// Carries out the one command at job_offset. Three checks come first: the opcode itself fits in
// the record, it is a known one, and its full size fits. After them the operand reads below stay
// inside the record. A failed check halts the job without moving job_offset.
void NpcTask::RunJobCommand() {
  const std::span<const std::uint8_t> job = parameters;
  if (job_offset + 2 > job.size()) {
    platform::LogError("KZ_ERROR: an NPC's job runs past its placement record; the job halts");
    wait_mode = kNpcHalted;
    return;
  }
  const std::int32_t opcode = Half(job, job_offset);
  if (opcode < 0 || opcode > kLastOpcode) {
    platform::LogError("KZ_ERROR: an NPC's job has command %d, past the last (28); the job halts", opcode);
    wait_mode = kNpcHalted;
    return;
  }
  const std::size_t size = kCommandBytes[opcode];
  if (job_offset + size > job.size()) {
    platform::LogError("KZ_ERROR: an NPC's job command %d is cut short by its record's end; the job halts",
                       opcode);
    wait_mode = kNpcHalted;
    return;
  }
  const std::size_t at = job_offset;
  switch (opcode) {
    case 0:
      run_counter = Half(job, at + 2);
      // A count of 0 or less sets no wait, and the job goes straight on to the next command.
      if (run_counter > 0) wait_mode = kNpcWaitRunCounter;
      break;
    case 1:
      wait_value = Half(job, at + 2);
      wait_mode = kNpcWaitClock;
      break;
    case 2:
      wait_value = Half(job, at + 2);
      wait_mode = kNpcWaitFrames;
      break;
    case 3:
      wait_value = Half(job, at + 2);
      second_wait_value = Half(job, at + 4);
      wait_mode = kNpcWaitCameraPath;
      break;
    case 4:
      ApplyMotion(Half(job, at + 2), static_cast<float>(Half(job, at + 4)), Half(job, at + 6));
      break;
    case 5:
      MotionStart(Half(job, at + 2), this);
      if (model_set_index == kNpcClothModelSet) cloth_reset_request = 1;
      break;
    case 6:
      // A stopped clock draws the pose as it is: nothing of the other frame
      // parity's copy is left to re-apply, the actor is posed for both.
      channels[0].speed = Float(job, at + 4);
      if (channels[0].speed == 0.0f) RefreshModels();
      break;
    case 7:
      // Word operands start at offset 4 of the command; bytes 2 and 3 are not read. The qualified
      // name selects the base class's flags, apart from npc_flags used by commands 9 and 10.
      MotObjTask::flags |= Word(job, at + 4);
      break;
    case 8:
      MotObjTask::flags &= ~Word(job, at + 4);
      break;
    case 9:
      npc_flags |= Word(job, at + 4);
      break;
    case 10:
      npc_flags &= ~Word(job, at + 4);
      break;
    case 11:
      job_kind = Half(job, at + 2);
      StartJob(job_kind);
      break;
    case 12:
      // Ends the gun of job 0 (the gun states are looked up by their own
      // names, so the gun really goes).
      job_kind = Half(job, at + 2);
      if (job_kind == 0) {
        EndState("&NpcTask::pfGun");
        EndState("&NpcTask::pmGun");
      }
      break;
    case 13:
      PlaySe(static_cast<std::int32_t>(Word(job, at + 4)));
      break;
    case 14:
      // The two operands are at offsets 4 and 12; the bytes between them are not read.
      PlayVoice(static_cast<std::int32_t>(Word(job, at + 4)), static_cast<std::int32_t>(Word(job, at + 12)));
      break;
    case 15:
      position = {Float(job, at + 4), Float(job, at + 8), Float(job, at + 12)};
      break;
    case 16:
      angle_x = Half(job, at + 2);
      angle_y = Half(job, at + 4);
      angle_z = Half(job, at + 6);
      break;
    case 22:
      DropHeldObjects();
      break;
    case 23:
      if (model_set_index == kNpcClothModelSet) cloth_reset_request = 1;
      break;
    case 24:
      run_counter = Half(job, at + 2);
      break;
    case 25:
      // The index is stored unchecked here; StepNpcJobWait tests its range before using it.
      item_flag_index = Half(job, at + 2);
      wait_mode = kNpcWaitItemFlag;
      break;
    case 26: {
      const std::int32_t index = Half(job, at + 2);
      // An index outside the flag table writes nothing, and the job still moves past the command.
      if (index >= 0 && index < kEventItemCount) {
        GetEventItemFlags()[static_cast<std::size_t>(index)] = static_cast<std::int8_t>(job[at + 4]);
      }
      break;
    }
    case 27:
      idle_loop = Half(job, at + 2);
      wait_mode = kNpcWaitIdleLoop;
      break;
    case kLastOpcode:
      wait_mode = kNpcHalted;
      return;  // the pointer stays on the command
    default:
      break;  // 17 to 21 do nothing
  }
  // Moves on even when the command has just set a wait, so the job resumes with the following
  // command. A 4-byte command at offset 8 leaves 12 here.
  job_offset = at + size;
}

// Tests the condition of the current wait and, once it is met, sets wait_mode back to kNpcRunsJob.
// It runs no command itself; RunNpcJob does that when next called.
void NpcTask::StepNpcJobWait() {
  // Counts down in whatever wait mode the job is, but only on calls where ended is set. Both the
  // run-counter wait and the idle loop depend on this.
  if (ended != 0 && run_counter > 0) --run_counter;
  bool done = false;
  switch (wait_mode) {
    case kNpcWaitRunCounter:
      done = run_counter == 0;
      break;
    case kNpcWaitClock:
      done = channels[0].time >= static_cast<float>(wait_value);
      break;
    case kNpcWaitFrames:
      // Decrements before testing: a value of 3 ends the wait on the third call, and 0 or 1 on the
      // first.
      done = --wait_value <= 0;
      break;
    case kNpcWaitCameraPath: {
      const CameraTask* camera = GetCameraTask();
      // The path must match as well as the time, so another path that is already past that time
      // does not end the wait. Without a camera the wait goes on.
      done = camera != nullptr && camera->slots[0].path_id == wait_value &&
             camera->slots[0].path_time >= static_cast<float>(second_wait_value);
      break;
    }
    case kNpcWaitItemFlag:
      // The range test must come before the lookup, since command 25 stores its index as read. An
      // index out of range keeps the job waiting.
      done = item_flag_index >= 0 && item_flag_index < kEventItemCount &&
             GetEventItemFlags()[static_cast<std::size_t>(item_flag_index)] != 0;
      break;
    case kNpcWaitIdleLoop:
      // Clearing idle_loop is what ends this wait; command 27 with a value of 0 ends it on the
      // next step.
      if (idle_loop == 0) {
        done = true;
        break;
      }
      // Starts one of the ten idle motions at random when the counter is used up. Setting it to 1
      // holds that motion until the countdown at the top of this method brings it back to 0.
      if (run_counter == 0) {
        MotionStart(kIdleMotions[StdRand() % 10], this);
        saved_clock_rate = channels[0].speed;
        run_counter = 1;
      }
      // Put back on each call, so a speed changed elsewhere during the idle loop does not last.
      channels[0].speed = saved_clock_rate;
      break;
    default:
      break;
  }
  if (done) wait_mode = kNpcRunsJob;
}

}  // namespace kwal
