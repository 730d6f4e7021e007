#pragma once
// Walking the meshes, material stages and vertex groups of a loaded model,
// the material colour and stage setters game code tints and re-textures
// models with, and direct vertex access for per-frame vertex work (shape
// morphs, cloth). Texture reference counts stay the caller's business.

#include <cstdint>

#include "render3d/model_records.h"

namespace kwal {

struct Kz3DMeshIter {
  Kz3DModel* model = nullptr;
  int32_t mesh_count = 0;
  Kz3DMesh* mesh = nullptr;  // null before the first Kz3DMeshIterNext
  int32_t stage_count = 0;
  LayerTexture* texture = nullptr;  // the current stage's
  int32_t group_count = 0;
  Kz3DGroup* group = nullptr;
  int32_t vertex_count = 0;
  int32_t mesh_index = -1;
  int32_t stage_index = -1;
  int32_t group_index = -1;
  int32_t spare_index = -1;
};

// A null model gives an iterator over no meshes.
Kz3DMeshIter* Kz3DMeshIterCreate(Kz3DModel* model);
bool Kz3DMeshIterInit(Kz3DMeshIter* iter, Kz3DModel* model);
int32_t Kz3DMeshIterFree(Kz3DMeshIter* iter);
// The next mesh (stage and group positions back before their first), or null
// past the last.
Kz3DMesh* Kz3DMeshIterNext(Kz3DMeshIter* iter);
// Makes mesh `index` current without a range check.
Kz3DMesh* Kz3DMeshIterSeek(int32_t index, Kz3DMeshIter* iter);
int32_t Kz3DMeshIterIndex(const Kz3DMeshIter* iter);

// The texture of the next stage of the current mesh; null without a current
// mesh or past its last stage.
LayerTexture* Kz3DMaterialIterNext(Kz3DMeshIter* iter);
LayerTexture* Kz3DMaterialIterSeek(int32_t index, Kz3DMeshIter* iter);
int32_t Kz3DMaterialIterIndex(const Kz3DMeshIter* iter);
Kz3DGroup* Kz3DGroupIterNext(Kz3DMeshIter* iter);
int32_t Kz3DGroupIterVertexCount(const Kz3DMeshIter* iter);

const char* Kz3DMaterialGetName(const Kz3DMeshIter* iter);
// Stores `texture` in the current stage and answers the previous one; a null
// texture only answers the current one.
LayerTexture* Kz3DMaterialSetTexture(Kz3DMeshIter* iter, LayerTexture* texture);
// -1 without a current mesh (or stage).
int32_t Kz3DMaterialGetFlags(const Kz3DMeshIter* iter);
int32_t Kz3DMaterialSetFlags(Kz3DMeshIter* iter, int32_t value);

// The current mesh's colour: packed 0xFFRRGGBB and the material's
// (r, g, b, 1) in 0..1. 0 without a current mesh. `Kz3DMaterialSetColor`
// sets the emissive colour.
int32_t Kz3DMaterialSetDiffuse(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue);
int32_t Kz3DMaterialSetAmbient(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue);
int32_t Kz3DMaterialSetSpecular(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue);
int32_t Kz3DMaterialSetColor(Kz3DMeshIter* iter, int32_t red, int32_t green, int32_t blue);

// Every group's vertices and indices become reachable through its
// vertex_data and index_data (each shared buffer locked once). The device
// takes what was written at Kz3DModelCommitBuffers, so vertex writers refresh,
// write, then commit before the model draws.
void Kz3DModelRefreshBuffers(Kz3DModel* model);
void Kz3DModelCommitBuffers(Kz3DModel* model);

// 0 (or null) for a null model or an index at or past its count; negative
// indexes are the caller's to avoid.
uint32_t Kz3DMeshGetGroupFormat(const Kz3DModel* model, int32_t mesh, int32_t group);
uint8_t* Kz3DMeshGetVertex(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex);
uint8_t* Kz3DMeshGetBlendVertex(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex);
uint8_t* Kz3DMeshGetVertex28(const Kz3DModel* model, int32_t mesh, int32_t group, int32_t vertex);

}  // namespace kwal
