// How a word box draws: the back plate and the eight-piece frame of the
// word-box sheet, the word in the large font, each player's untyped keys in
// the key-string font, the opening bar and the fly-in; near boxes at full
// size, far ones drawn into their text texture and put scaled.

#include <cstring>
#include <typeinfo>
#include <utility>
#include <vector>

#include "typing/colli_obj_task.h"
#include "gamestate/stage_number.h"
#include "platform/text_encoding.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/quad_capture.h"
#include "render3d/render_core.h"
#include "render3d/render_core_switches.h"
#include "typing/box_texture_target.h"
#include "typing/play_sides.h"
#include "typing/single_word_box.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
// ANDed with the text colour, so a white 0xffffffff gives the shadow 0xff404040, and the shadow
// fades with its text because the alpha bits pass through unchanged.
constexpr std::uint32_t kShadow = 0xff404040u;
constexpr int kWordAdvance = 16;
constexpr int kKeyAdvance = 12;
constexpr int kScreenWidth = 640;
// Where the box's centre goes in its text texture for the scaled draw, and
// the texture's last texel column and row the UVs divide by.
constexpr int kTextureCentreX = 512;
constexpr int kTextureCentreY = 64;
constexpr float kUvWidth = 1023.0f;
constexpr float kUvHeight = 127.0f;
// An owner being removed shows no box.
constexpr std::uint32_t kOwnerBeingRemoved = 0x80;

float F(int value) { return static_cast<float>(value); }

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

void DrawShadowed(int font, int x, int y, const char* text, std::uint32_t colour) {
  FontDrawString(font, x + 2, y + 2, text, kShadow & colour);
  FontDrawString(font, x, y, text, colour);
}

// Word flags are read from player 0's judge alone; a box without that judge counts as having no
// flag set.
bool WordFlag(const SingleWordBoxClass& box, std::int32_t flag) {
  const TypingJudge* judge = box.Judge(0);
  return judge != nullptr && (judge->flags & flag) != 0;
}

// The top byte stays zero because DrawOpening ORs its alpha in there. No class gives 0, so even at
// alpha 0 the colour isn't mistaken by DrawFrame for "keep the present one".
std::uint32_t ClassRgb(std::uint32_t flags) {
  switch (flags & kBoxColourClassMask) {
    case kColourGreen:
      return 0x00ff00;
    case kColourYellow:
      return 0xffff00;
    case kColourRed:
      return 0xff0000;
    default:
      return 0x0000ff;
  }
}

}  // namespace

void SingleWordBoxClass::DrawBack(std::uint32_t) {
  if (WordFlag(*this, kWordNoBackOrFrame)) return;
  DrawWordboxBox(F(rect.x0), F(rect.y0), F(rect.Width()), F(rect.Height()), tint);
}

// Zero keeps the colour the box already has, which is what DrawShown passes; DrawOpening passes a
// new one each frame.
void SingleWordBoxClass::DrawFrame(std::uint32_t new_colour) {
  if (WordFlag(*this, kWordNoBackOrFrame)) return;
  if (new_colour != 0) {
    SetColour(new_colour, 15);
    ResetColour();
  }
  DrawWordboxWordFrame(F(rect.x0), F(rect.y0), F(rect.Width()), F(rect.Height()), tint & colour, 0);
}

// Centred by byte count at 16 pixels a byte, so a two-byte character takes 32. A six-byte word is
// 96 wide and starts 48 left of the centre.
void SingleWordBoxClass::DrawWord() {
  const TypingJudge* side0 = Judge(0);
  if (side0 == nullptr) return;
  const char* text = side0->text.data();
  DrawShadowed(0, CentreX() - Length(text) * kWordAdvance / 2, rect.y0 + 14, text, text_colour & tint);
}

void SingleWordBoxClass::DrawKeyLine(int side, int y, std::uint32_t line_colour) {
  const TypingJudge* judge = Judge(side);
  if (judge == nullptr) return;
  const JudgeDisplay display = GetJudgeDisplay(*judge);
  // The line is laid out whole and centred; the typed keys leave their room.
  int rest = 0;
  // With ten key bytes the line starts 60 left of the centre; once three one-byte keys are typed,
  // drawing starts at the fourth, 36 further right. The remaining keys therefore stay still while
  // the player types.
  const int x = SkipTypedKeys(display, CentreX() - display.total_length * kKeyAdvance / 2, &rest);
  DrawShadowed(1, x, y, display.keys.data() + rest, line_colour);
}

// Steps over whole characters, since starting inside a two-byte CP932 character would garble the
// rest of the line. `rest` receives the byte index of the first untyped key and may be null.
int SingleWordBoxClass::SkipTypedKeys(const JudgeDisplay& display, int x, int* rest) {
  int i = 0;
  while (i < display.typed_length) {
    const bool two_bytes = platform::IsCp932LeadByte(static_cast<unsigned char>(display.keys[i]));
    x += two_bytes ? 2 * kKeyAdvance : kKeyAdvance;
    i += two_bytes ? 2 : 1;
  }
  if (rest != nullptr) *rest = i;
  return x;
}

void SingleWordBoxClass::DrawSpellingSide0() {
  // While side 0 is locked the miss sign stands in place of its keys.
  if (lock[0] > 0) {
    DrawGameMiss(F(CentreX()), F(rect.y0 + 58), kDepth, 1.0f);
    return;
  }
  DrawKeyLine(0, rect.y0 + 46, side_active[0] != 0 ? tint : kTintDisabled);
}

void SingleWordBoxClass::DrawSpellingSide1() {
  // Side 1 has the lower line only when both sides play; alone it moves up to the line side 0
  // would use.
  const int y = BothSidesInPlay(PlaySidesOrNone()) ? rect.y0 + 70 : rect.y0 + 46;
  DrawKeyLine(1, y, side_active[1] != 0 ? tint : kTintDisabled);
}

// The compact form has the word only, in the smaller key font at 12 pixels a byte, with no key
// lines.
void SingleWordBoxClass::DrawCompact() {
  const TypingJudge* side0 = Judge(0);
  if (side0 == nullptr) return;
  const char* text = side0->text.data();
  DrawShadowed(1, CentreX() - Length(text) * kKeyAdvance / 2, CentreY() - 12, text, text_colour & tint);
}

// DrawFrame takes its place from rect, so rect is overwritten for the draw and put back at the
// end. For a box from x 200 to 440, t = 5 gives a bar from 100 to 540; t = 10 gives the full
// width, four pixels high.
void SingleWordBoxClass::DrawOpening() {
  const int t = frames;
  if (t > kBoxOpeningFrames) return;
  const WordBoxRect full = rect;
  const int cy = CentreY();
  if (t <= 10) {
    // A bar as wide as the screen narrows to the box.
    rect = {full.x0 * t / 10, cy - 2, kScreenWidth - (kScreenWidth - full.x1) * t / 10, cy + 2};
  } else {
    // The second stage grows the height from the centre line outwards, reaching the full box at u
    // = 10.
    const int u = t - 10;
    rect.y0 = (cy - 1) + (full.y0 - (cy - 1)) * u / 10;
    rect.y1 = (cy + 1) + (full.y1 - (cy + 1)) * u / 10;
  }
  // The early return keeps t at or below kBoxOpeningFrames, so alpha ends at 255 and fits its
  // byte.
  const auto alpha = static_cast<std::uint32_t>(t * 255 / kBoxOpeningFrames);
  DrawFrame(alpha << 24 | ClassRgb(flags));
  rect = full;
}

// DrawBack and DrawFrame are virtual: a box that overrides them with nothing, as the staff-roll
// box does, gets only the text from here. A held box shows the question mark instead of its word
// and keys.
void SingleWordBoxClass::DrawShown() {
  DrawBack(0xffffffffu);
  DrawFrame(0);
  if ((flags & kBoxHeld) != 0) {
    DrawWordboxBrainQuestionMark(F(CentreX() - 16), F(CentreY() - 16), kDepth);
    return;
  }
  DrawWordAndSpelling();
}

void SingleWordBoxClass::DrawWordAndSpelling() {
  if (compact != 0) {
    DrawCompact();
    return;
  }
  DrawWord();
  const PlaySides& sides = PlaySidesOrNone();
  // The demo stage shows side 0's keys even when that side isn't in play.
  if (IsSideInPlay(sides, 0) || GetStageNumber() == kDemoStage) DrawSpellingSide0();
  if (IsSideInPlay(sides, 1)) DrawSpellingSide1();
}

// The flashes are split from the target animes because a scaled box draws them into its texture,
// where they shrink with the text, while DrawTargetAnimes puts the others straight on the screen.
void SingleWordBoxClass::DrawKeyAnimes() {
  for (int i = 0; i < animes.Count(); ++i) {
    WordBoxAnimeClass* animation = animes.GetAt(i);
    if ((animation->kind == kAnimeKeyFlash || animation->kind == kAnimeMissFlash) &&
        IsAnimeDrawnInState(animation->state)) {
      animation->Draw();
    }
  }
}

void SingleWordBoxClass::DrawTargetAnimes() {
  for (int i = 0; i < animes.Count(); ++i) {
    WordBoxAnimeClass* animation = animes.GetAt(i);
    if (animation->kind == kAnimeTarget && IsAnimeDrawnInState(animation->state)) animation->Draw();
  }
}

// Draws three copies of the frame at the places for the last three frame counts, oldest and
// faintest first so the newest lies on top. At frames = 1 the oldest would have t = -1 and is
// skipped; the others stand at t = 0 and 1.
void SingleWordBoxClass::DrawFlyIn() {
  constexpr std::uint32_t kCopyAlphas[3] = {127, 191, 255};
  const float width = F(rect.Width());
  const float height = F(rect.Height());
  for (int copy = 0; copy < 3; ++copy) {
    const int t = frames - 2 + copy;
    if (t < 0) continue;
    const float along = F(t) / kBoxOpeningFrames;
    const float x = fly_from.x + (F(CentreX()) - fly_from.x) * along;
    const float y = fly_from.y + (F(CentreY()) - fly_from.y) * along;
    DrawWordboxWordFrame(x - width / 2, y - height / 2, width, height, kCopyAlphas[copy] << 24 | 0x0000ff, 0);
  }
}

// Opening and flying-in boxes count as showing their word although only a frame is drawn yet;
// closing and finished ones don't.
bool SingleWordBoxClass::ShowsWord() const {
  if (visible == 0 || owner == nullptr || owner->not_targetable != 0) return false;
  if ((owner->flags & kOwnerBeingRemoved) != 0) return false;
  return state == kBoxOpening || state == kBoxShownFirst || state == kBoxShown || state == kBoxFlyingIn;
}

void SingleWordBoxClass::Put() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  if ((owner->flags & kOwnerBeingRemoved) != 0) return;
  switch (state) {
    case kBoxOpening:
      DrawOpening();
      animes.Draw();
      break;
    case kBoxShownFirst:
    case kBoxShown:
      // PutScaled handles the animes itself: the flashes are in the texture already, and drawing
      // the whole list here as well would show them twice.
      if (PutsScaled()) {
        PutScaled();
      } else {
        DrawShown();
        animes.Draw();
      }
      break;
    case kBoxFinishing:
      DrawClosing();
      animes.Draw();
      break;
    case kBoxFinished:
      animes.Draw();
      break;
    case kBoxFlyingIn:
      DrawFlyIn();
      animes.Draw();
      break;
    default:
      break;
  }
}

// A plainer Put for boxes that show no opening bar, fly-in or flashes. It leaves the checks on
// visibility and owner to the caller.
void SingleWordBoxClass::PutShownOrClosing() {
  switch (state) {
    case kBoxShownFirst:
    case kBoxShown:
      DrawShown();
      DrawTargetAnimes();
      break;
    case kBoxFinishing:
      DrawClosing();
      DrawTargetAnimes();
      break;
    case kBoxOpening:
    case kBoxFlyingIn:
      DrawTargetAnimes();
      break;
    default:
      break;
  }
}

bool SingleWordBoxClass::PutsScaled() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return false;
  if ((owner->flags & kOwnerBeingRemoved) != 0) return false;
  if (state != kBoxShownFirst && state != kBoxShown) return false;
  const bool scalable = type == kBoxSingle || WordFlag(*this, kWordForceSmallScale);
  // This test also writes: the forced 0.7 is stored before the comparison with 1.0 below, so a
  // flagged word of any box type takes the scaled path, and PutScaled then reads the stored scale.
  if (WordFlag(*this, kWordForceSmallScale)) scale = 0.7f;
  return scalable && text_texture != nullptr && scale != 1.0f && !WordFlag(*this, kWordNeverScaled);
}

// Avoids redrawing the texture in two steps. The key compares the inputs of the drawing; if it
// differs or can't be made, the look compares the quads the drawing would emit. Only when both
// fail is the texture drawn. Each stored copy is tied to the texture it describes, since another
// texture doesn't hold that picture.
void SingleWordBoxClass::PrepareTextTexture(BoxTextureTarget& target) {
  text_texture_prepared_ = false;
  if (!PutsScaled()) return;
  std::vector<std::byte> key;
  const bool key_known = TextTextureKey(&key);
  if (key_known && text_texture_key_of_ == text_texture && key == text_texture_key_) {
    text_texture_prepared_ = true;
    return;
  }
  std::vector<std::byte> look;
  const bool look_known = CaptureTextTextureLook(&look);
  if (look_known && text_texture_look_of_ == text_texture && look == text_texture_look_) {
    text_texture_prepared_ = true;
  } else {
    DrawIntoTextTexture(target);
    // DrawIntoTextTexture has cleared both ties by now, so a failed draw leaves nothing stored
    // that could match next frame.
    if (text_texture_prepared_ && look_known) {
      text_texture_look_of_ = text_texture;
      text_texture_look_ = std::move(look);
    }
  }
  // Also reached when only the look matched; storing the new key lets the next unchanged frame
  // stop at the first, cheaper comparison.
  if (text_texture_prepared_ && key_known) {
    text_texture_key_of_ = text_texture;
    text_texture_key_ = std::move(key);
  }
}

namespace {

// Copies the value's raw bytes, so it suits plain values only: a pointer would be compared by
// address, not by the text behind it.
template <class T>
void AppendBytes(std::vector<std::byte>* bytes, const T& value) {
  const auto* first = reinterpret_cast<const std::byte*>(&value);
  bytes->insert(bytes->end(), first, first + sizeof value);
}

// The terminating NUL goes in too, so "AB" then "C" can't produce the same bytes as "A" then "BC".
void AppendString(std::vector<std::byte>* bytes, const char* text) {
  const auto* first = reinterpret_cast<const std::byte*>(text);
  bytes->insert(bytes->end(), first, first + std::strlen(text) + 1);
}

}  // namespace

// Collects what DrawShown reads, so equal keys mean an equal picture. Anything new that affects
// the drawing must be appended here, or the box will keep showing an old texture.
bool SingleWordBoxClass::TextTextureKey(std::vector<std::byte>* key) {
  // Another kind draws through slots of its own, which this key knows nothing of.
  if (typeid(*this) != typeid(SingleWordBoxClass)) return false;
  // A flash being drawn isn't described by the key, so no key is given while one is active and the
  // look decides instead.
  for (int i = 0; i < animes.Count(); ++i) {
    const WordBoxAnimeClass* animation = animes.GetAt(i);
    if ((animation->kind == kAnimeKeyFlash || animation->kind == kAnimeMissFlash) &&
        IsAnimeDrawnInState(animation->state)) {
      return false;
    }
  }
  key->clear();
  // The place in the texture, not on the screen, so a box that merely moves can keep its picture.
  AppendBytes(key, RectInTextTexture());
  AppendBytes(key, tint);
  AppendBytes(key, colour);
  AppendBytes(key, text_colour);
  AppendBytes(key, flags & kBoxHeld);
  AppendBytes(key, compact);
  // Only whether the lock is running matters to the picture; the count itself would change the key
  // needlessly.
  AppendBytes(key, lock[0] > 0);
  AppendBytes(key, side_active);
  const PlaySides& sides = PlaySidesOrNone();
  const bool in_play[3] = {IsSideInPlay(sides, 0), IsSideInPlay(sides, 1), BothSidesInPlay(sides)};
  AppendBytes(key, in_play);
  AppendBytes(key, GetStageNumber() == kDemoStage);
  for (int side = 0; side < 2; ++side) {
    const TypingJudge* judge = Judge(side);
    AppendBytes(key, judge != nullptr);
    if (judge == nullptr) continue;
    AppendBytes(key, judge->flags);
    const JudgeDisplay display = GetJudgeDisplay(*judge);
    AppendString(key, judge->text.data());
    AppendString(key, display.keys.data());
    AppendBytes(key, display.typed_length);
    AppendBytes(key, display.total_length);
  }
  // The same text can come out as different pixels when the 2D scale, the sampling or the fonts'
  // glyphs change.
  AppendBytes(key, KzGet2DScale());
  AppendBytes(key, KzPointSample2D);
  AppendBytes(key, FontGlyphRevision(0));
  AppendBytes(key, FontGlyphRevision(1));
  return true;
}

// Runs the real drawing code with a capture in place and without opening the texture, then returns
// the recorded bytes. False means the record can't be relied on, and the caller draws the texture.
bool SingleWordBoxClass::CaptureTextTextureLook(std::vector<std::byte>* look) {
  ++text_texture_captures_;
  QuadCapture capture;
  {
    BoxTextureSpace space;
    space.Enter();
    DrawShownInTextTexture();
  }
  // No quad at all means they went elsewhere (a recorder, a frame that
  // does not draw): nothing is known then.
  const bool any_quad = !capture.Bytes().empty();
  // A glyph quad names an atlas cell, and a cell given up may come back
  // holding another glyph at the same place: the strings say which glyphs.
  for (int side = 0; side < 2; ++side) {
    const TypingJudge* judge = Judge(side);
    if (judge == nullptr) continue;
    const JudgeDisplay display = GetJudgeDisplay(*judge);
    capture.Append(judge->text.data(), std::strlen(judge->text.data()) + 1);
    capture.Append(display.keys.data(), std::strlen(display.keys.data()) + 1);
  }
  *look = capture.Bytes();
  // any_quad was taken before the strings were appended; with a judge present their bytes would
  // make the capture look non-empty every time.
  return any_quad && capture.Complete();
}

// The drawing steps place themselves by rect, so moving it for a moment moves the whole picture
// into the texture.
void SingleWordBoxClass::DrawShownInTextTexture() {
  const WordBoxRect placed = rect;
  rect = RectInTextTexture();
  rendering_to_texture = 1;
  DrawShown();
  DrawKeyAnimes();
  rendering_to_texture = 0;
  rect = placed;
}

// Shifts without scaling: a box {100, 200, 340, 280} has its centre at 220, 240 and becomes {392,
// 24, 632, 104}.
WordBoxRect SingleWordBoxClass::RectInTextTexture() const {
  const int dx = kTextureCentreX - CentreX();
  const int dy = kTextureCentreY - CentreY();
  return {rect.x0 + dx, rect.y0 + dy, rect.x1 + dx, rect.y1 + dy};
}

void SingleWordBoxClass::DrawIntoTextTexture(BoxTextureTarget& target) {
  // All three are reset before Open so that a failure can't leave an earlier picture marked as
  // current.
  text_texture_prepared_ = false;
  text_texture_look_of_ = nullptr;
  text_texture_key_of_ = nullptr;
  // Not drawn this frame when the texture cannot be drawn into.
  if (!target.Open(text_texture)) return;
  target.Clear();
  DrawShownInTextTexture();
  text_texture_prepared_ = true;
}

void SingleWordBoxClass::PutScaled() {
  // Normally PrepareTextTexture has done this already; otherwise the texture is drawn now. The
  // inner block ends the target before the texture is put on the screen.
  if (!text_texture_prepared_) {
    BoxTextureTarget target;
    DrawIntoTextTexture(target);
  }
  if (!text_texture_prepared_) return;
  // Each preparation serves one put, so the next frame must check the texture again.
  text_texture_prepared_ = false;
  const WordBoxRect in_texture = RectInTextTexture();
  const float width = F(rect.Width()) * scale;
  const float height = F(rect.Height()) * scale;
  // Only the screen size is scaled, about the box's centre; the UVs cover the full-size picture.
  // At 0.7 a box 240 wide is put 168 wide, 84 to each side.
  DrawTextureRectUV(0xffffffffu, text_texture, F(CentreX()) - width / 2, F(CentreY()) - height / 2, kDepth,
                    width, height, kAnchorTopLeft, F(in_texture.x0) / kUvWidth, F(in_texture.y0) / kUvHeight,
                    F(in_texture.x1) / kUvWidth, F(in_texture.y1) / kUvHeight);
  DrawTargetAnimes();
}

// Draws the box at the top left of a pool texture for an effect to use. The caller receives the
// texture still marked in use, or null when none can be had or opened.
KzTexture* SingleWordBoxClass::RenderToTexture() {
  KzTexture* image = TakeTextTexture();
  if (image == nullptr) return nullptr;
  const WordBoxRect placed = rect;
  {
    BoxTextureTarget target;
    if (!target.Open(image)) {
      GiveBackTextTexture(image);
      return nullptr;
    }
    rect = {0, 0, placed.Width(), placed.Height()};
    target.Clear();
    // Tells an overriding DrawShown that a texture is already open; the staff-roll box would
    // otherwise open its own inside this one.
    rendering_to_texture = 1;
    DrawShown();
    rendering_to_texture = 0;
  }
  rect = placed;
  return image;
}

}  // namespace kwal
