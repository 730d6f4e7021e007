// The drawing path of the OpenGL device: state, textures and the uniform
// block brought up to date, vertex layout set from the FVF code, then the
// OpenGL draw (draws from memory in the same state go out together; see
// gl_device_batch.cpp).
#include <cstring>
#include <limits>

#include "platform/gfx/gl_device.h"
#include "platform/log.h"

namespace kwal::platform {
namespace {

// Each draw call checks its primitive, layout and memory ranges, then takes one of two paths:
// vertices in system memory are described in a MemoryDraw and handed to DrawFromMemory, while
// vertices in an OpenGL buffer flush the pending draws, run PrepareDraw and are drawn at once.
// PrepareDraw applies pipeline state, viewport, samplers and textures, and rebuilds the uniform
// block only when its inputs changed. The device remembers what it last sent and skips equal work,
// so those records must match the real OpenGL state. StreamRing hands out space in a circle of
// buffers, with fences telling when a block can be rewritten.
struct PrimitiveShape {
  GLenum mode;
  uint32_t vertices;
};

// The OpenGL primitive and vertex count of a Direct3D primitive type and count.
bool ShapeOf(D3DPRIMITIVETYPE type, uint32_t count, PrimitiveShape* shape) {
  // Lists take separate vertices for each primitive while strips and fans share them: 10 triangles
  // need 30 vertices as a list but 12 as a strip. A count of 0 still gives a strip 2 vertices, so
  // the callers return on a zero count before they use the shape.
  switch (type) {
    case D3DPT_POINTLIST:
      *shape = {GL_POINTS, count};
      return true;
    case D3DPT_LINELIST:
      *shape = {GL_LINES, count * 2};
      return true;
    case D3DPT_LINESTRIP:
      *shape = {GL_LINE_STRIP, count + 1};
      return true;
    case D3DPT_TRIANGLELIST:
      *shape = {GL_TRIANGLES, count * 3};
      return true;
    case D3DPT_TRIANGLESTRIP:
      *shape = {GL_TRIANGLE_STRIP, count + 2};
      return true;
    case D3DPT_TRIANGLEFAN:
      *shape = {GL_TRIANGLE_FAN, count + 2};
      return true;
    default:
      return false;
  }
}

// Both ends are inclusive: the indices 7, 3, 9 give 3 and 9, a span of 9 - 3 + 1 = 7 vertices.
struct IndexRange {
  uint32_t smallest;
  uint32_t largest;
};

// Smallest and largest index of a run of 16- or 32-bit indices.
template <class Index>
IndexRange RangeOfIndices(const uint8_t* bytes, uint32_t count) {
  // One pass per index width, without a branch on the width inside it, so
  // that the compiler can take the minimum and maximum several at a time.
  Index smallest = std::numeric_limits<Index>::max();
  Index largest = 0;
  for (uint32_t i = 0; i < count; ++i) {
    Index value;
    // The bytes may start at an address that is not aligned for Index, so each value is copied out
    // rather than read through a cast pointer.
    std::memcpy(&value, bytes + sizeof(Index) * static_cast<size_t>(i), sizeof(Index));
    smallest = value < smallest ? value : smallest;
    largest = value > largest ? value : largest;
  }
  // An empty run is marked by a smallest above its largest, the same for both widths; without this
  // line the 16-bit pass would return 65535 as its smallest.
  if (count == 0) return {0xFFFFFFFFu, 0};
  return {smallest, largest};
}

// A format other than D3DFMT_INDEX32 is read as 16-bit, here and in the two helpers below, so the
// format has to be checked before it gets this far.
IndexRange RangeOf(const uint8_t* indices, uint32_t count, D3DFORMAT format) {
  return format == D3DFMT_INDEX32 ? RangeOfIndices<uint32_t>(indices, count)
                                  : RangeOfIndices<uint16_t>(indices, count);
}

GLenum IndexType(D3DFORMAT format) { return format == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT; }
uint32_t IndexSize(D3DFORMAT format) { return format == D3DFMT_INDEX32 ? 4 : 2; }

// While a buffer is bound, OpenGL takes the pointer arguments of attribute and element calls as
// byte offsets into it.
const void* ByteOffset(size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

// Finds the program for a key or builds it on first use. Programs with texture slots live in a map
// of their own, because the same key gives a different program there. A failed build is not
// stored, so the next request for the key tries again.
GlDevice::ProgramEntry* GlDevice::ProgramFor(const ShaderKey& key, bool texture_slots) {
  auto& programs = texture_slots ? slot_programs_ : programs_;
  auto found = programs.find(key);
  if (found != programs.end()) return &found->second;
  std::string error;
  ProgramEntry entry;
  entry.program = BuildUbershader(key, matrix_slots_, &error, texture_slots ? driver_texture_slots_ : 1);
  if (entry.program == 0) {
    LogError("The fixed-function shader does not build: %s", error.c_str());
    return nullptr;
  }
  // A uniform the linked program does not use gets location -1, which SendVertexMatrices takes as
  // a sign to skip it.
  entry.world_view_location = glGetUniformLocation(entry.program, kWorldViewUniform);
  entry.normal_matrix_location = glGetUniformLocation(entry.program, kNormalMatrixUniform);
  if (matrix_slots_ > 1) {
    entry.world_view_second_location = glGetUniformLocation(entry.program, kWorldViewSecondUniform);
    entry.normal_matrix_second_location = glGetUniformLocation(entry.program, kNormalMatrixSecondUniform);
  }
  if (texture_slots) entry.texture_slots_location = glGetUniformLocation(entry.program, kDrawTextureSlotsUniform);
  // The caller keeps this pointer beyond the call (see program_entry_), so entries must stay where
  // they are when the map grows.
  return &programs.emplace(key, entry).first->second;
}

bool GlDevice::UseProgramFor(const ShaderKey& key) {
  // Comparing with the key in use saves the map lookup on most state changes. It holds only while
  // program_ names the program that is really current, so code that makes another one current must
  // update or clear program_.
  if (program_ != 0 && key == program_key_) return true;
  ProgramEntry* entry = ProgramFor(key, false);
  if (entry == nullptr) return false;
  glUseProgram(entry->program);
  program_ = entry->program;
  program_key_ = key;
  program_entry_ = entry;
  return true;
}

// Sends the matrices as plain uniforms and then blanks them in the block. Two draws that differ
// only in their matrices therefore leave equal blocks, and PrepareDraw can skip the uniform buffer
// upload. UseProgramFor must have run first: glUniformMatrix4fv writes to the current program, and
// the entry must be that program's.
void GlDevice::SendVertexMatrices(FixedFunctionBlock* block) {
  ProgramEntry& entry = *program_entry_;
  auto send = [&](GLint location, const Mat4f& value, Mat4f* sent) {
    if (location < 0) return;
    // Uniform values belong to a program and survive a switch to another one, so the last values
    // sent are kept per entry and not once for the device.
    if (entry.matrices_known && std::memcmp(&value, sent, sizeof value) == 0) return;
    glUniformMatrix4fv(location, 1, GL_FALSE, value.m);
    *sent = value;
    ++vertex_matrix_sends_;
  };
  send(entry.world_view_location, block->world_view, &entry.world_view);
  send(entry.normal_matrix_location, block->normal_matrix, &entry.normal_matrix);
  entry.matrices_known = true;
  // This must follow the sends, which read the matrices from the block.
  block->world_view = Mat4f{};
  block->normal_matrix = Mat4f{};
}

// Sets the sizes and makes the buffer names. The block capacity must be above 0, since
// AllocateCurrent grows it by doubling.
void GlDevice::StreamRing::Create(GLenum target, size_t block_capacity, size_t largest_capacity) {
  target_ = target;
  largest_capacity_ = largest_capacity;
  for (Block& block : blocks_) {
    block.capacity = block_capacity;
    glGenBuffers(1, &block.buffer);
  }
  // Each block gets its storage when the ring first writes to it: a software
  // renderer clears a buffer's storage as it allocates it, which the start
  // would otherwise pay for before anything is drawn.
  current_ = 0;
  offset_ = 0;
}

// Gives the current block new storage of at least the given size. Capacity doubles until it fits:
// 1 MiB asked to hold 2.5 MiB becomes 4 MiB. Here largest_capacity_ is no limit, because one big
// append has to fit in one block. Queued draws keep reading the old storage, which OpenGL frees
// when they are done.
void GlDevice::StreamRing::AllocateCurrent(size_t size) {
  Block& block = blocks_[current_];
  while (size > block.capacity) block.capacity *= 2;
  glBindBuffer(target_, block.buffer);
  glBufferData(target_, static_cast<GLsizeiptr>(block.capacity), nullptr, GL_STREAM_DRAW);
  block.allocated = true;
}

void GlDevice::StreamRing::Destroy() {
  for (Block& block : blocks_) {
    if (block.read_done != nullptr) glDeleteSync(block.read_done);
    if (block.buffer != 0) glDeleteBuffers(1, &block.buffer);
    // The reset clears the names and the allocated flag, so a second Destroy finds nothing to
    // delete.
    block = Block{};
  }
}

// Leaves the full block behind a fence and makes the next one ready for at least the given number
// of bytes. The fence goes in after the draws already issued from the block, so once it is
// signalled they have finished reading.
void GlDevice::StreamRing::MoveToNextBlock(size_t size) {
  Block& left = blocks_[current_];
  if (left.read_done != nullptr) glDeleteSync(left.read_done);
  left.read_done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  current_ = (current_ + 1) % kBlockCount;
  offset_ = 0;
  Block& next = blocks_[current_];
  bool still_read = false;
  if (next.read_done != nullptr) {
    // Fenced two blocks ago, normally long signalled. When the draws that
    // read it are still queued, the block gets fresh storage rather than the
    // frame waiting for them; otherwise it is written again as it is.
    const GLenum status = glClientWaitSync(next.read_done, 0, 0);
    still_read = status != GL_ALREADY_SIGNALED && status != GL_CONDITION_SATISFIED;
    glDeleteSync(next.read_done);
    next.read_done = nullptr;
  }
  // A block still in use means the ring came round too quickly, so it grows, but only while it is
  // below largest_capacity_. More room per block makes the next round longer.
  if (still_read && next.capacity < largest_capacity_) next.capacity *= 2;
  // New storage is needed for any of three reasons: the data does not fit, queued draws still read
  // the old storage, or the block has never been written.
  if (size > next.capacity || still_read || !next.allocated) AllocateCurrent(size);
}

// Copies the data into the ring and returns its byte offset in the current buffer. The caller must
// take buffer() after this call, since the append may have moved to another block. The alignment
// must not be 0.
size_t GlDevice::StreamRing::Append(const void* data, size_t size, size_t alignment) {
  if (!blocks_[current_].allocated) AllocateCurrent(size);
  // Rounds up to a multiple of the alignment, which need not be a power of two: offset 100 with a
  // vertex stride of 24 gives 123 / 24 * 24 = 120.
  size_t offset = (offset_ + alignment - 1) / alignment * alignment;
  if (offset + size > blocks_[current_].capacity) {
    MoveToNextBlock(size);
    offset = 0;
  }
  glBindBuffer(target_, buffer());
  // The unsynchronised mapping skips OpenGL's own wait for pending draws. That works because
  // offsets only grow within a block, so no range in use is written again, and a block is reused
  // only after its fence or with fresh storage.
  void* target = glMapBufferRange(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size),
                                  GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
  if (target != nullptr) {
    std::memcpy(target, data, size);
    glUnmapBuffer(target_);
  } else {
    // When mapping fails the data still gets there through an ordinary copy.
    glBufferSubData(target_, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
  }
  offset_ = offset + size;
  return offset;
}

// Points the vertex attributes at a buffer, unless the last setup was the same. The layout is not
// compared because it follows from the FVF code. The start vertex is left to the draw call, so
// draws from different places in one buffer share a setup.
void GlDevice::SetupAttributes(GLuint buffer, const FvfLayout& layout, uint32_t fvf, uint32_t stride) {
  if (attributes_.known && attributes_.buffer == buffer && attributes_.fvf == fvf &&
      attributes_.stride == stride) {
    return;
  }
  // glVertexAttribPointer records the buffer bound at the time of the call, so the bind has to
  // come first.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei gl_stride = static_cast<GLsizei>(stride);
  glEnableVertexAttribArray(kAttributePosition);
  // Pretransformed vertices carry a fourth position value, so they are read as four floats instead
  // of three.
  glVertexAttribPointer(kAttributePosition, layout.pretransformed ? 4 : 3, GL_FLOAT, GL_FALSE, gl_stride,
                        ByteOffset(0));
  auto optional = [&](GLuint location, int32_t offset, GLint size, GLenum type, GLboolean normalized) {
    // A negative offset means the vertex has no such element. Its array must be switched off, or
    // the attribute would go on reading with the pointer of an earlier layout.
    if (offset < 0) {
      glDisableVertexAttribArray(location);
      return;
    }
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, gl_stride,
                          ByteOffset(static_cast<size_t>(offset)));
  };
  optional(kAttributeNormal, layout.normal_offset, 3, GL_FLOAT, GL_FALSE);
  // D3DCOLOR is stored as the bytes B, G, R, A; GL_BGRA reads them as a colour.
  optional(kAttributeDiffuse, layout.diffuse_offset, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE);
  optional(kAttributeSpecular, layout.specular_offset, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE);
  // Goes through the full number of sets, not just those of this layout, so that sets left on by
  // an earlier layout are disabled.
  for (uint32_t set = 0; set < kMaxTexCoordSets; ++set) {
    const int32_t offset =
        set < layout.texcoord_sets ? static_cast<int32_t>(layout.texcoord_offset[set]) : -1;
    optional(kAttributeTexCoord0 + set, offset, static_cast<GLint>(layout.texcoord_size[set]), GL_FLOAT,
             GL_FALSE);
  }
  attributes_ = AttributeSetup{buffer, fvf, stride, true};
}

// The remembered name must follow the real binding: code that binds an element buffer in another
// way has to clear element_buffer_known_ or the next call may skip a bind it needs.
void GlDevice::BindElementBuffer(GLuint buffer) {
  if (element_buffer_known_ && element_buffer_ == buffer) return;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
  element_buffer_ = buffer;
  element_buffer_known_ = true;
}

void GlDevice::ApplyViewport() {
  const D3DVIEWPORT8& viewport = state_.viewport();
  if (viewport_known_ && std::memcmp(&viewport, &sent_viewport_, sizeof viewport) == 0) return;
  glViewport(static_cast<GLint>(viewport.X), static_cast<GLint>(viewport.Y),
             static_cast<GLsizei>(viewport.Width), static_cast<GLsizei>(viewport.Height));
  glDepthRange(viewport.MinZ, viewport.MaxZ);
  sent_viewport_ = viewport;
  viewport_known_ = true;
}

// While the target is a surface other than the back buffer, some drivers' setting makes draws
// sample the decoded copy of a texture instead of the texture itself. The answer depends on the
// current target, so it is asked for at each draw.
GLuint GlDevice::SampledName(const GlTexture& texture) const {
  if (decodes_for_texture_targets_ && render_target_.surface != back_buffer_) return texture.gl().DecodedId();
  return texture.gl().id();
}

// Brings OpenGL in line with the device state for one draw. Pending draws must have been flushed
// before, as this changes the state they would be drawn with. Vertex attributes and the element
// buffer are left to the caller.
HRESULT GlDevice::PrepareDraw(const FvfLayout& layout) {
  if (current_framebuffer_ == 0) return D3DERR_INVALIDCALL;
  CheckTexturesAreDrawn();
  applier_.Apply(TranslatePipelineState(state_.render_states(), CurrentTargetInfo()));
  ApplyViewport();

  StageTextureKind kinds[kTextureStageCount] = {};
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    GfxBaseTexture* texture = textures_[stage].texture;
    if (texture == nullptr) continue;
    // Samplers are updated only for stages that hold a texture. An empty stage keeps its dirty
    // flag, so its states are applied once a texture is bound there.
    if (samplers_dirty_[stage]) {
      uint32_t stage_states[kTextureStageStateCount];
      for (uint32_t state = 0; state < kTextureStageStateCount; ++state) {
        stage_states[state] = state_.stage_state(stage, state);
      }
      applier_.ApplySampler(stage, samplers_[stage], TranslateSamplerState(stage_states));
      samplers_dirty_[stage] = false;
    }
    // SetTexture takes only this device's textures, which are GlTexture or
    // GlCubeTexture by their type.
    if (texture->GetType() == D3DRTYPE_TEXTURE) {
      auto* plain = static_cast<GlTexture*>(texture);
      kinds[stage] = StageTextureKind::kPlain;
      applier_.BindTexture(stage, GL_TEXTURE_2D, SampledName(*plain));
    } else if (texture->GetType() == D3DRTYPE_CUBETEXTURE) {
      auto* cube = static_cast<GlCubeTexture*>(texture);
      kinds[stage] = StageTextureKind::kCube;
      // Cube maps use units of their own, 4 above the stage: a plain texture at stage 1 goes to
      // unit 1, a cube map to unit 5.
      applier_.BindTexture(4 + stage, GL_TEXTURE_CUBE_MAP, cube->gl().id());
    }
  }

  // SetTexture does not mark the state as changed, so the kinds are compared here. Replacing one
  // plain texture with another leaves the block alone; replacing it with a cube map or nothing
  // rebuilds it.
  if (block_dirty_ || block_fvf_ != state_.fvf() || std::memcmp(block_textures_, kinds, sizeof kinds) != 0) {
    FixedFunctionInputs inputs;
    inputs.state = &state_;
    inputs.layout = layout;
    std::memcpy(inputs.textures, kinds, sizeof kinds);
    BuildFixedFunctionBlock(inputs, &block_);
    block_dirty_ = false;
    block_fvf_ = state_.fvf();
    std::memcpy(block_textures_, kinds, sizeof kinds);
    // The program must be current before the matrices are sent, and the matrices must be blanked
    // before the block is compared with the uploaded one.
    if (!UseProgramFor(MakeShaderKey(block_))) return D3DERR_NOTAVAILABLE;
    SendVertexMatrices(&block_);
    const PixelBlock pixel = MakePixelBlock(block_);
    // The two blocks are compared separately, so a change that does not reach the pixel block
    // costs only one upload. The first time there is nothing to compare with and both are sent.
    if (!block_uploaded_ || std::memcmp(&block_, &uploaded_block_, sizeof block_) != 0) {
      backend_.UploadUniforms(uniform_buffer_, &block_, sizeof block_);
      uploaded_block_ = block_;
    }
    if (!block_uploaded_ || std::memcmp(&pixel, &uploaded_pixel_block_, sizeof pixel) != 0) {
      backend_.UploadUniforms(pixel_uniform_buffer_, &pixel, sizeof pixel);
      uploaded_pixel_block_ = pixel;
    }
    block_uploaded_ = true;
  }
  return D3D_OK;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start_vertex, uint32_t primitive_count) {
  PrimitiveShape shape{};
  const FvfLayout layout = state_.fvf_layout();
  if (!ShapeOf(type, primitive_count, &shape) || !layout.valid) return D3DERR_INVALIDCALL;
  if (primitive_count == 0) return D3D_OK;
  const StreamBinding& stream = streams_[0];
  // The stream takes only this device's vertex buffers, all GlVertexBuffer.
  auto* buffer = static_cast<GlVertexBuffer*>(stream.buffer);
  if (buffer == nullptr || stream.stride == 0) return D3DERR_INVALIDCALL;
  // Computed in 64 bits so that a large start vertex cannot wrap round and pass the check. Start
  // 100 with 2 listed triangles and stride 24 ends at (100 + 6) * 24 = 2544 bytes, which the
  // buffer must hold.
  const uint64_t end = (static_cast<uint64_t>(start_vertex) + shape.vertices) * stream.stride;
  if (stream.stride < layout.stride || end > buffer->memory().length()) return D3DERR_INVALIDCALL;
  if (buffer->in_system_memory()) {
    MemoryDraw draw;
    draw.mode = shape.mode;
    draw.vertices = buffer->memory().data() + static_cast<size_t>(start_vertex) * stream.stride;
    draw.vertex_count = shape.vertices;
    draw.stride = stream.stride;
    return DrawFromMemory(draw, layout);
  }
  // A discarded draw still counts in draw_count_ as a call that succeeded, but not in
  // gl_draw_calls_.
  if (DiscardsDraw()) {
    ++draw_count_;
    return D3D_OK;
  }
  // Draws collected earlier have to reach OpenGL before this one, or the order on the screen would
  // change.
  FlushPendingDraws();
  if (const HRESULT result = PrepareDraw(layout); Failed(result)) return result;
  SetupAttributes(buffer->buffer(), layout, state_.fvf(), stream.stride);
  glDrawArrays(shape.mode, static_cast<GLint>(start_vertex), static_cast<GLsizei>(shape.vertices));
  ++draw_count_;
  ++gl_draw_calls_;
  return D3D_OK;
}

HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t min_index, uint32_t vertex_count,
                                       uint32_t start_index, uint32_t primitive_count) {
  PrimitiveShape shape{};
  const FvfLayout layout = state_.fvf_layout();
  if (!ShapeOf(type, primitive_count, &shape) || !layout.valid) return D3DERR_INVALIDCALL;
  if (primitive_count == 0) return D3D_OK;
  const StreamBinding& stream = streams_[0];
  auto* vertices = static_cast<GlVertexBuffer*>(stream.buffer);
  auto* indices = static_cast<GlIndexBuffer*>(indices_.buffer);
  if (vertices == nullptr || indices == nullptr || stream.stride == 0 || stream.stride < layout.stride) {
    return D3DERR_INVALIDCALL;
  }
  const uint32_t index_size = IndexSize(indices->format());
  // For indexed draws the shape's vertex count is the number of indices to read.
  const uint64_t index_end = (static_cast<uint64_t>(start_index) + shape.vertices) * index_size;
  if (index_end > indices->memory().length()) return D3DERR_INVALIDCALL;
  // Every vertex the indices reach must exist: OpenGL does not check.
  const uint8_t* index_bytes = indices->memory().data() + static_cast<size_t>(start_index) * index_size;
  const IndexRange range = RangeOf(index_bytes, shape.vertices, indices->format());
  const uint64_t vertex_total = vertices->memory().length() / stream.stride;
  // With base vertex 100 and largest index 9 the draw reaches vertex 109, so the buffer needs at
  // least 110 whole vertices.
  if (static_cast<uint64_t>(range.largest) + indices_.base_vertex >= vertex_total) return D3DERR_INVALIDCALL;
  if (vertices->in_system_memory()) {
    // Only the vertices the indices reach are sent.
    MemoryDraw draw;
    draw.mode = shape.mode;
    draw.vertices = vertices->memory().data() +
                    (static_cast<size_t>(indices_.base_vertex) + range.smallest) * stream.stride;
    draw.vertex_count = range.largest - range.smallest + 1;
    draw.stride = stream.stride;
    draw.indices = index_bytes;
    draw.index_count = shape.vertices;
    draw.index_format = indices->format();
    // The indices are passed on unchanged while the vertices start at the smallest one, so this
    // tells which index the first vertex belongs to. For indices 3 to 9, 7 vertices are passed and
    // index 3 means the first.
    draw.first_vertex_index = range.smallest;
    return DrawFromMemory(draw, layout);
  }
  if (DiscardsDraw()) {
    ++draw_count_;
    return D3D_OK;
  }
  FlushPendingDraws();
  if (const HRESULT result = PrepareDraw(layout); Failed(result)) return result;
  SetupAttributes(vertices->buffer(), layout, state_.fvf(), stream.stride);
  BindElementBuffer(indices->buffer());
  // The start index is given as a byte offset and the base vertex is added by OpenGL, so the index
  // buffer needs no rewriting.
  glDrawElementsBaseVertex(shape.mode, static_cast<GLsizei>(shape.vertices), IndexType(indices->format()),
                           ByteOffset(static_cast<size_t>(start_index) * index_size),
                           static_cast<GLint>(indices_.base_vertex));
  ++draw_count_;
  ++gl_draw_calls_;
  (void)min_index;
  (void)vertex_count;
  return D3D_OK;
}

HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count, const void* vertices,
                                  uint32_t stride) {
  PrimitiveShape shape{};
  const FvfLayout layout = state_.fvf_layout();
  if (!ShapeOf(type, primitive_count, &shape) || !layout.valid || vertices == nullptr ||
      stride < layout.stride) {
    return D3DERR_INVALIDCALL;
  }
  // As in Direct3D 8, a draw from memory leaves stream 0 unbound.
  SetStreamSource(0, nullptr, 0);
  // Comes after the unbinding, so a valid call with no primitives still leaves stream 0 empty.
  if (primitive_count == 0) return D3D_OK;
  MemoryDraw draw;
  draw.mode = shape.mode;
  draw.vertices = static_cast<const uint8_t*>(vertices);
  draw.vertex_count = shape.vertices;
  draw.stride = stride;
  return DrawFromMemory(draw, layout);
}

HRESULT GlDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_vertex_index,
                                         uint32_t vertex_count, uint32_t primitive_count, const void* indices,
                                         D3DFORMAT index_format, const void* vertices, uint32_t stride) {
  PrimitiveShape shape{};
  const FvfLayout layout = state_.fvf_layout();
  if (!ShapeOf(type, primitive_count, &shape) || !layout.valid || vertices == nullptr || indices == nullptr ||
      stride < layout.stride || (index_format != D3DFMT_INDEX16 && index_format != D3DFMT_INDEX32)) {
    return D3DERR_INVALIDCALL;
  }
  // As in Direct3D 8, a draw from memory leaves stream 0 and the indices unbound.
  SetStreamSource(0, nullptr, 0);
  SetIndices(nullptr, 0);
  if (primitive_count == 0) return D3D_OK;
  // The declared range is min_vertex_index up to, but not including, min_vertex_index +
  // vertex_count: minimum 10 and count 4 allow indices 10 to 13. The sum is taken in 64 bits so it
  // cannot wrap. A vertex_count of 0 is refused here, as no index can lie in an empty range.
  const IndexRange range = RangeOf(static_cast<const uint8_t*>(indices), shape.vertices, index_format);
  // Only the vertices the caller declared are read from its memory.
  if (range.smallest < min_vertex_index ||
      range.largest >= static_cast<uint64_t>(min_vertex_index) + vertex_count) {
    return D3DERR_INVALIDCALL;
  }
  MemoryDraw draw;
  draw.mode = shape.mode;
  draw.vertices = static_cast<const uint8_t*>(vertices) + static_cast<size_t>(min_vertex_index) * stride;
  // The whole declared range is passed on, even where the indices use less of it, and
  // first_vertex_index below is the declared minimum to match.
  draw.vertex_count = vertex_count;
  draw.stride = stride;
  draw.indices = static_cast<const uint8_t*>(indices);
  draw.index_count = shape.vertices;
  draw.index_format = index_format;
  draw.first_vertex_index = min_vertex_index;
  return DrawFromMemory(draw, layout);
}

}  // namespace kwal::platform
