#pragma once
// `SingleWordBoxClass`: the panel drawn over a typing target. It shows the
// target's word, the key string each player still has to type, and the
// reactions to typing; it follows its owner (a `ColliObjTask`) on the
// 640 x 480 screen. The word-box manager creates one box per attached word,
// keeps it in its id map, runs its update and its draw, forwards typing
// events to it and deletes it. The other box kinds derive from this class and
// override some of its virtual operations.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "typing/typing_judge.h"
#include "typing/word_box_anime.h"
#include "typing/word_box_rect.h"

namespace kwal {

class ColliObjTask;
class BoxTextureTarget;
struct KzTexture;

// Box kinds (the type field).
inline constexpr int kBoxSingle = 1;
inline constexpr int kBoxMulti = 2;
inline constexpr int kBoxDash = 3;
inline constexpr int kBoxZoom = 4;
inline constexpr int kBoxQuizQuestion = 5;
inline constexpr int kBoxQuizAnswer = 6;
inline constexpr int kBoxQuizInput = 7;
inline constexpr int kBoxSequential = 8;
inline constexpr int kBoxStaffRoll = 9;

// Box flag bits.
inline constexpr std::uint32_t kBoxFixedColourClass = 0x1;
inline constexpr std::uint32_t kBoxColourClassMask = 0xF0;
inline constexpr std::uint32_t kBoxHitKindMask = 0xF00;
inline constexpr std::uint32_t kBoxUpdateFirstMask = 0xF000;
inline constexpr std::uint32_t kBoxFollowOwner = 0x1000;
inline constexpr std::uint32_t kBoxFixedPosition = 0x2000;
inline constexpr std::uint32_t kBoxFixedPositionPlaced = 0x4000;
inline constexpr std::uint32_t kBoxFinishBlink = 0x10000;
inline constexpr std::uint32_t kBoxFinishFadeOut = 0x20000;
inline constexpr std::uint32_t kBoxLockOnMiss = 0x100000;
inline constexpr std::uint32_t kBoxSkipOpening = 0x200000;
inline constexpr std::uint32_t kBoxHeld = 0x400000;
inline constexpr std::uint32_t kBoxFixedWidth = 0x1000000;
inline constexpr int kBoxWordsLeftShift = 28;
inline constexpr std::uint32_t kBoxWordsLeftMask = 0xF0000000u;

// Hit kinds (flags & kBoxHitKindMask): how a completed word hits the owner.
inline constexpr std::uint32_t kHitKindShotPerKey = 0x100;
inline constexpr std::uint32_t kHitKindNewWord = 0x200;
inline constexpr std::uint32_t kHitKindWordsLeft = 0x300;

// Colour classes (flags & kBoxColourClassMask, or from the owner's depth).
inline constexpr std::uint32_t kColourBlue = 0x10;
inline constexpr std::uint32_t kColourGreen = 0x20;
inline constexpr std::uint32_t kColourYellow = 0x30;
inline constexpr std::uint32_t kColourRed = 0x40;
inline constexpr std::uint32_t kColourRedFlashing = 0x50;

// Box states.
inline constexpr int kBoxNotStarted = 0;
inline constexpr int kBoxOpening = 1;
inline constexpr int kBoxShownFirst = 2;
inline constexpr int kBoxShown = 3;
inline constexpr int kBoxFinishing = 4;
inline constexpr int kBoxFinished = 5;
inline constexpr int kBoxFlyingIn = 6;

// Reaction kinds; side 0 or 1 for a player's event, 2 for the whole box.
inline constexpr int kReactCorrect = 1;
inline constexpr int kReactMiss = 2;
inline constexpr int kReactTarget = 4;
inline constexpr int kReactFinish = 5;
inline constexpr int kReactWholeBox = 2;

// The opening and the fly-in take this many frames.
inline constexpr int kBoxOpeningFrames = 20;
// Frames a side is locked out after completing a lock box's word.
inline constexpr int kBoxLockFrames = 30;

inline constexpr std::uint32_t kTintEnabled = 0xffffffffu;
inline constexpr std::uint32_t kTintDisabled = 0xff808080u;

// Word flags of the side-0 judge that the box reads.
inline constexpr std::int32_t kWordNoBackOrFrame = 0x40;
inline constexpr std::int32_t kWordNeverScaled = 0x80;
inline constexpr std::int32_t kWordForceSmallScale = 0x200;
// Word attributes: the text colour group and the quiz-question bit.
inline constexpr std::int32_t kWordColourGroupMask = 0xF00;
inline constexpr std::int32_t kWordQuizQuestion = 0x1000;
inline constexpr std::int32_t kWordQuizAnswer = 0x2000;
inline constexpr std::int32_t kWordQuizWrong = 0x4000;

class SingleWordBoxClass {
 public:
  SingleWordBoxClass();
  SingleWordBoxClass(const SingleWordBoxClass&) = delete;
  SingleWordBoxClass& operator=(const SingleWordBoxClass&) = delete;
  virtual ~SingleWordBoxClass();

  // Drawing slots, called through the table so that a kind's override takes
  // effect in the base's Put.
  virtual void DrawBack(std::uint32_t colour);
  virtual void DrawFrame(std::uint32_t colour);
  virtual void DrawWord();
  virtual void DrawSpelling() {}
  virtual void DrawSpellingSide0();
  virtual void DrawSpellingSide1();
  virtual void DrawCompact();
  virtual void DrawOpening();
  virtual void DrawShown();
  // What DrawShown draws inside the frame: the compact text, or the word and
  // the spelling line of each side in play.
  void DrawWordAndSpelling();
  virtual void DrawKeyAnimes();
  virtual void DrawTargetAnimes();
  virtual void DrawClosing() {}
  virtual void DrawFlyIn();
  virtual void UpdateColour();
  virtual void SetColour(std::uint32_t new_colour, int frame_count);
  virtual void ResetColour();
  // The per-frame update and the draw.
  virtual void Ctrl();
  virtual void Put();
  // Draws into the text texture what this frame's Put will put scaled, with
  // `target` open on the texture; Put then only puts it. The manager draws
  // every box's texture this way before any box reaches the screen, so the
  // screen's target is left once a frame, not twice a box. Kinds with a Put
  // of their own draw their textures there and do nothing here.
  virtual void PrepareTextTexture(BoxTextureTarget& target);
  // Typing events (kReact*).
  virtual void React(int kind, int side);
  virtual void CancelReaction(int kind, int side);
  virtual float GetScale() const { return scale; }
  // Keys per minute over the side's logged keys; 0 without two usable keys.
  virtual float GetWordSpeed(int side) const;
  // How often the text texture's drawing was captured to compare its look.
  std::uint64_t text_texture_captures() const { return text_texture_captures_; }
  // Device lost and restored.
  virtual void Invalidate();
  virtual void Restore();

  // No effect when the state is unchanged; entering state 4 first starts the
  // finishing effect.
  void SetState(int new_state);
  // Computes the rect around `point` (the owner's view position when null)
  // and advances the state.
  void Layout(const Vec3* point, int width, int height);
  void PlaceAt(float x, float y, float z);
  void PlaceAtAlt(float x, float y, float z);
  void SetFixedWidth();
  // Moves the rect, unless the box follows its owner or stands fixed.
  void Shift(float dx, float dy);
  // Whether the box stands still this frame because its owner is behind the
  // camera: its place is taken before the other boxes look for theirs.
  bool HeldBehindCamera() const;
  // `RenderToTexture`: the box's shown drawing in a fresh pool texture (at
  // its top-left corner), or null.
  KzTexture* RenderToTexture();
  // Registers or unregisters the box's strings with the fonts.
  void AcquireText();
  void ReleaseText();
  // Registers a side's key string anew when it has changed since it was
  // registered: a key that takes another spelling of a unit (T for the CHO
  // of ちょ) shows that spelling, whose letters the fonts may not hold yet.
  void FollowKeyStrings();
  int GetOwnerBoxId() const;
  std::uint32_t GetWordCost() const;
  // That side's judge back at the first key.
  void ResetJudge(int side);
  void SetVisible(bool on) { visible = on ? 1 : 0; }
  void SetEnabled(bool on) { enabled = on ? 1 : 0; }
  void DisableSide(int side);

  // The owner's judge of the side (0 or 1); null without owner or judge.
  TypingJudge* Judge(int side) const;
  int HitKind() const { return static_cast<int>(flags & kBoxHitKindMask); }
  int WordsLeft() const { return static_cast<int>(flags >> kBoxWordsLeftShift); }
  // Whether the box stands on the screen with a word still to type: visible,
  // opening, flying in or shown, its owner neither leaving nor hidden.
  bool ShowsWord() const;
  // The box's centre on the screen (integer halves).
  std::int32_t CentreX() const { return (rect.x0 + rect.x1) / 2; }
  std::int32_t CentreY() const { return (rect.y0 + rect.y1) / 2; }

  std::uint8_t visible = 1;
  std::uint8_t enabled = 1;
  std::array<std::uint8_t, 2> side_active = {1, 1};
  std::array<std::int32_t, 2> lock = {0, 0};
  std::uint8_t rendering_to_texture = 0;
  std::uint8_t compact = 0;
  int type = kBoxSingle;
  ColliObjTask* owner = nullptr;
  WordBoxRect rect;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  Vec3 fixed_pos{};
  std::int32_t fixed_width = 0;
  // How far above the box a finished word's grade and speed stand: a box
  // whose place the next word takes at once keeps its answer off that word.
  std::int32_t popup_rise = 0;
  std::int32_t frames = 0;
  std::uint32_t flags = 0x111;
  int state = kBoxNotStarted;
  std::uint32_t text_colour = 0xffffff40u;
  std::uint32_t colour = 0;
  std::uint32_t start_colour = 0;
  std::uint32_t target_colour = 0;
  // Channels in the order alpha, red, green, blue.
  std::array<float, 4> channels{};
  std::array<float, 4> start_channels{};
  std::array<float, 4> target_channels{};
  std::array<float, 4> channel_deltas{};
  std::int32_t colour_step = 0;
  std::int32_t colour_steps = 0;
  std::uint32_t tint = kTintEnabled;
  Vec3 fly_from{};
  float scale = 0.7f;
  WordBoxAnimeMgrClass animes;
  KzTexture* text_texture = nullptr;
  // The id the manager registered the box under.
  int id = -1;

 protected:
  // The key-string font's layout of a key string: the x where the untyped
  // rest starts when the string starts at `x`, and the rest's first byte.
  static int SkipTypedKeys(const JudgeDisplay& display, int x, int* rest = nullptr);
  // The draw of the kinds that neither open, scale nor fly in on their own:
  // the shown box or its closing, each with the target animations, and only
  // the animations while it opens or flies in.
  void PutShownOrClosing();

 private:
  void AddKeyFlash(int side);
  // Whether Put draws the shown box through its text texture this frame.
  bool PutsScaled();
  // The rect moved to the text texture's centre, where the scaled draw
  // puts the box.
  WordBoxRect RectInTextTexture() const;
  // The shown drawing into the text texture, centred in it.
  void DrawIntoTextTexture(BoxTextureTarget& target);
  // The shown drawing as the text texture would get it, in the texture's
  // set-up but with nothing drawn; `look` is meaningful only when true.
  bool CaptureTextTextureLook(std::vector<std::byte>* look);
  // What the shown drawing in the text texture reads, as bytes: for the
  // plain kind, whose drawing is known, while no key flash plays; false
  // (nothing known) otherwise.
  bool TextTextureKey(std::vector<std::byte>* key);
  // The shown drawing's pieces with `rect` moved into the text texture.
  void DrawShownInTextTexture();
  // The text texture drawn scaled (drawn first unless already prepared).
  void PutScaled();
  void DrawKeyLine(int side, int y, std::uint32_t line_colour);

  // The strings registered with the fonts, given back exactly.
  bool text_acquired_ = false;
  std::string acquired_text_;
  std::array<std::string, 2> acquired_keys_;
  // The text texture holds this frame's drawing for PutScaled.
  bool text_texture_prepared_ = false;
  // What the text texture holds (the texture and the captured drawing), so
  // a drawing that did not change is not drawn again: each drawing into it
  // leaves the screen's target, and the driver then renders what the screen
  // holds so far.
  KzTexture* text_texture_look_of_ = nullptr;
  std::vector<std::byte> text_texture_look_;
  // The key of what the text texture holds (TextTextureKey), so that a box
  // whose key stays the same is neither captured nor drawn again.
  KzTexture* text_texture_key_of_ = nullptr;
  std::vector<std::byte> text_texture_key_;
  std::uint64_t text_texture_captures_ = 0;
};

// `GetWordSpeed` over a key log: keys per minute between the logged keys.
float WordSpeedOfLog(const JudgeKeyLog& log);

}  // namespace kwal
