/*
 * Builds the table that maps each opcode number to its starting handler. Every slot first gets the
 * handler that stops the script, then whole ranges are assigned, then single opcodes inside those
 * ranges are assigned again. The last assignment to a slot wins, so the order of the lines decides
 * the result.
 */
#pragma once
// The handler each opcode starts with.

#include <array>

#include "stage/background/bg_state.h"
#include "stage/collision/stage_meshes.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_opcode_table.h"

namespace kwal {

// Being constexpr, the function can build the table at compile time, and it is implicitly inline,
// so several sources can include this header.
constexpr std::array<EventHandler, kEventOpcodeCount> MakeDefaultEventHandlers() {
  std::array<EventHandler, kEventOpcodeCount> handlers{};
  // The enemy and object entries (1 to 7) and the enemies' texture set (17)
  // belong to the libraries above stage play, which install their handlers
  // at start-up.
  for (EventHandler& handler : handlers) handler = &EventHandlerNotInstalled;
  // Only 0, 56 and 57 keep their value from this line; the range loops below overwrite the other
  // six, which is why those are set again after their loops.
  for (int opcode : {0, 49, 56, 57, 75, 83, 89, 108, 109}) handlers[opcode] = &EventStepOver;
  handlers[8] = &EventEnterSubtitle;
  handlers[9] = &EventSetStageMeshList;
  // A handler given to a range receives each of its opcodes and tells them apart itself.
  for (int opcode = 10; opcode <= 16; ++opcode) handlers[opcode] = &EventLight;
  for (int opcode : {19, 20, 26, 27, 28}) handlers[opcode] = &EventBackground;
  for (int opcode : {18, 21, 29, 39, 71, 121, 122, 123, 125}) handlers[opcode] = &EventStageSetting;
  for (int opcode = 22; opcode <= 25; ++opcode) handlers[opcode] = &EventFog;
  for (int opcode = 30; opcode <= 38; ++opcode) handlers[opcode] = &EventScreenEffect;
  for (int opcode = 40; opcode <= 44; ++opcode) handlers[opcode] = &EventCamera;
  for (int opcode = 45; opcode <= 55; ++opcode) handlers[opcode] = &EventSound;
  // Has to follow the sound loop over 45 to 55, which also writes slots 48 and 49.
  handlers[48] = &EventTimedSound;
  handlers[49] = &EventStepOver;
  handlers[58] = &EventWaitCameraJob;
  handlers[59] = &EventWaitCameraFrame;
  handlers[60] = &EventWaitFrames;
  handlers[61] = &EventWaitLiveTargets;
  handlers[62] = &EventWaitActiveEnemies;
  handlers[63] = &EventWaitItem;
  handlers[64] = &EventWaitItemCount;
  handlers[65] = &EventWaitFlushData;
  handlers[66] = &EventItemOn;
  handlers[67] = &EventInitScene;
  handlers[68] = &EventWaitForever;
  handlers[69] = &EventNextEvent;
  handlers[70] = &EventSkip;
  for (int opcode = 72; opcode <= 101; ++opcode) handlers[opcode] = &EventLoadRequest;
  // Opcodes 75, 83, 88 and 89 lie inside the load range 72 to 101; placed above that loop, these
  // four lines would have no effect.
  handlers[75] = &EventStepOver;
  handlers[83] = &EventStepOver;
  handlers[88] = &EventFlushData;
  handlers[89] = &EventStepOver;
  for (int opcode = 104; opcode <= 114; ++opcode) handlers[opcode] = &EventWordMode;
  // Likewise taken back out of the word range 104 to 114.
  handlers[108] = &EventStepOver;
  handlers[109] = &EventStepOver;
  handlers[102] = &EventVibration;
  handlers[103] = &EventVibration;
  handlers[115] = &EventDemoKeyStart;
  handlers[116] = &EventLoadChapter;
  handlers[117] = &EventChangeChapter;
  handlers[118] = &EventReturnEvent;
  handlers[119] = &EventLoadEnding;
  handlers[120] = &EventChangeEnding;
  handlers[124] = &EventSelectStage;
  handlers[126] = &EventSetSubtitleSet;
  handlers[127] = &EventSavePosition;
  handlers[128] = &EventJumpSavedPosition;
  handlers[129] = &EventCall;
  handlers[130] = &EventReturn;
  handlers[131] = &EventWaitWordBoxes;
  handlers[132] = &EventCallHook;
  handlers[133] = &EventWaitLiveTargetsOrFrames;
  handlers[134] = &EventWaitActiveEnemiesOrFrames;
  handlers[135] = &EventWaitTableObjectsOfKind;
  handlers[136] = &EventWaitHook;
  handlers[137] = &EventForceSetEvent;
  handlers[138] = &EventItemIncrement;
  handlers[139] = &EventForceWordValue;
  handlers[140] = &EventWordRange;
  handlers[141] = &EventItemSet;
  // 142 is the highest slot written, so kEventOpcodeCount must be at least 143.
  handlers[142] = &EventJumpIfItem;
  return handlers;
}

}  // namespace kwal
