#pragma once
// The handlers the stage play gives the event opcodes, by group. Each follows
// the contract of event_interpreter.h. The opcodes of the enemies and the
// stage world get theirs from those libraries (SetEventOpcodeHandler).

#include "stage/event/event_interpreter.h"

namespace kwal {

// Waits (event_wait_opcodes.cpp).
void EventWaitCameraJob(const EventRecord& record);              // 58
void EventWaitCameraFrame(const EventRecord& record);            // 59
void EventWaitFrames(const EventRecord& record);                 // 60
void EventWaitLiveTargets(const EventRecord& record);            // 61
void EventWaitActiveEnemies(const EventRecord& record);          // 62
void EventWaitItem(const EventRecord& record);                   // 63
void EventWaitItemCount(const EventRecord& record);              // 64
void EventWaitFlushData(const EventRecord& record);              // 65
void EventWaitForever(const EventRecord& record);                // 68
void EventWaitWordBoxes(const EventRecord& record);              // 131
void EventWaitLiveTargetsOrFrames(const EventRecord& record);    // 133
void EventWaitActiveEnemiesOrFrames(const EventRecord& record);  // 134
void EventWaitTableObjectsOfKind(const EventRecord& record);     // 135
void EventWaitHook(const EventRecord& record);                   // 136

// Script flow, calls, skip and items (event_flow_opcodes.cpp).
void EventInitScene(const EventRecord& record);          // 67
void EventNextEvent(const EventRecord& record);          // 69 (event_next_scene.cpp)
void EventSkip(const EventRecord& record);               // 70
void EventDemoKeyStart(const EventRecord& record);       // 115
void EventChangeChapter(const EventRecord& record);      // 117
void EventReturnEvent(const EventRecord& record);        // 118
void EventChangeEnding(const EventRecord& record);       // 120
void EventSelectStage(const EventRecord& record);        // 124
void EventSavePosition(const EventRecord& record);       // 127
void EventJumpSavedPosition(const EventRecord& record);  // 128
void EventCall(const EventRecord& record);               // 129
void EventReturn(const EventRecord& record);             // 130
void EventCallHook(const EventRecord& record);           // 132
void EventForceSetEvent(const EventRecord& record);      // 137
void EventItemOn(const EventRecord& record);             // 66
void EventItemIncrement(const EventRecord& record);      // 138
void EventItemSet(const EventRecord& record);            // 141
void EventJumpIfItem(const EventRecord& record);         // 142

// Load and release requests (event_load_opcodes.cpp).
void EventLoadRequest(const EventRecord& record);  // 72 to 101, by opcode
void EventFlushData(const EventRecord& record);    // 88
void EventLoadChapter(const EventRecord& record);  // 116
void EventLoadEnding(const EventRecord& record);   // 119

// Sound (event_sound_opcodes.cpp).
void EventSound(const EventRecord& record);  // 45 to 55, by opcode

// Word selection (event_word_opcodes.cpp).
void EventWordMode(const EventRecord& record);        // 104 to 114, by opcode
void EventForceWordValue(const EventRecord& record);  // 139
void EventWordRange(const EventRecord& record);       // 140

// The screen, the stage world values and the play settings
// (event_stage_opcodes.cpp).
void EventStageSetting(const EventRecord& record);  // 18, 21, 29, 39, 71, 121 to 123, 125
void EventScreenEffect(const EventRecord& record);  // 30 to 38

// The scene lights (event_light_opcodes.cpp).
void EventLight(const EventRecord& record);  // 10 to 16

// The camera (camera/camera_events.cpp).
void EventCamera(const EventRecord& record);  // 40 to 44

// Subtitles (event_subtitle_opcodes.cpp).
void EventEnterSubtitle(const EventRecord& record);   // 8
void EventSetSubtitleSet(const EventRecord& record);  // 126

// The timed sound task (support/timed_sound_task.cpp).
void EventTimedSound(const EventRecord& record);  // 48

// Fog (fog/fog_opcodes.cpp).
void EventFog(const EventRecord& record);  // 22 to 25

// Pad vibration (pad/vibration_opcodes.cpp).
void EventVibration(const EventRecord& record);  // 102, 103

// Does nothing and steps over the record (49, 75, 83, 89, 108, 109, and the
// three empty opcodes 0, 56, 57).
void EventStepOver(const EventRecord& record);

// An opcode whose library has not installed its handler: the script cannot
// go on without what the record asks for, so it stops with an error.
void EventHandlerNotInstalled(const EventRecord& record);

}  // namespace kwal
