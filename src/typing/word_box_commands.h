#pragma once
// The word-box command interface: the free functions through which the rest
// of the game (event opcodes, enemies, bosses, game modes, the tutorial)
// addresses word boxes by id. Each acts on the word-box manager of the
// running stage and does nothing (or answers 0, -1 or null) when there is no
// manager or the id is not registered.

#include <cstdint>
#include <span>

#include "typing/single_word_box.h"
#include "typing/word_box_mode_hooks.h"
#include "typing/word_judges.h"

namespace kwal {

class ColliObjTask;

// Lifecycle and registry.
int RegisterWordBox(ColliObjTask* owner, WordJudges& judges);
void RemoveWordBox(int id);
void RemoveAllWordBoxes();
SingleWordBoxClass* FindWordBox(int id);
SingleWordBoxClass* GetWordBox(int id);
// The first box (id order) whose owner's word-box id is `id`.
SingleWordBoxClass* FindOwnedWordBox(int id);
int GetWordBoxCount();
// The n-th box in id order; a negative n counts back from the end.
SingleWordBoxClass* GetWordBoxAt(int n);
int CountActiveWordBoxes();
int CountBehindWordBoxes();
bool HasActiveMultiWordBox(const ColliObjTask* target);

// Box state and appearance.
void AcquireWordBoxText(int id);
void ReleaseWordBoxText(int id);
void RestartWordBox(int id);
void FinishWordBox(int id);
void ShowWordBox(int id, bool visible);
void EnableWordBox(int id, bool enabled);
void SetWordBoxFlags(int id, std::uint32_t bits);
void ClearWordBoxFlags(int id, std::uint32_t bits);
std::uint32_t GetWordBoxFlags(int id);
void SetWordBoxColourMode(int id, std::uint32_t mode_bits);
void SetWordBoxOffset(int id, float dx, float dy);
// The finished word's grade and speed pop-ups stand this many pixels higher.
void SetWordBoxPopupRise(int id, int pixels);
void PlaceWordBox(int id, float x, float y, float z);
void PlaceWordBoxAlt(int id, float x, float y, float z);
void SetWordBoxFixedWidth(int id);
// A zoom box keeps that scale instead of its depth's.
void SetKind4WordBoxValue(int id, float value);
// A quiz question box draws its large text in cells of 213 pixels.
void SetQuizQuestionTextSize(int id);
void SetWordBoxParamsState6(int id, float x, float y, float z);
void TriggerWordBoxReaction(int id);
void AddBrokenAnime(SingleWordBoxClass* box, KzTexture* texture, const WordBoxRect& rect);
void AddBlinkAnime(SingleWordBoxClass* box, KzTexture* texture, const WordBoxRect& rect, float scale);
void AddFadeOutAnime(SingleWordBoxClass* box, KzTexture* texture, const WordBoxRect& rect, float scale);
// Device lost and restored.
void InvalidateWordBoxes();
void RestoreWordBoxes();

// Targets and typing.
int GetTargetWordBoxId(int player);
void ReleaseWordBoxTarget(int id);
void ClearTargetWordBox(int player);
void DropTargetWordBox(int player);
void ForceTargetWordBox(SingleWordBoxClass* box);
void DefeatWordBoxOwner(int id);
int GetWordBoxLock(int id, int player);
void InjectTypedKey(std::uint8_t key);
void ProcessWordBoxKeys();
int GetSideWordBoxValue(int player);
void SetWordBoxMgrParam(int id);

// Word fields of a box, from its player-0 judge: 0 (-1 for the record
// index) for an id that is not registered.
std::int32_t GetWordBoxWordGenre(int id);
std::int32_t GetWordBoxWordCategory(int id);
std::int32_t GetWordBoxWordAttributes(int id);
std::int32_t GetWordBoxRecordIndex(int id);

// Manager switches and word-mode support.
void EnableWordBoxMgr();
void SetWordBoxesRunWhilePaused(bool on);
void ClearWordEntryLists();
void ResetWordBoxKinds();
void SetZoomBoxKind();
void SetStaffRollBoxKind();
void SetManagerWordEntries(std::span<const WordEntry> entries, int count, int time_limit);
// Both sides in the same in-play state.
bool BothSidesInPlay();

}  // namespace kwal
