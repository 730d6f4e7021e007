/*
 * Plays an effect made of several animated parts. Setup builds each part from its table row,
 * evaluating the key tracks at the current time fills in its transform, colour, alpha and texture
 * scroll, and drawing turns that state into matrices and model draws. Advancing only moves the
 * clock, so a step must follow before the parts show the new time. A part may follow an earlier
 * one, its leader, and borrow its model copy, blend and alpha; only the leader frees the copy.
 */
#include "world/effects/fcv_eff_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/models/model_duplicates.h"
#include "app/scenes/game_globals.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_duplicate.h"
#include "render3d/model_lifetime.h"
#include "render3d/render_core_transforms.h"
#include "render3d/vertex_layouts.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"
#include "world/effects/fcv_data.h"

namespace kwal {
namespace {

// clang-format off
constexpr std::int32_t kColourEveryMeshModels[] = {212, 306, 2351, 2792, 3392, 3886, 4604};
// Consulted only for parts with extra tracks of their own; a follower copies the choice from its
// leader.
constexpr std::int32_t kAddBlendModels[] = {
    191, 211, 214, 306, 308, 309, 2351, 2799, 2800, 2802, 2803, 2817, 2821, 2822, 3393, 3394, 3591,
    4286, 4288, 4309, 4310, 4311, 4312, 4513, 4604,
};
// clang-format on

// A scale component this small hides its part.
constexpr float kHiddenScale = 0.001f;

template <std::size_t N>
bool Contains(const std::int32_t (&list)[N], std::int32_t model) {
  return std::find(std::begin(list), std::end(list), model) != std::end(list);
}

// 90 degrees gives 16384. Going through a 32-bit integer lets 360 degrees become 65536 and wrap to
// 0, where a direct cast of an out-of-range float would be undefined.
Angle16 DegreesToAngle(float degrees) {
  return static_cast<Angle16>(static_cast<std::int32_t>(degrees * 65536.0f / 360.0f));
}

float FrameStep(float step) {
  // A scale of zero or less counts as 1, which avoids a division by zero and a clock running
  // backwards.
  const float factor = TimeScale > 0.0f ? TimeScale : 1.0f;
  return step / factor;
}

// Where each vertex of the copy keeps its texture coordinates, and their
// values as the copy was built.
std::vector<FcvScrollEntry> ScrollTable(Kz3DModel* instance) {
  std::vector<FcvScrollEntry> table;
  // Vertex access is bracketed by a refresh and a commit, here and in `WriteScroll`; keep the two
  // paired.
  Kz3DModelRefreshBuffers(instance);
  for (std::int32_t m = 0; m < instance->mesh_count; ++m) {
    const Kz3DMesh& mesh = instance->meshes[m];
    for (std::int32_t g = 0; g < mesh.group_count; ++g) {
      const Kz3DGroup& group = mesh.groups[g];
      const VertexLayout* layout = GroupVertexLayout(group);
      if (layout == nullptr) continue;
      for (std::int32_t v = 0; v < group.vertex_count; ++v) {
        const std::uint8_t* vertex = Kz3DMeshGetVertex(instance, m, g, v);
        if (vertex == nullptr) continue;
        FcvScrollEntry entry{m, g, v, layout->uv, 0.0f, 0.0f};
        // The coordinates sit at a byte offset given by the layout, u first and v four bytes
        // later, so they are copied as bytes without assuming alignment.
        std::memcpy(&entry.base_u, vertex + layout->uv, sizeof(float));
        std::memcpy(&entry.base_v, vertex + layout->uv + 4, sizeof(float));
        table.push_back(entry);
      }
    }
  }
  Kz3DModelCommitBuffers(instance);
  return table;
}

void WriteScroll(const FcvPartState& part) {
  Kz3DModelRefreshBuffers(part.instance);
  for (const FcvScrollEntry& entry : part.scroll) {
    std::uint8_t* vertex = Kz3DMeshGetVertex(part.instance, entry.mesh, entry.group, entry.vertex);
    if (vertex == nullptr) continue;
    // The offset is added to the coordinates saved at build time, not to those now in the vertex,
    // so repeated steps do not accumulate. A base of 0.25 with a scroll of 0.5 gives 0.75 however
    // often it is written.
    const float u = part.scroll_u + entry.base_u;
    const float v = part.scroll_v + entry.base_v;
    std::memcpy(vertex + entry.uv_offset, &u, sizeof(float));
    std::memcpy(vertex + entry.uv_offset + 4, &v, sizeof(float));
  }
  Kz3DModelCommitBuffers(part.instance);
}

// Truncates and does not clamp: 1.0 gives 255 and 0.5 gives 127.
std::int32_t Channel(float value) { return static_cast<std::int32_t>(value * 255.0f); }

}  // namespace

bool IsFcvColourEveryMeshModel(std::int32_t model) { return Contains(kColourEveryMeshModels, model); }
bool IsFcvAddBlendModel(std::int32_t model) { return Contains(kAddBlendModels, model); }

std::int32_t FcvFlipBookModel(const FcvPartState& part, float time) {
  // With first time 10, speed 0.5, offset 1 and a run of 4, time 20 gives step 6, which wraps to
  // 2, the third model of the run.
  const auto step = static_cast<std::int32_t>((time - static_cast<float>(part.first_time)) * part.flip_speed +
                                              static_cast<float>(part.flip_offset));
  const std::int32_t run = part.run_length > 0 ? part.run_length : 1;
  // The second modulo keeps negative steps in range: with a run of 4, step -1 becomes 3.
  const std::int32_t wrapped = ((step % run) + run) % run;
  return part.first_model + wrapped;
}

fcvEffClass::fcvEffClass(std::int32_t effect) { Setup(effect); }

fcvEffClass::~fcvEffClass() { Free(); }

void fcvEffClass::Free() {
  for (FcvPartState& part : parts) {
    // Followers hold a borrowed instance, so releasing theirs as well would release the same model
    // twice.
    if (part.leader != -1) continue;
    if (part.iterator != nullptr) Kz3DMeshIterFree(part.iterator);
    if (part.instance != nullptr) Kz3DModelRelease(part.instance);
    part.iterator = nullptr;
    part.instance = nullptr;
  }
  parts.clear();
  part_count = 0;
  blocks_missing = false;
}

void fcvEffClass::Setup(std::int32_t effect) {
  const FcvEffectRow* row = GetFcvEffectRow(effect);
  if (row == nullptr) {
    Free();
    effect_id = effect;
    platform::LogWarning("FCV effect %d: no such effect", effect);
    // With both times at 0, `AdvanceOnce` reports the end on its first call, so an owner waiting
    // for it does not hang.
    time = 0.0f;
    end_time = 0.0f;
    return;
  }
  Setup(effect, *row);
}

void fcvEffClass::Setup(std::int32_t effect, const FcvEffectRow& row) {
  Free();
  effect_id = effect;
  // Called for its side effect of loading the bank. It answers false even when this very call
  // loads it, so the result says nothing useful here.
  static_cast<void>(IsFcvEffectReady(effect));
  part_count = std::min<std::int32_t>(row.part_count, static_cast<std::int32_t>(row.parts.size()));
  parts.resize(static_cast<std::size_t>(part_count));
  time = static_cast<float>(row.start_time);
  end_time = static_cast<float>(row.end_time);
  std::int32_t left_out = 0;
  const char* first_fault = nullptr;
  for (std::int32_t j = 0; j < part_count; ++j) {
    if (const char* fault = BuildPart(row, j, parts[static_cast<std::size_t>(j)])) {
      // Faults are counted and only the first is kept, so a damaged effect logs one warning per
      // setup while its good parts still play.
      if (left_out++ == 0) first_fault = fault;
    }
  }
  if (left_out > 0) {
    platform::LogWarning("FCV effect %d: %d of its %d parts are faulty (the first: %s)", effect, left_out,
                         part_count, first_fault);
  }
  // Evaluates the parts at the start time, so a draw before the first regular step already has a
  // valid pose.
  Step();
}

// Returns null on success, otherwise the reason. A reason does not always mean the part is lost:
// bad colour tracks are reported, yet the part stays usable. The early returns leave before
// `usable` is set.
const char* fcvEffClass::BuildPart(const FcvEffectRow& row, std::int32_t index, FcvPartState& part) {
  const FcvPartRow& source = row.parts[static_cast<std::size_t>(index)];
  if (const char* fault = CheckFcvPartRow(row, index)) return fault;
  const std::span<const float> block = GetFcvData(source.track);
  if (block.empty()) {
    blocks_missing = true;
    return "its key-track block could not be loaded";
  }
  if (!SetupFcvTracks(block, &part.tracks)) return "its key tracks could not be read";
  const char* fault = nullptr;
  // These four bits are worked out below, so values from the table must not leak through.
  part.flags = source.flags & ~(kFcvOwnExtraTracks | kFcvFollower | kFcvColourEveryMesh | kFcvAddBlend);
  part.blend = kFcvBlendAlpha;
  part.leader = -1;
  if (source.extra > 0) {
    // A part whose colour tracks are unreadable keeps its colour and alpha.
    if (!SetupFcvColourTracks(GetFcvData(source.extra), &part.tracks))
      fault = "its colour tracks could not be read";
    part.flags |= kFcvOwnExtraTracks;
    if ((part.flags & (kFcvColoured | kFcvScrolled)) != 0) {
      // Scrolling rewrites vertices and takes its copy from `GetDupliModel`. A part that is only
      // coloured makes a duplicate that borrows the model's data, and for that the source bank has
      // to be loaded first. If no copy results, drawing falls back to the shared model.
      if ((part.flags & kFcvScrolled) != 0) {
        part.instance = GetDupliModel(source.first_model);
      } else {
        LoadModelBankAndWait(source.first_model);
        const ModelSlot* slot = GetModelSlot(source.first_model);
        if (slot != nullptr && slot->model != nullptr) {
          part.instance = Kz3DModelDuplicate(slot->model, kDuplicateBorrowData | kDuplicatePacked);
        }
      }
      if (part.instance != nullptr) part.iterator = Kz3DMeshIterCreate(part.instance);
      if ((part.flags & kFcvColoured) != 0 && IsFcvColourEveryMeshModel(source.first_model)) {
        part.flags |= kFcvColourEveryMesh;
      }
      if ((part.flags & kFcvScrolled) != 0 && part.instance != nullptr)
        part.scroll = ScrollTable(part.instance);
    }
    if (IsFcvAddBlendModel(source.first_model)) {
      part.flags |= kFcvAddBlend;
      part.blend = kFcvBlendAdd;
    }
  } else if (source.extra < 0) {
    // The sign carries the link: -1 means part 0 and -3 means part 2. The leader's instance and
    // flags are read right here, so it must come earlier in the row than its followers.
    part.leader = -source.extra - 1;
    part.flags |= kFcvFollower;
    const FcvPartState& leader = parts[static_cast<std::size_t>(part.leader)];
    if ((part.flags & (kFcvColoured | kFcvScrolled)) != 0) {
      // The leader already colours and scrolls the shared copy. Dropping the bits keeps the
      // follower from doing it again, and from freeing or iterating something it does not own.
      part.flags &= ~(kFcvColoured | kFcvScrolled);
      part.instance = leader.instance;
    }
    if ((leader.flags & kFcvAddBlend) != 0) {
      part.flags |= kFcvAddBlend;
      part.blend = kFcvBlendAdd;
    }
  }
  part.first_time = source.first_time;
  part.last_time = source.last_time;
  part.first_model = source.first_model;
  part.last_model = source.last_model;
  part.flip_offset = source.flip_offset;
  part.model = source.first_model + source.flip_offset;
  // Both ends count, so models 100 to 103 give 4. A reversed pair gives zero or less, which the
  // flip-book treats as 1.
  part.run_length = static_cast<std::int32_t>(source.last_model) - source.first_model + 1;
  part.visible_count = source.visible_count;
  part.flip_speed = source.flip_speed;
  part.usable = true;
  return fault;
}

void fcvEffClass::EvaluatePart(FcvPartState& part) {
  if (!part.usable || part.visible_count <= 0) return;
  // Both ends of the window are included. Outside it the part keeps its last values, and
  // `DrawPart` applies the same test.
  if (time < static_cast<float>(part.first_time) || time > static_cast<float>(part.last_time)) return;
  if ((part.flags & kFcvOwnExtraTracks) != 0) {
    FcvVec3 colour = part.colour;
    EvalFcvTracks(&part.tracks, time,
                  {.position = &part.position,
                   .rotation = &part.rotation,
                   .scale = &part.scale,
                   .colour = &colour,
                   .fade = &part.alpha,
                   .fade_y = &part.scroll_u,
                   .fade_z = &part.scroll_v});
    part.colour = colour;
  } else {
    EvalFcvTracks(&part.tracks, time,
                  {.position = &part.position, .rotation = &part.rotation, .scale = &part.scale});
    // Parts are evaluated in index order, so the leader's alpha is already that of this step.
    if (part.leader >= 0) part.alpha = parts[static_cast<std::size_t>(part.leader)].alpha;
  }
  if ((part.flags & kFcvFlipBook) != 0) part.model = FcvFlipBookModel(part, time);
  if ((part.flags & kFcvScrolled) != 0 && part.instance != nullptr && !part.scroll.empty()) WriteScroll(part);
}

// Not a pure query: asking while the bank is absent queues it and drains the load queue.
bool fcvEffClass::IsReady() const { return !blocks_missing && IsFcvEffectReady(effect_id); }

void fcvEffClass::Step() {
  if (!IsFcvEffectReady(effect_id)) return;
  for (FcvPartState& part : parts) EvaluatePart(part);
}

void fcvEffClass::DrawPart(const FcvPartState& part) const {
  if (!part.usable || part.visible_count <= 0) return;
  if (time < static_cast<float>(part.first_time) || time > static_cast<float>(part.last_time)) return;
  // The absolute value lets mirrored parts with a negative scale still draw.
  if (std::fabs(part.scale.x) < kHiddenScale || std::fabs(part.scale.y) < kHiddenScale ||
      std::fabs(part.scale.z) < kHiddenScale) {
    return;
  }
  KzPushCurrent();
  KzTranslate(part.position.x, part.position.y, part.position.z);
  if ((part.flags & (kFcvFacesCamera | kFcvFacesCameraUpright)) != 0) {
    // Undoes the rotation inherited from the matrix stack by applying the negated angles in
    // reverse order, Z, X, Y. The translation is already in place, so the part turns on its own
    // spot.
    const EulerAngles current = MatrixToAnglesYXZ();
    KzRotateZ(static_cast<Angle16>(-current.z));
    KzRotateX(static_cast<Angle16>(-current.x));
    KzRotateY(static_cast<Angle16>(-current.y));
    int pitch = 0;
    int yaw = 0;
    int roll = 0;
    GetCameraAngles(&pitch, &yaw, &roll);
    if ((part.flags & kFcvFacesCamera) != 0) {
      KzRotateY(static_cast<Angle16>(yaw));
      KzRotateX(static_cast<Angle16>(pitch));
      KzRotateZ(static_cast<Angle16>(roll));
      KzRotateZ(DegreesToAngle(part.rotation.z));
    } else {
      // The upright form takes only the yaw from the camera and puts back the inherited pitch and
      // roll; the part's own rotation track is not used.
      KzRotateY(static_cast<Angle16>(yaw));
      KzRotateX(static_cast<Angle16>(current.x));
      KzRotateZ(static_cast<Angle16>(current.z));
    }
  } else {
    KzRotateZ(DegreesToAngle(part.rotation.z));
    KzRotateY(DegreesToAngle(part.rotation.y));
    KzRotateX(DegreesToAngle(part.rotation.x));
  }
  KzScale(part.scale.x, part.scale.y, part.scale.z);
  if ((part.flags & (kFcvOwnExtraTracks | kFcvFollower)) != 0) {
    if ((part.flags & kFcvColoured) != 0 && part.iterator != nullptr) {
      // The iterator is kept from setup and must be rewound for each draw, or it would continue
      // from where the last one stopped.
      Kz3DMeshIterInit(part.iterator, part.instance);
      const std::int32_t r = Channel(part.colour.x);
      const std::int32_t g = Channel(part.colour.y);
      const std::int32_t b = Channel(part.colour.z);
      if ((part.flags & kFcvColourEveryMesh) != 0) {
        while (Kz3DMeshIterNext(part.iterator) != nullptr) Kz3DMaterialSetColor(part.iterator, r, g, b);
      } else if (Kz3DMeshIterNext(part.iterator) != nullptr) {
        Kz3DMaterialSetColor(part.iterator, r, g, b);
      }
    }
    const bool see_through = (part.flags & kFcvTransparent) != 0 && part.alpha < 1.0f;
    // A part with its own or a borrowed copy draws that copy, not `part.model`, so flip-book
    // changes do not show on it. These direct draws need the world matrix set from the stack
    // first.
    if (part.instance != nullptr) {
      KzSetWorldMatrix(*KzGetCurrentMatrix());
      if (see_through) {
        KzDrawObjectAlpha(part.instance, part.blend, part.alpha);
      } else {
        KzDrawObject(part.instance);
      }
    } else if (see_through) {
      DrawModelAlpha(part.model, part.alpha, part.blend);
    } else {
      DrawModel(part.model);
    }
  } else {
    DrawModel(part.model);
  }
  KzPopMatrix();
}

void fcvEffClass::Draw() {
  if (!IsFcvEffectReady(effect_id)) return;
  for (const FcvPartState& part : parts) DrawPart(part);
}

bool fcvEffClass::AdvanceOnce(float step) {
  if (TimeSlowGate() != 0) time += FrameStep(step);
  if (time < end_time) return false;
  // Holding the clock at the end keeps the final pose, and later calls go on answering true.
  time = end_time;
  return true;
}

bool fcvEffClass::AdvanceLoop(float step) {
  if (TimeSlowGate() != 0) time += FrameStep(step);
  // The end time itself is still shown, as only a time beyond it wraps. The restart is at 0, not
  // at the row's start time, and any overshoot is dropped.
  if (time <= end_time) return false;
  time = 0.0f;
  return true;
}

void fcvEffClass::ReleaseInstances() {
  for (FcvPartState& part : parts) {
    if (part.leader != -1) {
      // Followers must lose their pointer too, since the leader's release would leave it dangling.
      // The parts and their tracks remain, so the effect can go on with the shared models, without
      // its own colours or scrolling.
      part.instance = nullptr;
      continue;
    }
    if (part.iterator != nullptr) Kz3DMeshIterFree(part.iterator);
    if (part.instance != nullptr) Kz3DModelRelease(part.instance);
    part.iterator = nullptr;
    part.instance = nullptr;
    part.scroll.clear();
  }
}

}  // namespace kwal
