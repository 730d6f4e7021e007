/*
 * Builds the stage props' models in code and paints the textures of the banks they fall in.
 * PropModels turns the box table, the year wheel, the fence and the door being cut into models,
 * paired with their ids. Each is given the texture name of its id's bank, so the models of one
 * bank share one picture, which PropBankTexture supplies. IsPropModelBank answers from the same
 * ids and constants, so a new run of models has to be added both there and in PropModels. Both of
 * these set up the model group table before they look up a bank.
 */
#include "prop_models.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "app/models/model_groups.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "engine/vector_math.h"
#include "texture_pictures.h"

namespace kwal::datagen {
namespace {

// The id decides the prop's bank and with it its texture. The corners are in the model's own
// space, so they also place its origin: door_left spans x 0 to 5 and door_right -5 to 0, which
// puts each origin on a side edge, while car_wheel is centred on its own.
struct PropBox {
  int32_t id;
  const char* name;
  Vec3 low;
  Vec3 high;
};

// clang-format off
constexpr PropBox kPropBoxes[] = {
    {2440, "car_body",       {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2441, "car_door_left",  {-0.5f, -3.0f, -4.0f}, {0.5f, 3.0f, 4.0f}},
    {2442, "car_door_right", {-0.5f, -3.0f, -4.0f}, {0.5f, 3.0f, 4.0f}},
    {2443, "car_wheel",      {-1.5f, -3.8f, -3.8f}, {1.5f, 3.8f, 3.8f}},
    {2444, "sign",           {-4.0f, -6.0f, -0.4f}, {4.0f, 0.0f, 0.4f}},
    {2445, "door_left",      {0.0f, 0.0f, -0.5f}, {5.0f, 12.0f, 0.5f}},
    {2446, "door_right",     {-5.0f, 0.0f, -0.5f}, {0.0f, 12.0f, 0.5f}},
    {2447, "shelf_board",    {-6.0f, -0.4f, -2.0f}, {6.0f, 0.4f, 2.0f}},
    {2448, "debris",         {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
    {2449, "cable",          {-0.2f, 0.0f, -0.2f}, {0.2f, 20.0f, 0.2f}},
    {2467, "parked_car_1",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2468, "parked_car_2",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2469, "parked_car_3",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2470, "parked_car_4",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2478, "lift_door_a",    {-0.5f, 0.0f, -4.0f}, {0.5f, 12.0f, 0.0f}},
    {2480, "lift_door_b",    {-0.5f, 0.0f, 0.0f}, {0.5f, 12.0f, 4.0f}},
    {2486, "cabin_door_a",   {-0.5f, 0.0f, -4.0f}, {0.5f, 12.0f, 0.0f}},
    {2487, "cabin_door_b",   {-0.5f, 0.0f, 0.0f}, {0.5f, 12.0f, 4.0f}},
    {2488, "low_door_a",     {-0.5f, 0.0f, -4.0f}, {0.5f, 12.0f, 0.0f}},
    {2489, "low_door_b",     {-0.5f, 0.0f, 0.0f}, {0.5f, 12.0f, 4.0f}},
    {2495, "sliding_door",   {-0.5f, 0.0f, -6.0f}, {0.5f, 12.0f, 6.0f}},
    {2503, "lift_cabin",     {424.0f, 0.0f, -6.0f}, {438.0f, 14.0f, 6.0f}},
    {2510, "floor_light_1",  {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}},
    {2511, "floor_light_2",  {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}},
    {2512, "floor_light_3",  {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}},
    {2585, "cut_door_frame", {-6.0f, 0.0f, -0.5f}, {6.0f, 14.0f, 0.5f}},
    {2900, "pond_float_1",   {-1.0f, -0.5f, -1.0f}, {1.0f, 0.5f, 1.0f}},
    {2901, "pond_float_2",   {-1.5f, -0.5f, -1.5f}, {1.5f, 0.5f, 1.5f}},
    {2902, "pond_float_3",   {-2.0f, -0.5f, -2.0f}, {2.0f, 0.5f, 2.0f}},
    {2903, "pond_drop",      {-0.15f, -0.3f, -0.15f}, {0.15f, 0.3f, 0.15f}},
};
// clang-format on

// The year counter's wheel: a ten-sided drum about x whose face for digit d
// turns to the camera (+z) when the wheel is turned back by d tenths of a
// turn; the faces take their digits from a strip of ten cells.
constexpr int32_t kYearWheelModel = 2838;
// Ten cells of 24 rows fill 240 of the strip's 256; the last 16 rows keep the background. The
// wheel's texture coordinates and the painted digits both come from these sizes, so they stay in
// step when a size changes.
constexpr uint32_t kDigitCellWidth = 32;
constexpr uint32_t kDigitCellHeight = 24;
constexpr uint32_t kDigitStripHeight = 256;
// Measured to the drum's corners; the middles of the flat faces lie a little nearer the axis.
constexpr float kWheelRadius = 0.55f;
constexpr float kWheelHalfWidth = 0.3f;

// Rotates a direction about x by `digit` steps of 6553, a tenth of a 65536-unit turn rounded down,
// so ten steps end 6 units short of a full turn. The vector is multiplied as a row, and the
// matrix's translation is left out.
Vec3 Turned(const Vec3& v, int32_t digit) {
  Matrix4 m = kIdentityMatrix;
  MatrixRotateX(static_cast<Angle16>(digit * 6553), &m);
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

ModelSource YearWheelModel(const std::string& texture) {
  ModelSource model;
  model.name = "year_wheel";
  MeshSource mesh;
  mesh.name = model.name;
  mesh.texture = texture;
  GroupSource group;
  // A face spans 36 degrees, so its middle and its corner are 18 degrees apart. With radius 0.55
  // the face lies about 0.523 from the axis and reaches about 0.170 to either side of its middle,
  // which makes neighbouring faces meet at their edges.
  const float apothem = kWheelRadius * std::cos(3.14159265f / 10.0f);
  const float half_height = kWheelRadius * std::sin(3.14159265f / 10.0f);
  for (int32_t digit = 0; digit < 10; ++digit) {
    const Vec3 normal = Turned({0, 0, 1}, digit);
    const Vec3 up = Turned({0, 1, 0}, digit);
    // Faces share no vertices, as each needs its own flat normal and its own cell; `base` is where
    // this face's four begin.
    const auto base = static_cast<uint16_t>(group.vertices.size());
    // Digit 3, for example, takes rows 72 to 96 of the strip, v 0.28125 to 0.375.
    const float top = static_cast<float>(digit * kDigitCellHeight) / kDigitStripHeight;
    const float bottom = static_cast<float>((digit + 1) * kDigitCellHeight) / kDigitStripHeight;
    for (int j = 0; j < 2; ++j) {
      for (int i = 0; i < 2; ++i) {
        const float across = i == 0 ? -kWheelHalfWidth : kWheelHalfWidth;
        const float along = j == 0 ? -half_height : half_height;
        VertexFields vertex;
        // Start at the face's middle, out along the normal, then go half a face up or down. The
        // turn is about x, so x is just the distance across.
        vertex.position = {across, normal.y * apothem + up.y * along, normal.z * apothem + up.z * along};
        vertex.normal = normal;
        vertex.u = static_cast<float>(i);
        vertex.v = j == 0 ? bottom : top;
        group.vertices.push_back(vertex);
      }
    }
    // The corners were pushed lower left, lower right, upper left, upper right; both triangles run
    // counter-clockwise as seen from outside the drum.
    for (int k : {0, 1, 3, 0, 3, 2}) group.indices.push_back(static_cast<uint16_t>(base + k));
  }
  mesh.groups.push_back(group);
  model.meshes.push_back(mesh);
  return model;
}

// Seven-segment digits, light on dark, one per cell from 0 at the top.
Picture DigitStripPicture() {
  static constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  Picture picture{kDigitCellWidth, kDigitStripHeight, {}};
  picture.texels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0xFF282420);
  // The right and bottom limits are exclusive, and nothing is clipped: callers must stay inside
  // the picture.
  const auto fill = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    for (uint32_t y = y0; y < y1; ++y) {
      for (uint32_t x = x0; x < x1; ++x)
        picture.texels[static_cast<std::size_t>(y) * picture.width + x] = 0xFFF0E8D0;
    }
  };
  for (uint32_t digit = 0; digit < 10; ++digit) {
    const uint32_t y = digit * kDigitCellHeight;
    const uint8_t on = kSegments[digit];
    // Offsets within a cell. The bars cover x 10 to 22 and rows 3 to 22 of the 24, so a digit does
    // not touch the cells above and below it.
    constexpr uint32_t kLeft = 10, kRight = 22, kTop = 3, kMiddle = 11, kBottom = 19, kThick = 3;
    // Bits 0 to 5 go clockwise round the digit from the top bar, and bit 6 is the middle bar. The
    // bars overlap at the corners, which leaves no gaps.
    if (on & 0x01) fill(kLeft, y + kTop, kRight, y + kTop + kThick);
    if (on & 0x02) fill(kRight - kThick, y + kTop, kRight, y + kMiddle + kThick);
    if (on & 0x04) fill(kRight - kThick, y + kMiddle, kRight, y + kBottom + kThick);
    if (on & 0x08) fill(kLeft, y + kBottom, kRight, y + kBottom + kThick);
    if (on & 0x10) fill(kLeft, y + kMiddle, kLeft + kThick, y + kBottom + kThick);
    if (on & 0x20) fill(kLeft, y + kTop, kLeft + kThick, y + kMiddle + kThick);
    if (on & 0x40) fill(kLeft, y + kMiddle, kRight, y + kMiddle + kThick);
  }
  return picture;
}

// The cut fence: a wire panel standing on its lower edge, tipping back (to
// -z) about that edge as it is cut (models 3200 to 3222, up to 4 degrees)
// and falling flat (3190 to 3199, 13 to 90 degrees).
constexpr int32_t kFenceCutFirstModel = 3200;
// The last cut model is 3222. The fall continues the movement although its ids come before the
// cut's.
constexpr int32_t kFenceCutModelCount = 23;
constexpr int32_t kFenceFallFirstModel = 3190;
constexpr int32_t kFenceFallModelCount = 10;
constexpr Vec3 kFenceLow{-8.0f, 0.0f, -0.15f};
constexpr Vec3 kFenceHigh{8.0f, 12.0f, 0.15f};

// A turn about the x axis through the origin. It serves as a turn about the fence's lower edge
// because the panel stands at y 0 with z 0 in its middle. A point at height 12 moves back by about
// 0.84 at 4 degrees and lies at z -12 at 90.
Vec3 TippedBack(const Vec3& v, float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x, v.y * c + v.z * s, v.z * c - v.y * s};
}

ModelSource FenceModel(const std::string& name, float degrees, const std::string& texture) {
  ModelSource model = BoxModel(name, kFenceLow, kFenceHigh, texture);
  for (MeshSource& mesh : model.meshes) {
    for (GroupSource& group : mesh.groups) {
      for (VertexFields& vertex : group.vertices) {
        vertex.position = TippedBack(vertex.position, degrees);
        // The turn has no translation, so it fits normals as well and keeps their length.
        vertex.normal = TippedBack(vertex.normal, degrees);
      }
    }
  }
  return model;
}

// The door being cut: models 3098 to 3173, one per frame of the cut. A raised
// seam runs up the door's left edge, across its top and down its right
// edge, a little further each frame, so the cut is seen creeping round.
constexpr int32_t kDoorCutFirstModel = 3098;
constexpr int32_t kDoorCutModelCount = 76;
constexpr Vec3 kDoorLow{-5.0f, 0.0f, -0.4f};
constexpr Vec3 kDoorHigh{5.0f, 12.0f, 0.4f};
// Half the seam's width: the seam is 0.3 wide and lies inside the door's outline.
constexpr float kSeamHalf = 0.15f;

// Adds a box as further meshes of the same model, leaving the meshes already there untouched.
void AppendBox(ModelSource* model, const Vec3& low, const Vec3& high, const std::string& texture) {
  const ModelSource part = BoxModel(model->name, low, high, texture);
  for (const MeshSource& mesh : part.meshes) model->meshes.push_back(mesh);
}

ModelSource DoorCutModel(int32_t frame, const std::string& texture) {
  const std::string name = "cut_door_" + std::to_string(frame);
  ModelSource model = BoxModel(name, kDoorLow, kDoorHigh, texture);
  const float side = kDoorHigh.y - kDoorLow.y;
  const float top = kDoorHigh.x - kDoorLow.x;
  // The seam's path is 12 up, 10 across and 12 down, 34 in all, and frame 75 completes it. Frame
  // 30 gives 13.6: the whole left side and 1.6 of the top. Frame 60 gives 27.2: left side, top and
  // 5.2 of the right side.
  const float length = (2.0f * side + top) * static_cast<float>(frame) / (kDoorCutModelCount - 1);
  const float front = kDoorHigh.z;
  const float raised = front + 0.2f;
  // Frame 0 is the plain door; going on would add a seam box of no height.
  if (length <= 0.0f) return model;
  const float up = std::min(length, side);
  AppendBox(&model, {kDoorLow.x, kDoorLow.y, front}, {kDoorLow.x + 2 * kSeamHalf, kDoorLow.y + up, raised},
            texture);
  if (length > side) {
    const float across = std::min(length - side, top);
    AppendBox(&model, {kDoorLow.x, kDoorHigh.y - 2 * kSeamHalf, front},
              {kDoorLow.x + across, kDoorHigh.y, raised}, texture);
  }
  if (length > side + top) {
    // The right side grows downwards from the top corner, so its low y moves while its high y
    // stays at the door's top.
    const float down = std::min(length - side - top, side);
    AppendBox(&model, {kDoorHigh.x - 2 * kSeamHalf, kDoorHigh.y - down, front}, {kDoorHigh.x, kDoorHigh.y, raised},
              texture);
  }
  return model;
}

// Names the first texture of the model's bank, whichever of the bank's models is asked for.
std::string BankTexture(int32_t model) {
  const int32_t bank = ModelBankOf(model);
  return BankTextureName(bank, FirstTextureOfGroup(bank));
}

}  // namespace

bool IsPropModelBank(int32_t group) {
  InitModelGroupTable();
  for (const PropBox& box : kPropBoxes) {
    if (ModelBankOf(box.id) == group) return true;
  }
  // The door's 76 ids are tested one by one, so it does not matter where bank borders cut through
  // them.
  for (int32_t i = 0; i < kDoorCutModelCount; ++i) {
    if (ModelBankOf(kDoorCutFirstModel + i) == group) return true;
  }
  // The fence's ids run without a gap from 3190 to 3222, and just the two ends are tested. This
  // relies on the ids between sharing a bank with one of the ends.
  return ModelBankOf(kYearWheelModel) == group || ModelBankOf(kFenceFallFirstModel) == group ||
         ModelBankOf(kFenceCutFirstModel + kFenceCutModelCount - 1) == group;
}

std::optional<std::vector<uint8_t>> PropBankTexture(int32_t group) {
  // Each bank its own paint, so the props of different banks tell apart.
  if (group == ModelBankOf(kYearWheelModel)) return WriteDds(DigitStripPicture(), platform::D3DFMT_DXT1);
  static constexpr uint32_t kPaints[] = {0xFFD8C8A0, 0xFFA8C8D8, 0xFFD0A8A8, 0xFFB0D0A0};
  // The paints repeat every four banks: 5 and 9 both take the second, while banks next to each
  // other differ. The group is not checked for being a prop bank.
  const uint32_t paint = kPaints[static_cast<std::size_t>(group) % std::size(kPaints)];
  return WriteDds(CheckerPicture(32, 32, 8, paint, 0xFF706860), platform::D3DFMT_DXT1);
}

std::vector<EnemyItemModel> PropModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const PropBox& box : kPropBoxes) {
    models.push_back({box.id, BoxModel(box.name, box.low, box.high, BankTexture(box.id))});
  }
  models.push_back({kYearWheelModel, YearWheelModel(BankTexture(kYearWheelModel))});
  for (int32_t i = 0; i < kFenceCutModelCount; ++i) {
    const int32_t id = kFenceCutFirstModel + i;
    // Dividing by the count less one makes the first model stand upright and the last reach the
    // full 4 degrees; model 11 of 0 to 22 is at 2.
    models.push_back({id, FenceModel("fence_cut_" + std::to_string(i), 4.0f * static_cast<float>(i) /
                                                                             (kFenceCutModelCount - 1),
                                     BankTexture(id))});
  }
  for (int32_t i = 0; i < kFenceFallModelCount; ++i) {
    const int32_t id = kFenceFallFirstModel + i;
    models.push_back({id, FenceModel("fence_fall_" + std::to_string(i),
                                     13.0f + 77.0f * static_cast<float>(i) / (kFenceFallModelCount - 1),
                                     BankTexture(id))});
  }
  for (int32_t i = 0; i < kDoorCutModelCount; ++i) {
    const int32_t id = kDoorCutFirstModel + i;
    // The index is the frame of the cut, so the ids must follow the seam's growth in order.
    models.push_back({id, DoorCutModel(i, BankTexture(id))});
  }
  return models;
}

}  // namespace kwal::datagen
