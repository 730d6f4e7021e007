/*
 * Loads, releases and draws models by id, with one shared state object behind it. A draw call
 * resolves its id to a slot, waits for the slot's bank if it is not loaded, and hands the model to
 * the renderer. MdlBankLoadStep works in small steps from the load queue: it reads the texture
 * file and creates the textures, then reads the model file and creates the models, which need
 * those textures. MdlBankReleaseStep takes a bank down one resource per call.
 * RegisterModelBankHandlers has to run before the queue can reach either step.
 */
#include "app/models/model_banks.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/models/model_duplicates.h"
#include "app/models/model_groups.h"
#include "app/scenes/scene_machine.h"
#include "engine/aligned_alloc.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/unusable_data_files.h"
#include "gamestate/game_record.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_bounds.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_reader.h"
#include "render3d/model_lifetime.h"
#include "render3d/model_textures.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"

namespace kwal {

namespace {

constexpr int32_t kStagePlayScene = 10;
constexpr int32_t kRedrawnModel = 4906;  // drawn as the model after it
constexpr uint32_t kBankLoadedBit = 0x80000000;

// Progress of one bank job, kept between queue steps; the loader and the releaser each have one.
// `bank` decides which slots are filled, `variant` which files and names are read, and the two
// differ only where SelectModelBankVariant swaps them.
struct BankLoader {
  bool busy = false;
  int32_t step = 0;
  int32_t bank = 0;
  int32_t variant = 0;
  int32_t model_cursor = 0;
  int32_t last_model = 0;
  int32_t texture_cursor = 0;
  int32_t last_texture = 0;
  platform::ADXF handle = nullptr;
  ArchiveReadRecord read;
  // The allocation that FreeRaw gives back; the data itself is reached through read.buffer.
  void* raw = nullptr;
  bool opened = false;  // the archive holds the file being read
  bool textures_damaged = false;
};

struct ModelBankState {
  std::array<ModelSlot, kModelSlotCount> slots{};
  // Indexed by bank number from 1, so entry 0 belongs to no bank.
  std::array<uint32_t, kModelGroupCount + 2> bank_states{};
  std::array<KzTexture*, kTextureSlotCount> textures{};
  BankLoader loader;
  BankLoader releaser;
  uint32_t drawn_triangles = 0;
  uint32_t drawn_vertices = 0;
};

ModelBankState& State() {
  static ModelBankState state;
  return state;
}

bool IsBank(int32_t bank) { return bank >= 1 && bank <= kModelGroupCount; }

// Empty while there is no buffer. The span covers whole sectors, so it can be longer than the
// file's own bytes, and it must not be kept past FreeRaw.
std::span<const uint8_t> ReadArchive(const BankLoader& loader) {
  if (loader.read.buffer == nullptr) return {};
  return {loader.read.buffer, static_cast<size_t>(loader.read.sectors) * kArchiveSectorBytes};
}

void FreeRaw(BankLoader& loader) {
  MemFree(loader.raw);
  loader.raw = nullptr;
  // Clearing the record makes ReadArchive return an empty span instead of one into freed memory.
  loader.read = ArchiveReadRecord{};
}

// A bank may hold fewer models and textures than its slots; one whose file
// is damaged (or holds a damaged member) cannot be drawn as the stage needs:
// unusable data, which ends the run, naming the archive and the file.
void ReportDamagedFile(const BankLoader& loader, int32_t file, const std::string& problem) {
  ReportUnusableArchiveFile("MDL.AFS", file, "model bank " + std::to_string(loader.bank), problem);
}

// Starts reading a file of "MDL.AFS"; a file that is not there ends the read
// at once instead of raising the read-error flag.
bool StartRead(BankLoader& loader, int32_t file) {
  // A null handle is not fatal: ReadEnded then reports the end at once, the steps walk over the
  // slots without filling them, and the bank still ends up marked loaded.
  loader.handle = StartArchiveFileRead(0, file, loader.read, &loader.raw);
  loader.opened = loader.handle != nullptr;
  if (loader.opened) return true;
  WarnOfMissingArchiveFile("MDL.AFS", file, "model bank " + std::to_string(loader.bank));
  FreeRaw(loader);
  return false;
}

// A bank file the archive holds but that is empty, while the group has
// `wanted` models or textures in it: not even an empty zip, so nothing of the
// group could be drawn as the stage needs. True when it was so (and reported).
bool ReportEmptyFile(const BankLoader& loader, int32_t file, int32_t wanted) {
  // A file that could not be opened was already warned of by StartRead, so it is not reported here
  // a second time.
  if (!loader.opened || wanted <= 0 || !ReadArchive(loader).empty()) return false;
  ReportDamagedFile(loader, file, "is empty");
  return true;
}

// Polls the read; true once it has ended (the handle is closed then).
bool ReadEnded(BankLoader& loader) {
  if (loader.handle == nullptr) return true;
  const int32_t state = GetArchiveReadStatus(loader.handle);
  if (!IsArchiveReadFinished(state)) return false;
  platform::ADXF_Close(loader.handle);
  // The null handle marks the read as over, so a further poll neither queries nor closes it again.
  loader.handle = nullptr;
  return true;
}

// Fills the slot at texture_cursor with the member at the same position in the variant's file.
// When bank 12 reads variant 17, cursor 305 is index 2 (305 - 303), the name is built from texture
// 426 (424 + 2), and the result still goes to slot 305.
void LoadOneTexture(BankLoader& loader) {
  ModelBankState& state = State();
  const int32_t index = loader.texture_cursor - FirstTextureOfGroup(loader.bank);
  const int32_t variant_texture = FirstTextureOfGroup(loader.variant) + index;
  std::vector<uint8_t> member;
  const std::string locator = TextureMemberLocator(index);
  const ArchiveMemberRead read = ReadArchiveMemberAt(ReadArchive(loader), locator, &member);
  if (read == ArchiveMemberRead::kDamaged) {
    ReportDamagedFile(loader, GroupTextureArchiveFile(loader.variant),
                      "holds a damaged member at " + locator);
    loader.textures_damaged = true;
  }
  // A member that is simply not there is no error; the slot keeps what it had.
  if (read != ArchiveMemberRead::kRead) return;
  if (DdsImageProblem(member)) {
    ReportDamagedFile(loader, GroupTextureArchiveFile(loader.variant),
                      "holds no picture the game can load at " + locator);
    loader.textures_damaged = true;
    return;
  }
  // The load call below gets the bytes without a length; the size and detail level are set in
  // globals ahead of it.
  KzTextureImageSize = static_cast<int32_t>(member.size());
  KzTextureDetail = ModelTextureDetail();
  KzTexture* texture = KzLoadTextureImage(member.data(), BankTextureName(loader.variant, variant_texture));
  // The slot owns its texture, so the old one is released before its pointer is overwritten.
  if (state.textures[loader.texture_cursor] != nullptr)
    KzTextureRelease(state.textures[loader.texture_cursor]);
  state.textures[loader.texture_cursor] = texture;
  if (texture != nullptr) KzTextureCreateDevice(texture);
}

// Turns the member at model_cursor into a model and puts it in that slot. A member that is absent,
// refused or damaged leaves the slot as it was, and the caller moves on to the next one; unlike a
// damaged texture, a damaged model does not stop the bank.
void LoadOneModel(BankLoader& loader) {
  ModelSlot& slot = State().slots[loader.model_cursor];
  const int32_t index = loader.model_cursor - FirstModelOfGroup(loader.bank);
  std::vector<uint8_t> member;
  const std::string locator = ModelMemberLocator(index);
  const int32_t file = GroupModelArchiveFile(loader.variant);
  const ArchiveMemberRead read = ReadArchiveMemberAt(ReadArchive(loader), locator, &member);
  if (read == ArchiveMemberRead::kDamaged)
    ReportDamagedFile(loader, file, "holds a damaged member at " + locator);
  if (read != ArchiveMemberRead::kRead) return;
  uint32_t length = 0;
  if (CheckModelImageHeader(member, &length) != kImageAccepted) {
    ReportDamagedFile(loader, file,
                      "holds model " + std::to_string(loader.model_cursor) + ", whose image is refused");
    return;
  }
  Kz3DModel* model = nullptr;
  if (CreateModelFromImage(member, length, &model) != 0 || model == nullptr) {
    ReportDamagedFile(loader, file,
                      "holds model " + std::to_string(loader.model_cursor) + ", whose image is damaged");
    Kz3DModelRelease(model);
    return;
  }
  // The old model goes only now that the new one has been built, so a failed image never empties a
  // filled slot.
  if (slot.model != nullptr) Kz3DModelRelease(slot.model);
  slot.model = model;
  slot.state = kResourceLoaded;
  slot.triangle_count = static_cast<uint16_t>(GetModelTriangleCount(model));
  slot.vertex_count = GetModelVertexCount(model);
  ComputeModelBounds(model);
  // Needs the bank's textures in place, which is why the texture file is worked off before the
  // model file.
  KzModelLoadTextures(model);
}

// Common path of the four draw calls. A null `world` means the current matrix, and an id outside
// the table draws nothing.
void DrawSlot(int32_t model, const Matrix4* world, bool alpha, float alpha_value, uint32_t blend_word) {
  if (model == kRedrawnModel) model = kRedrawnModel + 1;
  ModelSlot* slot = GetModelSlot(model);
  if (slot == nullptr) return;
  // May block the frame while the bank loads. A slot left empty by a loaded bank also comes
  // through here on each draw, but then the wait returns at once.
  if (!IsResourceLoaded(slot->state)) LoadModelBankAndWait(model);
  KzSetWorldMatrix(world != nullptr ? *world : *KzGetCurrentMatrix());
  // Tested again because the wait does not promise a model: the id may belong to no bank, or its
  // member may have been missing or damaged.
  if (!IsResourceLoaded(slot->state) || slot->model == nullptr) return;
  if (alpha) {
    KzDrawObjectAlpha(slot->model, blend_word, alpha_value);
  } else {
    KzDrawObject(slot->model);
  }
  // Reached only after a draw, so models that were skipped do not count.
  State().drawn_triangles += slot->triangle_count;
  State().drawn_vertices += slot->vertex_count;
}

}  // namespace

ModelSlot* GetModelSlot(int32_t model) {
  return model >= 0 && model < kModelSlotCount ? &State().slots[model] : nullptr;
}

bool IsModelBankLoaded(int32_t bank) {
  // A bank that is still loading holds 0x20000000, which lacks bit 31, so it does not count as
  // loaded.
  return IsBank(bank) && (State().bank_states[bank] & kBankLoadedBit) != 0;
}

KzTexture* GetBankTexture(int32_t texture) {
  return texture >= 0 && texture < kTextureSlotCount ? State().textures[texture] : nullptr;
}

// Values beyond the range are pulled to its ends; a stored 5 gives 2.
int32_t ModelTextureDetail() { return std::clamp<int32_t>(GetUserData().display_option_2, 0, 2); }

// Outside the stage-play scene, banks 12 and 20 take 17 and 21 whatever the settings say. Each
// pair has equal counts in the group table (149 models and 13 textures, 78 and 8), so an index
// within one group is valid in the other. The choice is made once per load; a later change of
// setting shows only after the bank is released and loaded again.
int32_t SelectModelBankVariant(int32_t bank) {
  const bool stage_play = GetCurrentScene() == kStagePlayScene;
  if (bank == 12) return stage_play && GetUserData().model_group_variant == 0 ? 12 : 17;
  if (bank == 20) return stage_play && GetUserData().texture_language == 0 ? 20 : 21;
  return bank;
}

void DrawModel(int32_t model) {
  // On a frame that is not drawn this returns before DrawSlot, so it does not trigger a bank load
  // either. The other draw calls have no such test.
  if (!IsDrawFrame()) return;
  DrawSlot(model, nullptr, false, 0, 0);
}

void DrawModelAlpha(int32_t model, float alpha, uint32_t blend_word) {
  DrawSlot(model, nullptr, true, alpha, blend_word);
}
void DrawModelAt(int32_t model, const Matrix4& world) { DrawSlot(model, &world, false, 0, 0); }
void DrawModelAtAlpha(int32_t model, const Matrix4& world, float alpha) {
  DrawSlot(model, &world, true, alpha, 6400);
}

// Blocks until the model's bank is loaded or the queue has run dry. Ids without a bank return at
// once.
void LoadModelBankAndWait(int32_t model) {
  const int32_t bank = ModelBankOf(model);
  if (!IsBank(bank) || IsModelBankLoaded(bank)) return;
  while (GetLoadQueuePending() > 0) {
    // Checked between pumps because a job already queued may load this very bank; the rest of the
    // queue can then wait, and no second request is made.
    if (IsModelBankLoaded(bank)) return;
    PumpLoadQueue();
  }
  if (IsModelBankLoaded(bank)) return;
  RequestMdlBankLoad(bank);
  // Runs the new request to its end, together with whatever else is in the queue.
  DrainLoadQueue();
}

Kz3DMesh* GetModelMeshes(int32_t model) {
  ModelSlot* slot = GetModelSlot(model);
  return slot != nullptr && slot->model != nullptr ? slot->model->meshes : nullptr;
}

uint32_t GetDrawnTriangleCount() { return State().drawn_triangles; }
uint32_t GetDrawnVertexCount() { return State().drawn_vertices; }
void ClearDrawnModelCounters() {
  State().drawn_triangles = 0;
  State().drawn_vertices = 0;
}

// Does one small piece of work per call and returns kLoadResultInProgress until the bank is done.
// The job is looked at only when the loader is idle, so a load that has begun must be stepped to
// its end before another bank's job can start.
int32_t MdlBankLoadStep(const LoadJob& job) {
  ModelBankState& state = State();
  BankLoader& loader = state.loader;
  if (!loader.busy) {
    // A fresh record drops the cursors and the damage flag of the previous bank.
    loader = BankLoader{};
    loader.busy = true;
    loader.bank = job.id;
  }
  switch (loader.step) {
    case 0: {
      const int32_t bank = loader.bank;
      // The mask catches both loading (0x20000000) and loaded (0xC0000000, which leaves
      // 0x40000000), so a repeated request finishes without touching the bank.
      if (!IsBank(bank) || (state.bank_states[bank] & 0x60000000) != 0) {
        loader.busy = false;
        return kLoadResultFinished;
      }
      loader.last_model = LastModelOfGroup(bank);
      loader.variant = SelectModelBankVariant(bank);
      // Set before the read starts, so that a second request for this bank is turned away by the
      // test above.
      state.bank_states[bank] = kResourceLoading;
      StartRead(loader, GroupTextureArchiveFile(loader.variant));
      loader.step = 1;
      return kLoadResultInProgress;
    }
    case 1:
      if (!ReadEnded(loader)) return kLoadResultInProgress;
      loader.texture_cursor = FirstTextureOfGroup(loader.bank);
      loader.last_texture = LastTextureOfGroup(loader.bank);
      loader.textures_damaged = ReportEmptyFile(loader, GroupTextureArchiveFile(loader.variant),
                                                loader.last_texture - loader.texture_cursor + 1);
      loader.step = 2;
      return kLoadResultInProgress;
    case 2:
      // One texture per call: bank 12 has 13, so it takes 13 calls and one more to move on. The
      // cursor advances over an empty archive too, and damage ends the walk at the next call.
      if (loader.texture_cursor <= loader.last_texture && !loader.textures_damaged) {
        if (!ReadArchive(loader).empty()) LoadOneTexture(loader);
        ++loader.texture_cursor;
        return kLoadResultInProgress;
      }
      // The texture buffer has to go before StartRead below reuses the same record and pointer for
      // the model file.
      FreeRaw(loader);
      if (loader.textures_damaged) {
        // The run ends on the damaged textures; the models are not made, so
        // that each does not warn again of the textures it cannot find.
        state.bank_states[loader.bank] = (state.bank_states[loader.bank] & 0x1FFFFFFF) | kResourceLoaded;
        loader.busy = false;
        return kLoadResultFinished;
      }
      loader.model_cursor = FirstModelOfGroup(loader.bank);
      StartRead(loader, GroupModelArchiveFile(loader.variant));
      loader.step = 5;
      return kLoadResultInProgress;
    case 5:
      if (!ReadEnded(loader)) return kLoadResultInProgress;
      // The result is not needed here, since the next step creates nothing from an empty archive.
      ReportEmptyFile(loader, GroupModelArchiveFile(loader.variant),
                      loader.last_model - loader.model_cursor + 1);
      loader.step = 6;
      return kLoadResultInProgress;
    case 6:
      if (loader.model_cursor <= loader.last_model) {
        if (!ReadArchive(loader).empty()) LoadOneModel(loader);
        ++loader.model_cursor;
        return kLoadResultInProgress;
      }
      FreeRaw(loader);
      // The mask clears the loading bit before the loaded bits go in: 0x20000000 becomes 0, then
      // 0xC0000000. Missing models do not hold this back, which keeps draws from requesting the
      // bank over and over.
      state.bank_states[loader.bank] = (state.bank_states[loader.bank] & 0x1FFFFFFF) | kResourceLoaded;
      loader.busy = false;
      return kLoadResultFinished;
    default:
      loader.busy = false;
      return kLoadResultFinished;
  }
}

// Frees one model or texture per call, models first. Bank 2 has 10 models and 20 textures, so 30
// calls report progress and the 31st finishes; empty slots use up a call as well.
int32_t MdlBankReleaseStep(const LoadJob& job) {
  ModelBankState& state = State();
  BankLoader& releaser = state.releaser;
  if (!releaser.busy) {
    releaser = BankLoader{};
    releaser.bank = job.id;
    // "common" stays; a bank that is not loaded is left alone.
    if (releaser.bank == kCommonModelBank || !IsModelBankLoaded(releaser.bank)) return kLoadResultFinished;
    releaser.busy = true;
    releaser.model_cursor = FirstModelOfGroup(releaser.bank);
    releaser.last_model = LastModelOfGroup(releaser.bank);
    releaser.step = 1;
  }
  if (releaser.step == 1) {
    // Cleared before the first model goes, so the bank does not pass for loaded while it is half
    // released.
    state.bank_states[releaser.bank] = 0;
    if (releaser.model_cursor <= releaser.last_model) {
      ModelSlot& slot = state.slots[releaser.model_cursor++];
      slot.state = 0;
      if (slot.model != nullptr) Kz3DModelRelease(slot.model);
      slot.model = nullptr;
      return kLoadResultInProgress;
    }
    releaser.texture_cursor = FirstTextureOfGroup(releaser.bank);
    releaser.last_texture = LastTextureOfGroup(releaser.bank);
    releaser.step = 2;
  }
  if (releaser.texture_cursor <= releaser.last_texture) {
    KzTexture*& texture = state.textures[releaser.texture_cursor++];
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
    return kLoadResultInProgress;
  }
  releaser.busy = false;
  return kLoadResultFinished;
}

// Works in a single call and includes bank 1, which MdlBankReleaseStep refuses. The loader and
// releaser records are left as they are.
void ReleaseAllModels() {
  ModelBankState& state = State();
  for (ModelSlot& slot : state.slots) {
    slot.state = 0;
    if (slot.model != nullptr) Kz3DModelRelease(slot.model);
    slot.model = nullptr;
  }
  for (KzTexture*& texture : state.textures) {
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
  }
  state.bank_states.fill(0);
  ReleaseAllPreparedDuplicates();
}

void ResetModelBankLoader() {
  ModelBankState& state = State();
  // The handle is closed before its buffer is freed, so that no open read still points at that
  // memory.
  if (state.loader.handle != nullptr) platform::ADXF_Close(state.loader.handle);
  FreeRaw(state.loader);
  state.loader = BankLoader{};
  state.releaser = BankLoader{};
  ForgetDuplicates();
}

void RegisterModelBankHandlers() {
  // The chain stops at the first failure, so the handlers after it are not registered either.
  const bool registered = RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindLoad, MdlBankLoadStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_MDLBANK, kLoadKindRelease, MdlBankReleaseStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_DUPLIMDL, kLoadKindSecondOp, DupliMdlStep) &&
                          RegisterLoadHandler(JOB_CATEGORY_DUPLIMDL, kLoadKindRelease, FreeAllDuplicates);
  if (!registered) platform::LogError("KZ_ERROR: the model-bank handlers could not be registered");
}

}  // namespace kwal
