/*
 * Builds pools of ready body instances in small steps, so that each call from the load queue does
 * a little work and returns. A load reads the texture, object and actor archives in turn, then
 * makes node trees, actors and bound instances; a growth starts at the node trees and reuses the
 * images kept in the record. One loader holds the progress of both jobs, so a job must return
 * finished before another starts. Finished entries are lent out by owner pointer and handed back
 * without being destroyed. The common textures are read apart from this, in one blocking call.
 */
#include "app/models/body_loader.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "app/loading/archive_files.h"
#include "app/models/body_table.h"
#include "app/models/model_banks.h"
#include "app/motion/motion_parts.h"
#include "engine/aligned_alloc.h"
#include "engine/load_requests.h"
#include "engine/unusable_data_files.h"
#include "gamestate/game_record.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render3d/actor_access.h"
#include "render3d/actor_build.h"
#include "render3d/actor_file_loader.h"
#include "render3d/actor_instance.h"
#include "render3d/envelope_handle.h"
#include "render3d/model_image_header.h"
#include "render3d/node_draw.h"
#include "render3d/object_image_reader.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"

namespace kwal {

namespace {

// kIdle makes the next handler call start a new job. kGrow parts from kLoad at the end of step 7,
// where it skips reading the actor file.
enum class Job { kIdle, kLoad, kGrow };

struct BodyLoader {
  Job job = Job::kIdle;
  int32_t body = 0;
  // K3DBodyLoadStep handles steps 0 to 6 and BuildPoolStep the later ones; a growth enters at 7.
  int32_t step = 0;
  // Goes back to 0 for each item built; the values 6, 5 and 3 mark the end of steps 7, 11 and 12.
  int32_t sub_step = 0;
  platform::ADXF handle = nullptr;
  ArchiveReadRecord read;
  void* raw = nullptr;
  bool unopened = false;  // the last file could not be opened (already told)
  int32_t texture_cursor = 0;
  // Counts tree copies in steps 7 and 12, two per entry, but whole entries in step 11, so it is
  // set anew at each change between them.
  int32_t entry_cursor = 0;
  // Index of the first entry to build: 0 for an empty pool, otherwise the old pool size. Entries
  // below it are left as they are.
  int32_t first_new = 0;
  std::unique_ptr<ObjectTreeLoad> tree_load;
  Kz3DActorLoader actor_loader;
  Kz3DInstanceBuilder* builder = nullptr;
};

struct Bodies {
  std::array<BodyRecord, kBodyCount> records;
  BodyLoader loader;
  int32_t common_set = -1;
  std::array<KzTexture*, kCommonTextureSetSize> common_textures{};
};

Bodies& State() {
  // Built on the first call, so the order in which statics elsewhere are set up does not matter.
  static Bodies bodies;
  return bodies;
}

bool IsBody(int32_t body) { return body >= 0 && body < kBodyCount; }

std::span<const uint8_t> ArchiveBytes(const BodyLoader& loader) {
  if (loader.read.buffer == nullptr) return {};
  // The length is in whole sectors and can therefore run past the end of the zip itself.
  return {loader.read.buffer, static_cast<size_t>(loader.read.sectors) * kArchiveSectorBytes};
}

void FreeRaw(BodyLoader& loader) {
  MemFree(loader.raw);
  loader.raw = nullptr;
  // Cleared with the block, so that ArchiveBytes gives an empty span afterwards and not a view of
  // freed memory.
  loader.read = ArchiveReadRecord{};
}

// A file that cannot be opened does not stop the job here. The null handle makes ReadEnded true at
// once, and the empty archive then makes ReadMember fail, or leaves the body's textures null.
void StartRead(BodyLoader& loader, int32_t file) {
  loader.handle = StartArchiveFileRead(1, file, loader.read, &loader.raw);
  loader.unopened = loader.handle == nullptr;
  if (loader.handle == nullptr) {
    WarnOfMissingArchiveFile("K3D.AFS", file, std::string("body ") + BodyName(loader.body));
    FreeRaw(loader);
  }
}

bool ReadEnded(BodyLoader& loader) {
  if (loader.handle == nullptr) return true;
  if (!IsArchiveReadFinished(GetArchiveReadStatus(loader.handle))) return false;
  platform::ADXF_Close(loader.handle);
  loader.handle = nullptr;
  return true;
}

KzTexture* LoadTextureMember(std::span<const uint8_t> archive, const std::string& locator,
                             const std::string& name) {
  std::vector<uint8_t> member;
  if (archive.empty() || !KzReadArchiveMemberAt(archive, locator, &member)) return nullptr;
  // The size and the detail level are globals, not arguments, so they are set for this image
  // before the load call.
  KzTextureImageSize = static_cast<int32_t>(member.size());
  KzTextureDetail = ModelTextureDetail();
  KzTexture* texture = KzLoadTextureImage(member.data(), name);
  if (texture != nullptr) KzTextureCreateDevice(texture);
  return texture;
}

// Each tree gives back its textures before it is released. The pointers are nulled as they go, so
// the entry keeps none to freed memory.
void DestroyEntry(BodyEntry& entry) {
  for (Kz3DNode*& tree : entry.trees) {
    if (tree != nullptr) {
      Kz3DNodeReleaseTextures(tree);
      Kz3DNodeRelease(tree);
    }
    tree = nullptr;
  }
  Kz3DActorFree(entry.actor);
  entry.actor = nullptr;
  for (Kz3DInstance*& instance : entry.instances) {
    Kz3DInstanceDelete(instance);
    instance = nullptr;
  }
  entry.owner = nullptr;
}

// `ResizeBodyInstances`: true when new entries are to be built.
bool ResizeBodyInstances(BodyRecord& record, BodyLoader& loader) {
  // Growing only adds empty entries and notes where they begin; shrinking is done entirely here.
  // With 5 entries, 2 of them owned, and 3 wanted, the 2 owned ones and the first free one are
  // kept and the other 2 destroyed.
  const int32_t wanted = record.wanted;
  const auto count = static_cast<int32_t>(record.entries.size());
  if (wanted <= 0 || wanted == count) return false;
  if (wanted > count) {
    // record.count is not raised until step 12, so it lags behind entries.size() during a growth.
    record.entries.resize(static_cast<size_t>(wanted));
    loader.first_new = count;
    return true;
  }
  int32_t owned = 0;
  for (const BodyEntry& entry : record.entries) owned += entry.owner != nullptr ? 1 : 0;
  // Shrinking never destroys an owned entry: with 4 owned and 3 wanted the pool stays as it is.
  if (owned > wanted) return false;
  // Copying a BodyEntry copies its pointers only, so each entry must end either in this list or in
  // DestroyEntry, not in both.
  std::vector<BodyEntry> kept;
  for (const BodyEntry& entry : record.entries) {
    if (entry.owner != nullptr) kept.push_back(entry);
  }
  for (BodyEntry& entry : record.entries) {
    if (entry.owner != nullptr) continue;
    if (static_cast<int32_t>(kept.size()) < wanted) {
      kept.push_back(entry);
    } else {
      DestroyEntry(entry);
    }
  }
  record.entries = std::move(kept);
  record.count = wanted;
  return false;
}

// `ReleaseBody`.
void ReleaseBody(BodyRecord& record) {
  record.state = 0;
  record.object_image.clear();
  // clear() alone would keep the capacity; this asks for the memory back.
  record.object_image.shrink_to_fit();
  for (BodyEntry& entry : record.entries) DestroyEntry(entry);
  record.entries.clear();
  record.actor_image.clear();
  record.actor_image.shrink_to_fit();
  record.rest_pose.clear();
  // The next load builds a single entry unless SetBodyWantedInstances raises the number again.
  record.wanted = 1;
  record.count = 0;
  for (KzTexture*& texture : record.textures) {
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
  }
}

// Every started job ends here, whether it succeeds or not. The record is not touched, so what was
// built stays in it until ReleaseBody.
void Finish(BodyLoader& loader) {
  // Closed before the buffer is freed, because a read still under way writes there.
  if (loader.handle != nullptr) platform::ADXF_Close(loader.handle);
  loader.handle = nullptr;
  FreeRaw(loader);
  loader.tree_load.reset();
  Kz3DActorLoaderDiscard(&loader.actor_loader);
  if (loader.builder != nullptr) Kz3DInstanceBuilderFree(loader.builder);
  loader.builder = nullptr;
  loader.job = Job::kIdle;
}

// A body the stage asked for cannot be built from its files: unusable data,
// which ends the run, naming the archive and the file.
int32_t Abandon(BodyLoader& loader, int32_t file, const char* why) {
  // StartRead has already reported a file that could not be opened, so it is not reported twice.
  if (!loader.unopened)
    ReportUnusableArchiveFile("K3D.AFS", file, std::string("body ") + BodyName(loader.body), why);
  Finish(loader);
  return kLoadResultFinished;
}

// `BuildBodyNodeCopiesStep`: one node chunk, model slot or link per call;
// false when the load is abandoned.
bool BuildNodeCopiesStep(BodyLoader& loader, BodyRecord& record) {
  // Two copies per entry: cursor 5 is copy 1 of entry 2.
  const int32_t entry = loader.entry_cursor / 2;
  const int32_t copy = loader.entry_cursor % 2;
  if (loader.sub_step == 0) {
    const auto body =
        std::span<const uint8_t>(record.object_image).subspan(kImageHeaderSize, record.object_size);
    loader.tree_load = std::make_unique<ObjectTreeLoad>(body);
    loader.sub_step = 1;
    return true;
  }
  // True means there is more to read. After the last step, Take gives the finished tree, or null
  // for an image that cannot be read.
  if (loader.tree_load->Step()) return true;
  Kz3DNode* tree = loader.tree_load->Take();
  loader.tree_load.reset();
  if (tree == nullptr) return false;
  // Stored before its textures are loaded, so that a failure below leaves the tree in the record,
  // where DestroyEntry finds it.
  record.entries[static_cast<size_t>(entry)].trees[copy] = tree;
  if (!Kz3DNodeLoadTextures(tree) || !Kz3DNodeRestoreTextures(tree)) return false;
  ++loader.entry_cursor;
  loader.sub_step = loader.entry_cursor < 2 * static_cast<int32_t>(record.entries.size()) ? 0 : 6;
  return true;
}

// Every bone's values of a freshly loaded actor.
std::vector<ActorBonePose> ReadRestPose(Kz3DActor* actor) {
  // A negative node count is taken as 0. A bone without a node keeps present at false and the
  // default values.
  std::vector<ActorBonePose> pose(static_cast<size_t>(std::max(Kz3DActorGetNodeCount(actor), 0)));
  for (size_t bone = 0; bone < pose.size(); ++bone) {
    Kz3DActorNode* node = Kz3DActorGetNode(actor, static_cast<int32_t>(bone));
    if (node == nullptr) continue;
    // Values marked stale must be worked out again before they are copied, or the rest pose would
    // keep outdated ones.
    if ((node->flags & kActorValuesStale) != 0) RederiveActorNodeValues(node);
    pose[bone] = {true, node->translation, node->rotation, node->scale};
  }
  return pose;
}

// `BuildBodyActorsStep`: one loader step per call.
bool BuildActorsStep(BodyLoader& loader, BodyRecord& record) {
  // Here the cursor counts entries, since both tree copies of an entry share one actor.
  const int32_t entry = loader.entry_cursor;
  if (loader.sub_step == 0) {
    Kz3DActorLoaderInit(&loader.actor_loader, nullptr, 0, record.actor_image.data() + kImageHeaderSize,
                        record.actor_size);
    loader.sub_step = 1;
    return true;
  }
  if (Kz3DActorLoaderStep(&loader.actor_loader)) {
    Kz3DActorLoaderBuild(&loader.actor_loader);
    return true;
  }
  Kz3DActor* actor = nullptr;
  uint32_t bytes = 0;
  // The parsed actor must also account for exactly actor_size bytes; one that ends early or late
  // is refused.
  if (Kz3DActorLoaderFailed(&loader.actor_loader) || !Kz3DActorLoaderIsParsed(&loader.actor_loader) ||
      !Kz3DActorLoaderGetResult(&loader.actor_loader, &actor, &bytes) || bytes != record.actor_size) {
    Kz3DActorFree(actor);
    return false;
  }
  record.entries[static_cast<size_t>(entry)].actor = actor;
  // ReleaseBody empties the pose, so the next load takes it again from its first actor.
  if (record.rest_pose.empty()) record.rest_pose = ReadRestPose(actor);
  HideBodyEnvelopes(loader.body, actor);
  ++loader.entry_cursor;
  loader.sub_step = loader.entry_cursor < static_cast<int32_t>(record.entries.size()) ? 0 : 5;
  return true;
}

// `BindBodyInstancesStep`: one builder step per call.
bool BindInstancesStep(BodyLoader& loader, BodyRecord& record) {
  BodyEntry& entry = record.entries[static_cast<size_t>(loader.entry_cursor / 2)];
  const int32_t copy = loader.entry_cursor % 2;
  // A null builder stands for the start of a copy: one call creates it, later calls step it, and
  // the take below nulls it again for the next copy.
  if (loader.builder == nullptr) {
    if (!Kz3DInstanceBuilderCreate(&loader.builder, entry.actor, entry.trees[copy])) return false;
    return true;
  }
  bool done = false;
  // On failure the builder stays in the loader, and Abandon frees it through Finish.
  if (!Kz3DInstanceBuilderStep(loader.builder, &done)) return false;
  if (!done) {
    Kz3DInstanceBuilderMatch(loader.builder);
    return true;
  }
  Kz3DInstanceBuilderTake(loader.builder, &entry.instances[copy]);
  Kz3DInstanceBuilderFree(loader.builder);
  loader.builder = nullptr;
  ++loader.entry_cursor;
  loader.sub_step = loader.entry_cursor < 2 * static_cast<int32_t>(record.entries.size()) ? 0 : 3;
  return true;
}

// For body 0 and ".kak" this reads "zm00.kak". The archive is freed on success and failure alike,
// since the member now has its own buffer.
bool ReadMember(BodyLoader& loader, const char* extension, std::vector<uint8_t>* image) {
  // The archive holds one member; it is read by its own name.
  const std::string name = std::string(BodyName(loader.body)) + extension;
  image->clear();
  const bool read = KzReadArchiveMember(ArchiveBytes(loader), name, image);
  FreeRaw(loader);
  return read;
}

// Steps 7 to 12, shared by the load and the growth of the pool.
int32_t BuildPoolStep(BodyLoader& loader, BodyRecord& record) {
  switch (loader.step) {
    case 7:
      if (!BuildNodeCopiesStep(loader, record))
        return Abandon(loader, BodyObjectArchiveFile(loader.body), "holds a node tree that cannot be read");
      if (loader.sub_step != 6) return kLoadResultInProgress;
      if (loader.job == Job::kGrow) {
        // The actor file is kept from the load.
        loader.entry_cursor = loader.first_new;
        loader.sub_step = 0;
        loader.step = 11;
      } else {
        loader.step = 8;
      }
      return kLoadResultInProgress;
    case 8:
      StartRead(loader, BodyActorArchiveFile(loader.body));
      loader.step = 9;
      return kLoadResultInProgress;
    case 9:
      if (!ReadEnded(loader)) return kLoadResultInProgress;
      if (!ReadMember(loader, ".kak", &record.actor_image))
        return Abandon(loader, BodyActorArchiveFile(loader.body), "is missing, or lacks its actor member");
      loader.step = 10;
      return kLoadResultInProgress;
    case 10:
      // The check also fills actor_size, which BuildActorsStep passes to the loader and compares
      // with the bytes used.
      if (Kz3DActorCheckHeader(record.actor_image, &record.actor_size) != kImageAccepted) {
        return Abandon(loader, BodyActorArchiveFile(loader.body), "holds an actor whose header is refused");
      }
      loader.entry_cursor = loader.first_new;
      loader.sub_step = 0;
      loader.step = 11;
      return kLoadResultInProgress;
    case 11:
      if (!BuildActorsStep(loader, record))
        return Abandon(loader, BodyActorArchiveFile(loader.body), "holds a damaged actor");
      if (loader.sub_step == 5) {
        loader.entry_cursor = 2 * loader.first_new;
        loader.sub_step = 0;
        loader.step = 12;
      }
      return kLoadResultInProgress;
    case 12:
      if (!BindInstancesStep(loader, record))
        return Abandon(loader, BodyObjectArchiveFile(loader.body),
                       "holds a body no instance can be built from");
      if (loader.sub_step != 3) return kLoadResultInProgress;
      // Set last, so that during a first load TakeBodyEntry hands out no half-built entry.
      record.state = kResourceLoaded;
      record.count = record.wanted;
      Finish(loader);
      return kLoadResultFinished;
    default:
      Finish(loader);
      return kLoadResultFinished;
  }
}

}  // namespace

// The records live in a fixed array, so the pointer stays valid for the whole run, though loads
// and releases change what it shows.
BodyRecord* GetBodyRecord(int32_t body) { return IsBody(body) ? &State().records[body] : nullptr; }

bool IsBodyLoaded(int32_t body) { return IsBody(body) && IsResourceLoaded(State().records[body].state); }

// Only the number is stored; the pool changes when a load reaches step 6 or a growth starts.
void SetBodyWantedInstances(int32_t body, int32_t count) {
  if (IsBody(body)) State().records[body].wanted = count;
}

void HideBodyEnvelopes(int32_t body, Kz3DActor* actor) {
  if (!BodyHasNamedParts(body) || actor == nullptr || actor->skeleton == nullptr) return;
  for (int32_t k = 0; k < actor->skeleton->deformer_count; ++k) {
    const Kz3DActorNode* node = actor->skeleton->deformers[k];
    if (node == nullptr || node->deformer == nullptr) continue;
    for (int32_t i = 0; i < node->deformer->envelope_count && i < kMaxEnvelopes; ++i) {
      const Kz3DEnvelope* envelope = node->deformer->envelopes[i];
      if (envelope == nullptr || envelope->name == nullptr) continue;
      // An envelope is hidden by name through a handle, which is given back after each use.
      Kz3DEnvelopeHandle* handle = Kz3DEnvelopeFind(envelope->name, actor);
      Kz3DEnvelopeShow(handle, false);
      Kz3DEnvelopeRelease(handle);
    }
  }
}

BodyEntry* TakeBodyEntry(int32_t body, const void* owner) {
  if (!IsBodyLoaded(body)) return nullptr;
  for (BodyEntry& entry : State().records[body].entries) {
    if (entry.owner == nullptr && entry.trees[0] != nullptr) {
      entry.owner = owner;
      return &entry;
    }
  }
  return nullptr;
}

// Frees one entry per call, so a user holding two entries of the body must be released twice. The
// trees, actor and instances stay built for the next owner.
void ReleaseBodyUser(int32_t body, const void* user) {
  if (!IsBody(body)) return;
  for (BodyEntry& entry : State().records[body].entries) {
    if (entry.owner == user) {
      entry.owner = nullptr;
      return;
    }
  }
}

int32_t K3DBodyLoadStep(const LoadJob& job) {
  BodyLoader& loader = State().loader;
  if (loader.job == Job::kIdle) {
    loader.job = Job::kLoad;
    // The job's id is read once, here; later calls go on with loader.body until Finish makes the
    // loader idle.
    loader.body = SubstituteRequestBodyId(job.id);
    loader.step = 0;
    loader.sub_step = 0;
  }
  if (!IsBody(loader.body)) {
    Finish(loader);
    return kLoadResultFinished;
  }
  BodyRecord& record = State().records[loader.body];
  switch (loader.step) {
    case 0:
      if ((record.state & 0x60000000) != 0) {
        Finish(loader);
        return kLoadResultFinished;
      }
      record.state = kResourceLoading;
      StartRead(loader, BodyTextureArchiveFile(loader.body));
      loader.step = 1;
      return kLoadResultInProgress;
    case 1:
      if (!ReadEnded(loader)) return kLoadResultInProgress;
      record.textures.assign(static_cast<size_t>(BodyTextureCount(loader.body)), nullptr);
      loader.texture_cursor = 0;
      loader.step = record.textures.empty() ? 4 : 2;
      return kLoadResultInProgress;
    case 2:
      // One texture per call: with 3 textures, three calls load and a fourth frees the archive. A
      // texture that fails stays null and does not stop the load.
      if (loader.texture_cursor < static_cast<int32_t>(record.textures.size())) {
        const int32_t entry = loader.texture_cursor++;
        record.textures[static_cast<size_t>(entry)] =
            LoadTextureMember(ArchiveBytes(loader), BodyTextureLocator(loader.body, entry),
                              BodyTextureName(loader.body, entry));
        return kLoadResultInProgress;
      }
      FreeRaw(loader);
      loader.step = 4;
      return kLoadResultInProgress;
    case 4:
      StartRead(loader, BodyObjectArchiveFile(loader.body));
      loader.step = 5;
      return kLoadResultInProgress;
    case 5:
      if (!ReadEnded(loader)) return kLoadResultInProgress;
      if (!ReadMember(loader, ".k3k", &record.object_image))
        return Abandon(loader, BodyObjectArchiveFile(loader.body), "is missing, or lacks its object member");
      loader.step = 6;
      return kLoadResultInProgress;
    case 6:
      if (!ResizeBodyInstances(record, loader)) {
        Finish(loader);
        return kLoadResultFinished;
      }
      // Fills object_size, which step 7 uses to cut the tree data out of the image behind its
      // header.
      if (CheckObjectImageHeader(record.object_image, &record.object_size) != kImageAccepted) {
        return Abandon(loader, BodyObjectArchiveFile(loader.body),
                       "holds an object image whose header is refused");
      }
      loader.entry_cursor = 2 * loader.first_new;
      loader.sub_step = 0;
      loader.step = 7;
      return kLoadResultInProgress;
    default:
      return BuildPoolStep(loader, record);
  }
}

int32_t K3DBodyGrowStep(const LoadJob& job) {
  BodyLoader& loader = State().loader;
  if (loader.job == Job::kIdle) {
    const int32_t body = SubstituteRequestBodyId(job.id);
    // Only a loaded body has the kept images that steps 7 and 11 read, so for another body the
    // request ends without effect.
    if (!IsBodyLoaded(body)) return kLoadResultFinished;
    BodyRecord& record = State().records[body];
    loader.job = Job::kGrow;
    loader.body = body;
    // False after a shrink as well, which is complete at this point.
    if (!ResizeBodyInstances(record, loader)) {
      Finish(loader);
      return kLoadResultFinished;
    }
    // Growing from 1 to 3 entries gives first_new 1: steps 7 and 12 run the cursor from 2 to 5,
    // and step 11 from 1 to 2.
    loader.entry_cursor = 2 * loader.first_new;
    loader.sub_step = 0;
    loader.step = 7;
  }
  return BuildPoolStep(loader, State().records[loader.body]);
}

int32_t K3DBodyRelease(const LoadJob& job) {
  if (!IsBodyLoaded(job.id)) return kLoadResultFinished;
  BodyRecord& record = State().records[job.id];
  for (const BodyEntry& entry : record.entries) {
    // One owned entry keeps the whole body loaded, and the request still counts as finished.
    if (entry.owner != nullptr) return kLoadResultFinished;
  }
  ReleaseBody(record);
  return kLoadResultFinished;
}

void RegisterBodyHandlers() {
  // The chain stops at the first failure, so the handlers after it are not registered.
  const bool registered = RegisterLoadHandler(JOB_CATEGORY_K3DOBODY, kLoadKindLoad, K3DBodyLoadStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_K3DOBODY, kLoadKindRelease, K3DBodyRelease) &&
                          RegisterLoadHandler(JOB_CATEGORY_K3DOBODY, kLoadKindSecondOp, K3DBodyGrowStep);
  if (!registered) platform::LogError("KZ_ERROR: the body handlers could not be registered");
}

void ResetBodies() {
  Bodies& bodies = State();
  for (BodyRecord& record : bodies.records) {
    // Owners are not looked at, unlike in K3DBodyRelease: lent entries are destroyed too, and so
    // is what a load cut short has built.
    if (record.state != 0 || !record.entries.empty()) ReleaseBody(record);
    record.wanted = 1;
  }
  Finish(bodies.loader);
}

void ResetBodyLoader() {
  ReleaseCommonBodyTextures();
  ResetBodies();
}

void ReleaseCommonBodyTextures() {
  Bodies& bodies = State();
  for (KzTexture*& texture : bodies.common_textures) {
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
  }
  bodies.common_set = -1;
}

// `LoadCommonBodyTextures`: blocking; byte 250 of the game record chooses the set.
void LoadCommonBodyTextures() {
  static constexpr int32_t kSetOfLanguage[8] = {84, 87, 85, 86, 88, 89, 90, 91};
  const uint8_t language = GetUserData().texture_language;
  // Language 1 gives set 87, which is file 237 + 3 = 240; a value of 8 or more falls back to set
  // 84.
  const int32_t set = language < 8 ? kSetOfLanguage[language] : 84;
  Bodies& bodies = State();
  ArchiveReadRecord read;
  void* raw = nullptr;
  platform::ADXF handle = StartArchiveFileRead(1, CommonTextureSetFile(set), read, &raw);
  if (handle == nullptr) {
    MemFree(raw);
    return;
  }
  int32_t state = GetArchiveReadStatus(handle);
  // The server call drives the read forward from inside the loop. An error also ends the wait, and
  // then no set is recorded.
  while (!IsArchiveReadFinished(state) && state != kArchiveStateError) {
    platform::ADXT_ExecServer();
    state = GetArchiveReadStatus(handle);
  }
  platform::ADXF_Close(handle);
  if (state != kArchiveStateError && read.buffer != nullptr) {
    const std::span<const uint8_t> archive(read.buffer,
                                           static_cast<size_t>(read.sectors) * kArchiveSectorBytes);
    for (int32_t i = 0; i < kCommonTextureSetSize; ++i) {
      // The name does not depend on the set, so a texture has the same name whichever variant is
      // loaded. Entry 1 is read at ":2004,2000".
      bodies.common_textures[static_cast<size_t>(i)] =
          LoadTextureMember(archive, BodyTextureLocator(i), CommonBodyTextureName(i));
    }
    bodies.common_set = set;
  }
  MemFree(raw);
}

void ReloadCommonBodyTextures() {
  // Comes first because LoadCommonBodyTextures overwrites the slots without releasing what they
  // hold. If the new file cannot be opened, the set stays at -1.
  ReleaseCommonBodyTextures();
  LoadCommonBodyTextures();
  // Drops every body, so each one must be loaded again before use.
  ResetBodies();
}

int32_t GetLoadedCommonTextureSet() { return State().common_set; }

// Also null for an entry whose texture failed to load. The caller does not own the result;
// ReleaseCommonBodyTextures releases it.
KzTexture* GetCommonBodyTexture(int32_t entry) {
  return entry >= 0 && entry < kCommonTextureSetSize ? State().common_textures[static_cast<size_t>(entry)]
                                                     : nullptr;
}

}  // namespace kwal
