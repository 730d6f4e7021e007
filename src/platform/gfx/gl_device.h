#pragma once
// The Direct3D 8-style device over OpenGL 3.3 core. The back buffer is a
// framebuffer object at the present parameters' size, shown in the window
// (scaled, with y flipped) by Present. Drawing goes through one ubershader fed
// by the FixedFunctionBlock; OpenGL state is sent only when the translated
// value changes (GlStateApplier), the uniform block only when its bytes do.
// Pictures are kept with Direct3D's row 0 on top in every framebuffer and
// texture, so texture coordinates, render-to-texture and read-back need no
// flipping; only Present flips.

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gfx/device_state.h"
#include "platform/gfx/fixed_function_block.h"
#include "platform/gfx/frame_latency.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_resources.h"
#include "platform/gfx/gl_state_applier.h"
#include "platform/gfx/resource_base.h"
#include "platform/gfx/ubershader.h"

namespace kwal::platform {

// A draw's box on the screen, in pixels.
struct GlScreenBox {
  float x0, y0, x1, y1;
};

class GlDevice final : public GfxDevice, public ResourceTracker {
 public:
  // Creates the device on a current context; fails with the Direct3D code.
  static HRESULT Create(std::shared_ptr<GlContext> context, D3DDEVTYPE type, const D3DCAPS8& caps,
                        D3DPRESENT_PARAMETERS* parameters, GlDevice** device);

  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override;

  HRESULT TestCooperativeLevel() override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT Present(const RECT* source, const RECT* dest) override;
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override;

  HRESULT GetBackBuffer(uint32_t index, D3DBACKBUFFER_TYPE type, GfxSurface** surface) override;
  HRESULT GetRenderTarget(GfxSurface** surface) override;
  HRESULT GetDepthStencilSurface(GfxSurface** surface) override;
  HRESULT SetRenderTarget(GfxSurface* target, GfxSurface* depth_stencil) override;

  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                        D3DPOOL pool, GfxTexture** texture) override;
  HRESULT CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            GfxCubeTexture** texture) override;
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                             GfxVertexBuffer** buffer) override;
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            GfxIndexBuffer** buffer) override;
  HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                             D3DMULTISAMPLE_TYPE multisample, int32_t lockable,
                             GfxSurface** surface) override;
  HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                    D3DMULTISAMPLE_TYPE multisample, GfxSurface** surface) override;
  HRESULT CreateImageSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                             GfxSurface** surface) override;

  HRESULT CopyRects(GfxSurface* source, const RECT* rects, uint32_t count, GfxSurface* dest,
                    const POINT* points) override;
  HRESULT UpdateTexture(GfxBaseTexture* source, GfxBaseTexture* dest) override;

  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                uint32_t stencil) override;

  HRESULT SetTransform(uint32_t state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(uint32_t state, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL8* material) override;
  HRESULT GetMaterial(D3DMATERIAL8* material) override;
  HRESULT SetLight(uint32_t index, const D3DLIGHT8* light) override;
  HRESULT GetLight(uint32_t index, D3DLIGHT8* light) override;
  HRESULT LightEnable(uint32_t index, int32_t enable) override;
  HRESULT GetLightEnable(uint32_t index, int32_t* enable) override;
  HRESULT SetRenderState(uint32_t state, uint32_t value) override;
  HRESULT GetRenderState(uint32_t state, uint32_t* value) override;
  HRESULT SetTexture(uint32_t stage, GfxBaseTexture* texture) override;
  HRESULT GetTexture(uint32_t stage, GfxBaseTexture** texture) override;
  HRESULT SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
  HRESULT GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) override;
  HRESULT SetVertexShader(uint32_t fvf) override;
  HRESULT GetVertexShader(uint32_t* fvf) override;
  HRESULT SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) override;
  HRESULT GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* stride) override;
  HRESULT SetIndices(GfxIndexBuffer* buffer, uint32_t base_vertex_index) override;
  HRESULT GetIndices(GfxIndexBuffer** buffer, uint32_t* base_vertex_index) override;

  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start_vertex, uint32_t primitive_count) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t min_index, uint32_t vertex_count,
                               uint32_t start_index, uint32_t primitive_count) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count, const void* vertices,
                          uint32_t stride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_vertex_index, uint32_t vertex_count,
                                 uint32_t primitive_count, const void* indices, D3DFORMAT index_format,
                                 const void* vertices, uint32_t stride) override;

  void SimulateDeviceLoss(uint32_t lost_polls) override;

  // Diagnostics: OpenGL state calls made so far, Direct3D draws taken and
  // the OpenGL draw calls they became.
  const GlCallCounters& gl_counters() const { return backend_.counters(); }
  uint64_t draw_count() const { return draw_count_; }
  uint64_t gl_draw_calls() const { return gl_draw_calls_; }
  // Changes of the bound framebuffer: a software driver rasterises what was
  // drawn into the one it leaves, so each costs a pass over that target.
  uint64_t framebuffer_switches() const { return framebuffer_switches_; }
  // Sends of the vertex stage's world-view and normal matrices (uniforms of
  // their own, so that a new world matrix leaves the uniform block as it was).
  uint64_t vertex_matrix_sends() const { return vertex_matrix_sends_; }
  // The presented frames the driver may still be drawing.
  const FrameLatencyLimit& frame_latency() const { return frame_latency_; }
  // How many draws that differ only in their world matrix one OpenGL draw
  // can take (1 where the driver cannot tell a vertex its draw).
  uint32_t matrix_palette_slots() const { return matrix_slots_; }
  // How many stage-0 textures (with their samplers) one OpenGL draw can
  // take: 1 unless more were asked for, up to kTextureSlots where the driver
  // can pick them per draw.
  uint32_t stage_zero_texture_slots() const { return texture_slots_; }
  void LimitStageZeroTextureSlots(uint32_t slots);

  // With back-buffer draws discarded, draws and clears into the back buffer
  // are checked and counted as before but never reach OpenGL (those into
  // other targets still do): for frames whose picture nobody looks at, where
  // rasterising it in software would be most of a run's time.
  void set_back_buffer_draws_discarded(bool discarded) { back_buffer_draws_discarded_ = discarded; }
  // How often a picture that needed discarded draws was used: a copy of the
  // back buffer taken while it missed them, drawn later or read out. Such a
  // picture is not the one a fully drawn run makes.
  uint64_t undrawn_picture_uses() const { return undrawn_picture_uses_; }

  // Sends the draws held back for a batch. Everything that touches OpenGL
  // other than a draw from memory calls this first, so that OpenGL sees the
  // draws in the order the game made them.
  void FlushPendingDraws();

  // Used by the device's resources.
  void OnResourceDestroyed(TrackedResource* resource) override;
  void ForgetGlTexture(GLuint texture);
  void ForgetRenderbuffer(GLuint renderbuffer);
  bool ReadImage(const GlImage& image, const RECT& rect, uint8_t* dest, uint32_t dest_pitch);
  // A lock of one of the device's colour surfaces is about to read it.
  void NoteSurfaceRead(const GfxSurface* surface);
  void WriteImage(const GlImage& image, const RECT& rect, const uint8_t* source, uint32_t source_pitch);

 private:
  struct TextureBinding {
    GfxBaseTexture* texture = nullptr;
    TrackedResource* tracked = nullptr;
  };
  struct StreamBinding {
    GfxVertexBuffer* buffer = nullptr;
    TrackedResource* tracked = nullptr;
    uint32_t stride = 0;
  };
  struct IndexBinding {
    GfxIndexBuffer* buffer = nullptr;
    TrackedResource* tracked = nullptr;
    uint32_t base_vertex = 0;
  };
  struct SurfaceBinding {
    GfxSurface* surface = nullptr;
    TrackedResource* tracked = nullptr;  // the surface, or its texture
  };
  struct ColorTarget {
    GlImage image;
    TrackedResource* tracked = nullptr;
  };
  struct Framebuffer {
    GLuint color_texture;
    GLenum color_target;
    GLint color_level;
    GLuint depth_renderbuffer;
    GLuint framebuffer;
  };
  // A built program, where its matrix uniforms are and what they hold.
  struct ProgramEntry {
    GLuint program = 0;
    GLint world_view_location = -1;
    GLint normal_matrix_location = -1;
    GLint world_view_second_location = -1;  // the palette's further slots
    GLint normal_matrix_second_location = -1;
    bool matrices_known = false;
    Mat4f world_view{};
    Mat4f normal_matrix{};
    GLint texture_slots_location = -1;  // of a program with texture slots
  };
  struct AttributeSetup {
    GLuint buffer = 0;
    uint32_t fvf = 0;
    uint32_t stride = 0;
    bool known = false;
  };
  // The device state a draw depends on, as it was when the held-back draws
  // were prepared; a draw from memory that finds the same joins them. (The
  // world matrix is not in it: see JoinPendingDraws.)
  struct DrawStateSnapshot {
    uint64_t lights_version;
    std::array<GfxBaseTexture*, kTextureStageCount> textures;
    std::array<uint32_t, kRenderStateCount> render_states;
    DeviceState::StageStates stage_states;
    D3DMATRIX view;
    D3DMATRIX projection;
    std::array<D3DMATRIX, DeviceState::kTextureTransformCount> texture_transforms;
    D3DMATERIAL8 material;
    D3DVIEWPORT8 viewport;
    uint32_t fvf;
  };
  // A draw from memory: the vertices it reads, and for an indexed draw its
  // indices and the index value that reads the first of those vertices.
  struct MemoryDraw {
    GLenum mode = GL_TRIANGLES;
    const uint8_t* vertices = nullptr;
    uint32_t vertex_count = 0;
    uint32_t stride = 0;
    const uint8_t* indices = nullptr;  // null: not indexed
    uint32_t index_count = 0;
    D3DFORMAT index_format = D3DFMT_INDEX16;
    uint32_t first_vertex_index = 0;
  };
  // A stage-0 texture and its sampler's states, in a slot of a batch.
  struct TextureSlot {
    GfxBaseTexture* texture = nullptr;
    std::array<uint32_t, kTextureStageStateCount> stage_states{};
  };
  // Draws from memory held back to go out as one multi-draw call: their
  // vertices (and indices) one after the other, each draw's first vertex
  // (indexed: its base vertex, first index byte and index count) and, where
  // the vertices are transformed, its matrices for the palette.
  struct PendingDraws {
    bool active = false;
    bool indexed = false;
    GLenum mode = GL_TRIANGLES;
    uint32_t stride = 0;
    D3DFORMAT index_format = D3DFMT_INDEX16;
    FvfLayout layout{};
    DrawStateSnapshot state{};
    D3DMATRIX last_world{};
    std::vector<uint8_t> vertices;
    std::vector<uint8_t> indices;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    std::vector<size_t> index_starts;
    std::vector<Mat4f> world_views;
    std::vector<Mat4f> normal_matrices;
    // Of pre-transformed draws: each draw's box on the screen, so that a
    // later draw can tell whether it may go out ahead of them.
    std::vector<GlScreenBox> boxes;
    // Of pre-transformed draws with texture slots: the stage-0 textures and
    // samplers in use (slot 0: the state's) and each draw's slot.
    std::array<TextureSlot, kTextureSlots> slots{};
    uint32_t slot_count = 1;
    std::vector<int32_t> draw_slots;
    // Scratch of the flush: the draws' places in the rings.
    std::vector<GLint> ring_firsts;
    std::vector<const void*> ring_indices;
  };
  // Vertices and indices of draws from memory. Each write goes past what
  // earlier draws read, so it needs no synchronisation. A full block is left
  // for the next one with a fence behind it: the blocks take turns, and a
  // block whose draws are done is written again in the storage it has, so
  // that storage is allocated only while the driver is behind (fresh storage
  // costs a software renderer an allocation and page faults of the whole
  // block each time). A block that is still read when the ring comes back to
  // it gets twice its size, up to `largest_capacity`: the blocks stay small
  // while a frame writes little, and grow until a turn of the ring outlasts
  // the frames the driver is behind.
  class StreamRing {
   public:
    void Create(GLenum target, size_t block_capacity, size_t largest_capacity);
    void Destroy();
    // Copies the bytes into the ring at an offset that is a multiple of
    // `alignment` and returns that offset within buffer().
    size_t Append(const void* data, size_t size, size_t alignment);
    GLuint buffer() const { return blocks_[current_].buffer; }

   private:
    static constexpr size_t kBlockCount = 3;
    struct Block {
      GLuint buffer = 0;
      size_t capacity = 0;
      GLsync read_done = nullptr;  // set when the ring moved on from the block
      bool allocated = false;      // the buffer has its storage
    };
    // Makes the next block current, empty and at least `size` bytes long.
    void MoveToNextBlock(size_t size);
    // Gives the current block fresh storage of at least `size` bytes.
    void AllocateCurrent(size_t size);

    GLenum target_ = GL_ARRAY_BUFFER;
    size_t largest_capacity_ = 0;
    std::array<Block, kBlockCount> blocks_{};
    size_t current_ = 0;
    size_t offset_ = 0;
  };

  // Adds a reference to a resource about to be bound and drops the one of the
  // resource it replaces.
  template <class Binding, class Resource>
  static void Rebind(Binding& binding, Resource* resource) {
    if (resource != nullptr) resource->AddRef();
    if (binding != nullptr) binding->Release();
    binding = resource;
  }

  GlDevice(std::shared_ptr<GlContext> context, D3DDEVTYPE type, const D3DCAPS8& caps);
  ~GlDevice() override;
  HRESULT Initialise(D3DPRESENT_PARAMETERS* parameters);
  HRESULT CreateImplicitSurfaces(const D3DPRESENT_PARAMETERS& parameters);
  void ReleaseImplicitSurfaces();
  void ReleaseBindings();
  void ResetState();

  bool ResolveColorTarget(GfxSurface* surface, ColorTarget* target) const;
  GlDepthSurface* ResolveDepthSurface(GfxSurface* surface) const;
  GLuint FramebufferFor(const GlImage& color, GLuint depth_renderbuffer);
  void BindCurrentFramebuffer();
  GlTargetInfo CurrentTargetInfo() const;

  HRESULT PrepareDraw(const FvfLayout& layout);
  // Whether a draw or clear now goes to a back buffer whose draws are
  // discarded; such a draw leaves the back buffer missing it.
  bool DiscardsDraw();
  void CheckTexturesAreDrawn();
  void NoteUndrawnPictureUse(const char* what);
  void NoteCopyOfPicture(GfxSurface* source, GfxSurface* dest);
  // A clear of the back buffer's colour within the viewport: a whole one
  // leaves it no longer missing discarded draws.
  void NoteBackBufferClear();
  void ApplyViewport();
  void TakeDrawStateSnapshot(DrawStateSnapshot* snapshot) const;
  // The state but the world matrix, which the matrix palette carries.
  bool SameDrawState(const DrawStateSnapshot& snapshot) const;
  // Draws from memory: joins the held-back draws when it can, else sends
  // them and holds this one back in its own state.
  HRESULT DrawFromMemory(const MemoryDraw& draw, const FvfLayout& layout);
  // Adds a draw from memory to the held-back ones when the device is in
  // their state, or in it but for stage 0's texture and sampler and a slot
  // is free; false (nothing held) otherwise.
  bool JoinPendingDraws(const MemoryDraw& draw);
  // Holds back a draw whose state PrepareDraw has just sent.
  void StartPendingDraws(const MemoryDraw& draw, const FvfLayout& layout);
  void AppendPendingDraw(PendingDraws& batch, const MemoryDraw& draw, int32_t slot = 0);
  // The slot of the device's stage-0 texture and sampler in a batch,
  // taking a free one where there is; -1 where the batch cannot take it.
  int32_t TextureSlotFor(PendingDraws& batch);
  // A pre-transformed draw whose state differs from the held-back draws'
  // only in stage 0's texture or sampler joins the batch of its texture, or
  // starts one after the others, so that batches of several textures wait
  // side by side. A draw goes into an earlier batch, and so out ahead of the
  // draws of the batches after it, only where its box on the screen meets
  // none of theirs: every pixel still gets its draws in their order.
  bool JoinHeldBatch(const MemoryDraw& draw, const FvfLayout& layout);
  bool SameDrawStateButStageZeroTexture(const DrawStateSnapshot& snapshot) const;
  bool RoomFor(const PendingDraws& batch, const MemoryDraw& draw) const;
  void SendBatch(PendingDraws& batch);
  void BindBatchTexture(const PendingDraws& batch);
  // The name a draw samples `texture` by now. A software rasteriser drawing
  // into a texture takes the decoded copy of a compressed one: what is drawn
  // into a texture (a figure on its board, a model in a preview) is drawn
  // again every frame, while decoding every compressed texture of a stage
  // would cost megabytes for a tenth of the frame.
  GLuint SampledName(const GlTexture& texture) const;
  void BindBatchSlotTextures(const PendingDraws& batch);
  // Puts the program with texture slots of the key in use in its place for
  // one call; false where it does not build.
  bool UseTextureSlotProgram();
  // Each draw's slot to the program with texture slots.
  void SendDrawTextureSlots(const PendingDraws& batch);
  // Leaves the further slots' units without textures after a flush: a
  // driver keys its compiled programs on what is bound.
  void EmptyTextureSlotUnits(uint32_t slots_used);
  // The held-back draws' further palette slots to the program in use.
  void SendPendingMatrices(const PendingDraws& batch);
  // Whether an indexed draw joining `batch` leaves out the triangles the
  // cull mode would discard before the driver sees them (see facing_filter.h).
  bool CullsAhead(const PendingDraws& batch) const;
  bool UseProgramFor(const ShaderKey& key);
  // The program of a key, built on first use: with texture slots only for
  // the batches that use more than one, since sampling by slot makes every
  // pixel dearer on a software driver.
  ProgramEntry* ProgramFor(const ShaderKey& key, bool texture_slots);
  // Sends the block's world-view and normal matrices to the program in use
  // where they changed, and clears them from the block, whose buffer then
  // changes only with the rest of the state.
  void SendVertexMatrices(FixedFunctionBlock* block);
  void SetupAttributes(GLuint buffer, const FvfLayout& layout, uint32_t fvf, uint32_t stride);
  void BindElementBuffer(GLuint buffer);
  void MarkStateChanged() { block_dirty_ = true; }

  // Copies a rectangle of any surface into memory of the surface's format
  // (tight rows), or writes such memory into a surface.
  bool ReadSurfaceRect(GfxSurface* surface, const RECT& rect, std::vector<uint8_t>* bytes, uint32_t* pitch);
  bool WriteSurfaceRect(GfxSurface* surface, const RECT& rect, const uint8_t* bytes, uint32_t pitch);

  uint32_t references_ = 1;
  std::shared_ptr<GlContext> context_;
  D3DDEVTYPE type_;
  D3DCAPS8 caps_;
  D3DPRESENT_PARAMETERS parameters_{};

  CountingGlBackend backend_;
  GlStateApplier applier_{&backend_};
  DeviceState state_;
  std::array<TextureBinding, kTextureStageCount> textures_{};
  std::array<StreamBinding, 4> streams_{};
  IndexBinding indices_;
  SurfaceBinding render_target_;
  SurfaceBinding depth_stencil_;
  GlColorSurface* back_buffer_ = nullptr;  // one reference held by the device
  GlDepthSurface* auto_depth_ = nullptr;   // one reference held by the device
  std::unordered_set<TrackedResource*> resources_;

  std::unordered_map<ShaderKey, ProgramEntry, ShaderKeyHash> programs_;
  std::unordered_map<ShaderKey, ProgramEntry, ShaderKeyHash> slot_programs_;
  ShaderKey program_key_{};
  GLuint program_ = 0;                     // in use
  ProgramEntry* program_entry_ = nullptr;  // in use; map entries stay where they are
  GLuint vertex_array_ = 0;
  GLuint uniform_buffer_ = 0;
  GLuint pixel_uniform_buffer_ = 0;
  GLuint samplers_[kTextureStageCount] = {};
  GLuint read_framebuffer_ = 0;
  GLuint draw_framebuffer_ = 0;
  std::vector<Framebuffer> framebuffers_;
  GLuint current_framebuffer_ = 0;
  StreamRing vertex_ring_;
  StreamRing index_ring_;
  AttributeSetup attributes_;
  GLuint element_buffer_ = 0;
  bool element_buffer_known_ = false;
  PendingDraws pending_;
  // Batches held before pending_, in their order, that differ from it only in
  // stage 0's texture and sampler (see JoinHeldBatch); the first
  // held_count_ are in use.
  std::vector<PendingDraws> held_;
  size_t held_count_ = 0;
  uint64_t lights_version_ = 0;
  bool viewport_known_ = false;
  D3DVIEWPORT8 sent_viewport_{};

  FixedFunctionBlock block_{};
  FixedFunctionBlock uploaded_block_{};
  PixelBlock uploaded_pixel_block_{};
  bool block_uploaded_ = false;
  uint32_t matrix_slots_ = 1;          // of the programs' matrix palette
  uint32_t texture_slots_ = 1;         // stage-0 textures one call takes
  uint32_t driver_texture_slots_ = 1;  // what the programs were built for
  // Draws into a texture sample compressed textures through their decoded
  // copies (see SampledName).
  bool decodes_for_texture_targets_ = false;
  // Triangles that surely face away are left out before the driver (see
  // facing_filter.h): only where the driver shades vertices on the
  // processor, which a graphics card does not.
  bool culls_ahead_ = false;
  GLuint slot_samplers_[kTextureSlots - 1] = {};
  std::vector<int32_t> slot_vectors_scratch_;
  bool block_dirty_ = true;
  bool samplers_dirty_[kTextureStageCount] = {true, true, true, true};
  uint32_t block_fvf_ = 0xFFFFFFFF;
  StageTextureKind block_textures_[kTextureStageCount] = {};

  bool in_scene_ = false;
  bool back_buffer_draws_discarded_ = false;
  // The back buffer misses draws that were discarded since its last whole
  // clear; the textures copied from it meanwhile miss them too.
  bool back_buffer_undrawn_ = false;
  std::unordered_set<const TrackedResource*> undrawn_copies_;
  uint64_t undrawn_picture_uses_ = 0;
  bool needs_reset_ = false;
  uint32_t lost_polls_ = 0;
  uint64_t draw_count_ = 0;
  uint64_t gl_draw_calls_ = 0;
  uint64_t framebuffer_switches_ = 0;
  uint64_t vertex_matrix_sends_ = 0;
  // One frame may be rasterised while the next is drawn.
  FrameLatencyLimit frame_latency_{1};
};

}  // namespace kwal::platform
