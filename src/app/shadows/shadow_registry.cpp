/*
 * Takes each shadow group from file to usable shapes and back, and keeps the shadow objects of
 * each group in a doubly linked list. Repeated calls of LoadShadowGroupStep start the read, poll
 * it and then unpack the members, the group's flags telling which step is due. Shapes are parsed
 * later, when AddShadowObject first needs one. Objects hold plain pointers to shapes that the
 * group owns, so blocks are freed only after the objects are detached; the objects themselves stay
 * linked when their group is released.
 */
#include "app/shadows/shadow_registry.h"

#include <new>
#include <string>

#include "app/loading/archive_files.h"
#include "app/objects/shadow_registry_access.h"
#include "app/shadows/shadow_volumes.h"
#include "engine/aligned_alloc.h"
#include "engine/unusable_data_files.h"
#include "platform/log.h"
#include "render3d/texture_archive.h"

namespace kwal {
namespace {

constexpr char kShadowArchive[] = "SHA.AFS";

// Shadows are decoration: a group whose file is damaged casts what it can,
// and the file is named once in a warning.
void WarnOfDamagedGroup(const ShadowGroup& group, const std::string& problem) {
  WarnOfUnusableArchiveFile(kShadowArchive, GetShadowGroupRow(group.index).file,
                            "shadow group " + std::to_string(group.index), problem);
}

// Null both for an index outside 0 to 10, such as the -1 of ShadowGroupOfKind, and when there is
// no registry, so callers have one result to test.
ShadowGroup* GroupAt(int index) {
  if (index < 0 || index >= kShadowGroupCount) return nullptr;
  ShadowRegistry* registry = GetShadowRegistry();
  return registry != nullptr ? &registry->groups[index] : nullptr;
}

// The shape of a member, checked at its first use.
ShadowShape* MemberShape(ShadowGroup& group, int member) {
  const auto m = static_cast<std::size_t>(member);
  if (m >= group.blocks.size()) return nullptr;
  if (group.shape_checked[m] == 0) {
    // Marked before the parse, so that a refused block is neither parsed nor warned of again; its
    // shape stays null and its objects stay detached.
    group.shape_checked[m] = 1;
    group.shapes[m] = ParseSviBlock(group.blocks[m]);
    if (group.shapes[m] == nullptr) {
      WarnOfDamagedGroup(group, "holds kind " +
                                    std::to_string(GetShadowGroupRow(group.index).first_kind + member) +
                                    ", which is not a usable shadow shape");
    }
  }
  return group.shapes[m].get();
}

void Unlink(CShadowObject* object) {
  ShadowGroup* group = object->group;
  if (object->prev != nullptr) object->prev->next = object->next;
  if (object->next != nullptr) object->next->prev = object->prev;
  // The only object of a group is both head and tail, so both ends are tested and both become
  // null.
  if (group->head == object) group->head = object->next;
  if (group->tail == object) group->tail = object->prev;
  object->next = object->prev = nullptr;
}

void DetachAll(ShadowGroup& group) {
  for (CShadowObject* object = group.head; object != nullptr; object = object->next) object->Detach();
}

// Works at any stage of a load, since each part is tested and then nulled. The handle is closed
// before the memory its read was given is freed; image only points into raw and is never freed
// itself.
void FreeFile(ShadowGroup& group) {
  if (group.handle != nullptr) platform::ADXF_Close(group.handle);
  group.handle = nullptr;
  if (group.raw != nullptr) MemFree(group.raw);
  group.raw = nullptr;
  group.image = nullptr;
}

void FreeBlocks(ShadowGroup& group) {
  // Must come before the shapes are cleared: detaching goes through each object's shape to give
  // back its volume records.
  DetachAll(group);
  group.shapes.clear();
  group.blocks.clear();
  group.shape_checked.clear();
  group.flags &= static_cast<std::uint8_t>(~kShadowGroupReady);
}

std::int32_t StartRead(ShadowGroup& group) {
  const ShadowGroupRow& row = GetShadowGroupRow(group.index);
  ArchiveReadRecord record;
  void* raw = nullptr;
  group.handle = StartArchiveFileRead(kShadowPartition, row.file, record, &raw);
  // Stored before the handle is tested, so that FreeFile also gives back a block allocated for a
  // file that then failed to open.
  group.raw = raw;
  if (group.handle == nullptr) {
    WarnOfDamagedGroup(group, "cannot be opened");
    FreeFile(group);
    // A failure counts as finished too. No flag is set, so a later load request starts from the
    // beginning.
    return kLoadResultFinished;
  }
  group.image = record.buffer;
  group.sectors = record.sectors;
  group.flags |= kShadowGroupLoading;
  return kLoadResultInProgress;
}

std::int32_t PollRead(ShadowGroup& group) {
  const std::int32_t state = GetArchiveReadStatus(group.handle);
  if (IsArchiveReadFinished(state)) {
    platform::ADXF_Close(group.handle);
    group.handle = nullptr;
    // Loading gives way to loaded (1 becomes 2). The handle is gone but the raw block stays, as
    // the next step still unpacks the members from it.
    group.flags = static_cast<std::uint8_t>((group.flags & ~(kShadowGroupLoading | kShadowGroupLoaded)) |
                                            kShadowGroupLoaded);
  } else if (state != kArchiveStateReading) {
    WarnOfDamagedGroup(group, "cannot be read");
    FreeFile(group);
    group.flags = 0;
    return kLoadResultFinished;
  }
  return kLoadResultInProgress;
}

void ReadMembers(ShadowGroup& group) {
  const ShadowGroupRow& row = GetShadowGroupRow(group.index);
  const std::span<const std::uint8_t> image(group.image,
                                            static_cast<std::size_t>(group.sectors) * kArchiveSectorBytes);
  // Every member gets a place, even one that cannot be read, so that kind minus first kind remains
  // a valid index. In group 1, which starts at kind 15, kind 16 is member 1.
  group.blocks.assign(static_cast<std::size_t>(row.members), {});
  group.shapes.clear();
  group.shapes.resize(static_cast<std::size_t>(row.members));
  group.shape_checked.assign(static_cast<std::size_t>(row.members), 0);
  int missing = 0;
  for (int i = 0; i < row.members; ++i) {
    if (!KzReadArchiveMemberAt(image, ShadowMemberAddress(row.first_kind + i),
                               &group.blocks[static_cast<size_t>(i)])) {
      ++missing;
    }
  }
  if (missing > 0) {
    WarnOfDamagedGroup(group, "lacks " + std::to_string(missing) + " of its " + std::to_string(row.members) +
                                  " shadow shapes");
  }
  // The members now have their own storage in blocks, so the file image can go.
  FreeFile(group);
  group.flags = kShadowGroupReady;
}

}  // namespace

ShadowRegistry::ShadowRegistry() {
  for (int i = 0; i < kShadowGroupCount; ++i) groups[i].index = i;
}

CShadowObject::CShadowObject(ShadowGroup* owner, int member_index, void* data)
    : group(owner), member(member_index), caster_data_(data) {}

// Gives back the volume records but does not touch the group's list; RemoveShadowObject unlinks
// the object before deleting it.
CShadowObject::~CShadowObject() { Detach(); }

void CShadowObject::Attach(ShadowShape* shape) {
  // A null shape, from a refused block, leaves the object detached.
  if (shape == nullptr) return;
  shape_ = shape;
  AttachShadowVolumes(shape);
  detached_ = 0;
}

// May run twice, as when DetachAll is followed by the destructor: the second call finds no shape
// and releases nothing.
void CShadowObject::Detach() {
  if (shape_ != nullptr) DetachShadowVolumes(shape_);
  shape_ = nullptr;
  detached_ = 1;
}

bool CShadowObject::Draw() { return shape_ != nullptr && KzDrawShadowVolumes(shape_); }

// The object joins its group's list even when the group is not ready, and is returned detached.
// Kind 16 falls in group 1, whose first kind is 15, and so becomes member 1.
CShadowObject* AddShadowObject(int kind, void* caster_data) {
  const int group_index = ShadowGroupOfKind(kind);
  ShadowGroup* group = GroupAt(group_index);
  if (group == nullptr) {
    platform::LogWarning("shadow: kind %d is not a shadow kind", kind);
    return nullptr;
  }
  const int member = kind - GetShadowGroupRow(group_index).first_kind;
  auto* object = new (std::nothrow) CShadowObject(group, member, caster_data);
  if (object == nullptr) return nullptr;
  if ((group->flags & kShadowGroupReady) != 0) object->Attach(MemberShape(*group, member));
  object->prev = group->tail;
  if (group->tail != nullptr) group->tail->next = object;
  group->tail = object;
  if (group->head == nullptr) group->head = object;
  return object;
}

void RemoveShadowObject(CShadowObject* object) {
  if (object == nullptr) return;
  Unlink(object);
  delete object;
}

// The objects stay linked and still have to be removed by their owners. The groups keep their
// blocks, so objects added afterwards attach as usual.
void ResetShadowRegistry() {
  ShadowRegistry* registry = GetShadowRegistry();
  if (registry == nullptr) return;
  for (ShadowGroup& group : registry->groups) DetachAll(group);
}

void ClearShadowRegistry() {
  ShadowRegistry* registry = GetShadowRegistry();
  if (registry == nullptr) return;
  // Objects go first, while the shapes they detach from still exist. Each removal moves the head
  // on, which ends the inner loop; pointers that casters still hold to these objects are then
  // dangling.
  for (ShadowGroup& group : registry->groups) {
    while (group.head != nullptr) RemoveShadowObject(group.head);
    FreeFile(group);
    FreeBlocks(group);
    group.flags = 0;
  }
}

std::int32_t LoadShadowGroupStep(const LoadJob& job) {
  ShadowGroup* group = GroupAt(job.id);
  if (group == nullptr) {
    platform::LogWarning("shadow: group %d does not exist; request ignored", job.id);
    return kLoadResultFinished;
  }
  // One successful load takes the flags from 0 through 1 and 2 to 4, one step a call at most, and
  // a request for a ready group ends here without reading again.
  if ((group->flags & kShadowGroupReady) != 0) return kLoadResultFinished;
  if ((group->flags & kShadowGroupLoaded) != 0) {
    ReadMembers(*group);
    return kLoadResultFinished;
  }
  if ((group->flags & kShadowGroupLoading) != 0) return PollRead(*group);
  return StartRead(*group);
}

// Can also stop a load midway, since FreeFile closes an open read. Objects of the group remain
// linked but detached, and a later load does not attach them again.
std::int32_t ReleaseShadowGroup(const LoadJob& job) {
  ShadowGroup* group = GroupAt(job.id);
  if (group == nullptr) return kLoadResultFinished;
  FreeFile(*group);
  if ((group->flags & kShadowGroupReady) != 0) FreeBlocks(*group);
  group->flags = 0;
  return kLoadResultFinished;
}

void RegisterShadowGroupHandlers() {
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHABANK, kLoadKindLoad, &LoadShadowGroupStep));
  static_cast<void>(RegisterLoadHandler(JOB_CATEGORY_SHABANK, kLoadKindRelease, &ReleaseShadowGroup));
}

// Tells a good load from a failed one, which LoadShadowGroupStep reports as finished alike.
bool IsShadowGroupReady(int group) {
  const ShadowGroup* g = GroupAt(group);
  return g != nullptr && (g->flags & kShadowGroupReady) != 0;
}

// Detached objects count too.
int CountShadowObjects(int group) {
  const ShadowGroup* g = GroupAt(group);
  int count = 0;
  for (const CShadowObject* object = g != nullptr ? g->head : nullptr; object != nullptr;
       object = object->next)
    ++count;
  return count;
}

}  // namespace kwal
