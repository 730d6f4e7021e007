/*
 * Simulates boxes as eight corner points that are moved separately and then pulled back into
 * shape. A step must run in order: Predict places the corners from the last matrix plus their
 * velocities, floor and box contacts move and mark them, and Finish restores lengths, rebuilds the
 * matrix and derives the next velocities from the marks. A component cube also tests its siblings
 * but moves only itself, so each cube answers in its own turn; a fragment meets only the floor and
 * counts down its life.
 */
#include "world/components/komono_cube.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "stage/stage_play_globals.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr float kSigns[8][3] = {{1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1},
                                {1, 1, 1},  {1, 1, -1},  {-1, 1, -1},  {-1, 1, 1}};
// Corners run round the perimeter, so entry (k + 2) % 4 is the one diagonally opposite; face f
// must match row f of kNormalCorners.
constexpr int kFaces[6][4] = {{1, 0, 3, 2}, {4, 5, 6, 7}, {5, 1, 2, 6},
                              {6, 2, 3, 7}, {7, 3, 0, 4}, {4, 0, 1, 5}};
// The order makes (c - b) x (a - b) point outward: for the bottom face, +z crossed with -x gives
// -y.
constexpr int kNormalCorners[6][3] = {{2, 1, 0}, {7, 4, 5}, {6, 5, 1}, {7, 6, 2}, {4, 7, 3}, {5, 4, 0}};
constexpr int kEdges[12][2] = {{1, 0}, {0, 3}, {3, 2}, {2, 1}, {4, 5}, {5, 6},
                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// The four space diagonals come first, then the twelve edges; rest uses the same index.
constexpr int kConstraints[16][2] = {{0, 6}, {3, 5}, {2, 4}, {1, 7}, {1, 0}, {0, 3}, {3, 2}, {2, 1},
                                     {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
constexpr int kAxisCorners[3][8] = {
    {0, 3, 5, 6, 4, 7, 1, 2}, {7, 3, 5, 1, 6, 2, 4, 0}, {3, 2, 4, 5, 7, 6, 0, 1}};

Vec4 Add(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Vec4 Sub(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 Scale(const Vec4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
float Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float Length(const Vec4& a) { return std::sqrt(Dot(a, a)); }
Vec4 Normalize(const Vec4& a) {
  const float length = Length(a);
  return length > 0.0f ? Scale(a, 1.0f / length) : Vec4{0, 0, 0, 0};
}
Vec4 Cross(const Vec4& a, const Vec4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
Vec4 Blend(const Vec4& p, const Vec4& q, float a, float b) { return Add(Scale(q, a), Scale(p, b)); }
// A row vector times the matrix.
Vec4 Times(const Vec4& l, const Matrix4& m) {
  const float in[4] = {l.x, l.y, l.z, l.w};
  float r[4] = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 4; ++k) r[c] += in[k] * m.m[k][c];
  }
  return {r[0], r[1], r[2], r[3]};
}
Vec4 Average8(const std::array<Vec4, 8>& p) {
  Vec4 sum{0, 0, 0, 0};
  for (const Vec4& v : p) sum = Add(sum, v);
  return Scale(sum, 0.125f);
}
void RelaxDistanceEven(Vec4& p, Vec4& q, float rest) {
  const Vec4 d = Sub(p, q);
  // Half the error goes to each end: rest 10 at distance 8 gives c = 1, and both ends move 1
  // outward. Coinciding ends have a zero direction and stay put.
  const float c = (rest - Length(d)) * 0.5f;
  const Vec4 n = Normalize(d);
  p = Add(p, Scale(n, c));
  q = Sub(q, Scale(n, c));
}
Vec4 AxisFromEdges(const std::array<Vec4, 8>& w, const int (&i)[8]) {
  Vec4 sum = Add(Add(Sub(w[i[0]], w[i[1]]), Sub(w[i[2]], w[i[3]])),
                 Add(Sub(w[i[4]], w[i[5]]), Sub(w[i[6]], w[i[7]])));
  return Normalize(sum);
}

}  // namespace

float KomonoFloorHeight() { return GetStagePlayGlobals().floor_height; }

float KomonoGravity() { return 98.0665f / 60.0f / 60.0f; }

KomonoBody::KomonoBody(float sx, float sy, float sz) : size{sx, sy, sz} {
  for (int i = 0; i < 8; ++i) {
    local[i] = {kSigns[i][0] * sx * 0.5f, kSigns[i][1] * sy * 0.5f, kSigns[i][2] * sz * 0.5f, 1.0f};
  }
  for (int k = 0; k < 16; ++k) rest[k] = Length(Sub(local[kConstraints[k][0]], local[kConstraints[k][1]]));
  radius = std::sqrt(sx * sx * 0.25f + sy * sy * 0.25f + sz * sz * 0.25f);
}

void KomonoBody::Place(const Matrix4& m) {
  matrix = m;
  for (int i = 0; i < 8; ++i) world[i] = previous[i] = Times(local[i], matrix);
  centre = Average8(world);
}

void KomonoBody::TakeShapeFromWorld() {
  for (int k = 0; k < 16; ++k) rest[k] = Length(Sub(world[kConstraints[k][0]], world[kConstraints[k][1]]));
  radius = Length(Sub(world[4], world[2])) * 0.5f;
}

void KomonoBody::Predict() {
  contact.fill(kKomonoFree);
  // Corners start from the rigid box in matrix, not from the relaxed corners Finish left in world.
  for (int i = 0; i < 8; ++i) world[i] = Add(Times(local[i], matrix), velocity[i]);
  centre = Average8(world);
  for (int f = 0; f < 6; ++f) {
    const Vec4& a = world[kNormalCorners[f][0]];
    const Vec4& b = world[kNormalCorners[f][1]];
    const Vec4& c = world[kNormalCorners[f][2]];
    normal[f] = Normalize(Cross(Sub(c, b), Sub(a, b)));
  }
}

void KomonoBody::Finish(float gravity) {
  for (int k = 0; k < 16; ++k)
    RelaxDistanceEven(world[kConstraints[k][0]], world[kConstraints[k][1]], rest[k]);
  for (int axis = 0; axis < 3; ++axis) {
    const Vec4 row = AxisFromEdges(world, kAxisCorners[axis]);
    matrix.m[axis][0] = row.x;
    matrix.m[axis][1] = row.y;
    matrix.m[axis][2] = row.z;
    matrix.m[axis][3] = row.w;
  }
  centre = Average8(world);
  matrix.m[3][0] = centre.x;
  matrix.m[3][1] = centre.y;
  matrix.m[3][2] = centre.z;
  matrix.m[3][3] = centre.w;
  for (int i = 0; i < 8; ++i) {
    // The mark picks the next velocity: a floor corner stops and takes no gravity, a pushed one
    // takes the mean of its responses, and a free one keeps the distance moved since the last
    // step.
    switch (contact[i]) {
      case kKomonoOnFloor:
        velocity[i] = {0, 0, 0, 0};
        break;
      case kKomonoPushed:
        if (response_count[i] != 0)
          velocity[i] = Scale(response[i], 1.0f / static_cast<float>(response_count[i]));
        velocity[i].y -= gravity;
        break;
      default:
        velocity[i] = Sub(world[i], previous[i]);
        velocity[i].y -= gravity;
        break;
    }
    previous[i] = world[i];
  }
}

int KomonoBody::ClampToFloor(float floor_y) {
  int clamped = 0;
  for (int i = 0; i < 8; ++i) {
    if (world[i].y >= floor_y) continue;
    world[i].y = floor_y;
    contact[i] = kKomonoOnFloor;
    ++clamped;
  }
  return clamped;
}

bool KomonoBody::PushOut(const Vec4& point, Vec4* push, Vec4* face_normal) const {
  int best = -1;
  float best_d = 0.0f;
  for (int f = 0; f < 6; ++f) {
    // Signed distance along the outward normal; above zero for one face means the point is outside
    // the box.
    const float d = Dot(normal[f], Sub(point, world[kFaces[f][0]]));
    if (d > 0.0f) return false;
    // Distances inside are zero or less, so the largest marks the nearest face. With -0.2 to the
    // top and -0.5 to a side, the push is (0, -0.2, 0): it points inward, and callers subtract it
    // to move out by 0.2.
    if (best < 0 || d > best_d) {
      best = f;
      best_d = d;
    }
  }
  *push = Scale(normal[best], best_d);
  *face_normal = normal[best];
  return true;
}

bool KomonoBody::IsNear(const Vec4& point, float r) const { return Length(Sub(point, centre)) < radius + r; }

void KomonoBody::Respond(int j, const Vec4& n) {
  const Vec4& v = velocity[j];
  const float length = Length(v);
  if (length == 0.0f) return;
  const float d = Dot(n, v);
  if (d / length > 0.0f) {
    response[j] = {0, 0, 0, 0};
    return;
  }
  const Vec4 normal_part = Scale(n, d);
  // The part along n is reversed whole and the rest is scaled by friction: n (0, 1, 0) and v (1,
  // -2, 0) add (0.985, 2, 0).
  response[j] = Add(response[j], Sub(Scale(Sub(v, normal_part), kKomonoFriction), normal_part));
  ++response_count[j];
  contact[j] = kKomonoPushed;
}

// Each test sees the corners as earlier pushes left them, so the order of the samples changes the
// result. The other box is only read. The centre, 0.9 and edge samples move corners without adding
// a response.
void KomonoBody::CollideWith(const KomonoBody& o) {
  Vec4 p{}, n{};
  if (o.PushOut(centre, &p, &n)) {
    for (Vec4& w : world) w = Sub(w, p);
  }
  constexpr int kOrder[4] = {0, 2, 1, 3};
  for (const auto& face : kFaces) {
    Vec4 face_centre{0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) face_centre = Add(face_centre, world[face[k]]);
    face_centre = Scale(face_centre, 0.25f);
    if (o.PushOut(face_centre, &p, &n)) {
      for (int k = 0; k < 4; ++k) {
        world[face[k]] = Sub(world[face[k]], p);
        Respond(face[k], n);
      }
    }
    for (int k : kOrder) {
      const int corner = face[k];
      const int opposite = face[(k + 2) % 4];
      // The sample lies a quarter of the way from the corner to its opposite. Only the corner
      // moves, so the sample follows by three quarters of the push, but all four corners of the
      // face respond.
      if (!o.PushOut(Blend(world[opposite], world[corner], 0.75f, 0.25f), &p, &n)) continue;
      world[corner] = Sub(world[corner], p);
      for (int m = 0; m < 4; ++m) Respond(face[m], n);
    }
  }
  for (const auto& face : kFaces) {
    for (int k : kOrder) {
      const int corner = face[k];
      const int opposite = face[(k + 2) % 4];
      if (o.PushOut(Blend(world[opposite], world[corner], 0.9f, 0.1f), &p, &n))
        world[corner] = Sub(world[corner], p);
    }
  }
  for (int i = 0; i < 8; ++i) {
    if (!o.PushOut(world[i], &p, &n)) continue;
    world[i] = Sub(world[i], p);
    Respond(i, n);
  }
  for (const auto& edge : kEdges) {
    if (!o.PushOut(Blend(world[edge[0]], world[edge[1]], 0.5f, 0.5f), &p, &n)) continue;
    world[edge[0]] = Sub(world[edge[0]], p);
    world[edge[1]] = Sub(world[edge[1]], p);
  }
}

CKomonoCube::CKomonoCube(IComponent* parent, float sx, float sy, float sz)
    : CComponentAdapter(parent), body(sx, sy, sz) {
  // A private iterator, since Collide runs inside the parent's walk and must not move the walker
  // that walk uses.
  if (parent != nullptr) siblings_ = parent->CreateIterator();
}

CKomonoCube::~CKomonoCube() {
  // The iterator belongs to the parent's list, so the parent must still exist here.
  if (GetParent() != nullptr && siblings_ != nullptr) GetParent()->ReleaseIterator(siblings_);
}

void CKomonoCube::Collide() {
  body.response.fill({0, 0, 0, 0});
  body.response_count.fill(0);
  // The floor comes first, so a later push by a sibling replaces the floor mark with the pushed
  // one.
  body.ClampToFloor(KomonoFloorHeight());
  if (siblings_ == nullptr) return;
  siblings_->Reset();
  while (siblings_->IsValid()) {
    INode* node = siblings_->Current();
    // Advanced before the tests, so that each continue below already stands on the next node.
    siblings_->Next();
    if (node->IsSameObject(static_cast<const INode*>(this))) continue;
    auto* other = dynamic_cast<CKomonoCube*>(static_cast<IComponent*>(node));
    if (other == nullptr || !other->body.IsNear(body.centre, body.radius)) continue;
    body.CollideWith(other->body);
  }
}

void CKomonoCube::Simulate() {
  body.Predict();
  Collide();
  body.Finish(KomonoGravity());
}

TKomonoCube::TKomonoCube(float sx, float sy, float sz, const Vec3& position, std::int32_t angle_x,
                         std::int32_t angle_y, std::int32_t angle_z, const Vec4& v, std::int32_t model_id)
    : body(sx, sy, sz), model(model_id) {
  Matrix4 m = kIdentityMatrix;
  MatrixTranslateVec(position, &m);
  // The turn about Y, then X, then Z.
  MatrixRotateZYX(0, static_cast<Angle16>(angle_y), &m, 0);
  MatrixRotateZYX(0, 0, &m, static_cast<Angle16>(angle_x));
  MatrixRotateZYX(static_cast<Angle16>(angle_z), 0, &m, 0);
  body.Place(m);
  for (Vec4& velocity : body.velocity) {
    const float r1 = (NextRandomFloat() - 0.5f) * 0.6f;
    const float r2 = (NextRandomFloat() - 0.5f) * 0.6f;
    const float r3 = (NextRandomFloat() - 0.5f) * 0.6f;
    velocity = {0.6f * v.x + r1, 0.6f * v.y + r2, 0.6f * v.z + r3, 0.6f * v.w};
  }
  world = body.matrix;
}

void TKomonoCube::ctrl() {
  body.Predict();
  // With no floor contact, life 250 lasts 251 steps; with four corners clamped on each step it
  // drops by 9 a time and runs out on the 28th.
  life -= 2 * body.ClampToFloor(KomonoFloorHeight());
  body.Finish(KomonoGravity());
  world = body.matrix;
  life -= 1;
  if (life < 0) KillSelf();
}

void TKomonoCube::disp() { DrawModelAt(model, body.matrix); }

}  // namespace kwal
