#pragma once
// The model slot table and the model banks: every static model is drawn by
// its id; its bank (textures and model images from "MDL.AFS") loads through
// the load-request queue, on demand when a model is drawn before its bank is
// there. Bank 1 ("common") stays once loaded.

#include <cstdint>

#include "engine/load_queue.h"
#include "engine/math_types.h"
#include "render3d/model_records.h"
#include "render3d/texture.h"

namespace kwal {

// Resource state words.
inline constexpr uint32_t kResourceLoading = 0x20000000;
inline constexpr uint32_t kResourceLoaded = 0xC0000000;
constexpr bool IsResourceLoaded(uint32_t state) { return (state & 0x60000000) == 0x40000000; }

struct ModelSlot {
  uint32_t state = 0;
  Kz3DModel* model = nullptr;
  uint16_t triangle_count = 0;
  uint16_t vertex_count = 0;
};

// The slot of a model id; null outside 0 .. 5173.
ModelSlot* GetModelSlot(int32_t model);
// Whether bank `bank` is loaded (bit 31 of its state).
bool IsModelBankLoaded(int32_t bank);
KzTexture* GetBankTexture(int32_t texture);

// `DrawModel`: with the current matrix, on a frame that draws; model 4906 is
// drawn as 4907; a model whose bank is not loaded waits for it first.
void DrawModel(int32_t model);
void DrawModelAlpha(int32_t model, float alpha, uint32_t blend_word);
void DrawModelAt(int32_t model, const Matrix4& world);
void DrawModelAtAlpha(int32_t model, const Matrix4& world, float alpha);
// `LoadModelBankAndWait`.
void LoadModelBankAndWait(int32_t model);
// `GetModelMeshes`: the slot model's mesh array, null without a model.
Kz3DMesh* GetModelMeshes(int32_t model);

// Triangles and vertices drawn through DrawModel this frame (the game frame
// clears them).
uint32_t GetDrawnTriangleCount();
uint32_t GetDrawnVertexCount();
void ClearDrawnModelCounters();

// Load-queue handlers of "JOB_CATEGORY_MDLBANK" (id = bank).
int32_t MdlBankLoadStep(const LoadJob& job);
int32_t MdlBankReleaseStep(const LoadJob& job);

// `ReleaseAllModels`: every slot's model released (game shut-down).
void ReleaseAllModels();
// `ResetModelBankLoader`: the loader idle, the duplicate list and orders
// forgotten (boot).
void ResetModelBankLoader();

// The handlers of both model categories on the load queue.
void RegisterModelBankHandlers();

// The group whose archives and locators bank `bank` reads (banks 12 and 20
// have blood variants chosen in stage play).
int32_t SelectModelBankVariant(int32_t bank);

// The detail level model textures load at, from the texture-quality setting.
int32_t ModelTextureDetail();

}  // namespace kwal
