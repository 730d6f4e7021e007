/*
 * Holds three constant tables, keyed by command number, stage and mission stage offset, and
 * answers lookups in them. A stage and a position lead through `ListOf` to a command number, and
 * that number selects a text or a threshold; comparing the threshold with the play is left to the
 * caller. Everything here is fixed at compile time, so the lookups share no changing state and
 * need no set-up or order of calls. The lists, the item counts, the continuation test and the
 * mission index each spell out stage numbers separately, so renumbering a stage means changing
 * them together.
 */
#include "modes/mission/mission_commands.h"

#include <array>
#include <span>

namespace kwal {
namespace {

// The position in the table is the command number. Some texts are split into adjacent literals
// because a \x escape takes in every hex digit that follows it: joined up, "\x83" and "A" would
// read as one escape. The commas therefore matter, since a lost one silently merges two commands'
// texts. The size is fixed, so a lost entry still compiles, shifts the later texts down by one and
// leaves a null pointer at the end.
constexpr const char* kCommandTexts[kMissionCommandCount - 1] = {
    "\x83m\x81[\x83_\x83\x81\x81[\x83W\x82\xc5\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6",  // 0
    "\x83m\x81[\x83~\x83X\x82\xc5\x83Q\x81[\x83\x80\x82\xf0\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 1
    "\x82R\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 2
    "\x82U\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 3
    "\x82V\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 4
    "\x82X\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 5
    "\x82P\x82O\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 6
    "\x82P\x82Q\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 7
    "\x82P\x82T\x82O\x95"
    "b\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",  // 8
    "\x82P\x82O\x95\xaa\x88\xc8\x93\xe0\x82\xc9\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",                                                                     // 9
    "alive150",                                                                                   // 10
    "\x83\x89\x83\x93\x83N\x82r\x88\xc8\x8f\xe3\x82\xc5\x93G\x82\xf0\x91S\x82\xc4\x93|\x82\xb9",  // 11
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xc5\x93G\x82\xf0\x91S\x82\xc4\x93|\x82\xb9",  // 12
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xc5\x93G\x82\xf0\x91S\x82\xc4\x93|\x82\xb9",  // 13
    "\x83\x89\x83\x93\x83N\x82"
    "b\x88\xc8\x8f\xe3\x82\xc5\x93G\x82\xf0\x91S\x82\xc4\x93|\x82\xb9",  // 14
    "\x83\x89\x83\x93\x83N\x82"
    "c\x88\xc8\x8f\xe3\x82\xc5\x93G\x82\xf0\x91S\x82\xc4\x93|\x82\xb9",  // 15
    "\x91S\x96\xe2\x90\xb3\x89\xf0\x82\xb9\x82\xe6!",                    // 16
    "\x83m\x81[\x83~\x83X\x82\xf0\x81@\x82T\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 17
    "\x83m\x81[\x83~\x83X\x82\xf0\x82P\x82O\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 18
    "\x83m\x81[\x83~\x83X\x82\xf0\x82P\x82Q\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 19
    "\x83m\x81[\x83~\x83X\x82\xf0\x82P\x82S\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 20
    "\x83m\x81[\x83~\x83X\x82\xf0\x82P\x82U\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 21
    "\x83m\x81[\x83~\x83X\x82\xf0\x82P\x82T\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 22
    "\x83m\x81[\x83~\x83X\x82\xf0\x82Q\x82O\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 23
    "\x83m\x81[\x83~\x83X\x82\xf0\x82Q\x82T\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 24
    "\x83m\x81[\x83~\x83X\x82\xf0\x82R\x82O\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 25
    "\x83m\x81[\x83~\x83X\x82\xf0\x82R\x82T\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 26
    "\x83m\x81[\x83~\x83X\x82\xf0\x82S\x82O\x89\xf1\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 27
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 28
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82P\x82Q\x89\xf1\x8fo\x82\xb9",  // 29
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82P\x82S\x89\xf1\x8fo\x82\xb9",  // 30
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82P\x82T\x89\xf1\x8fo\x82\xb9",  // 31
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82P\x82U\x89\xf1\x8fo\x82\xb9",  // 32
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82Q\x82O\x89\xf1\x8fo\x82\xb9",  // 33
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82R\x82O\x89\xf1\x8fo\x82\xb9",  // 34
    "\x83\x89\x83\x93\x83N\x82"
    "a\x88\xc8\x8f\xe3\x82\xf0\x82S\x82O\x89\xf1\x8fo\x82\xb9",                         // 35
    "\x83]\x83\x93\x83r\x82\xf0\x82S\x91\xcc\x88\xc8\x8f\xe3\x93|\x82\xb9\x81I",        // 36
    "\x83]\x83\x93\x83r\x82\xf0\x82P\x82O\x91\xcc\x88\xc8\x8f\xe3\x93|\x82\xb9\x81I",   // 37
    "\x83]\x83\x93\x83r\x82\xf0\x82P\x82T\x91\xcc\x88\xc8\x8f\xe3\x93|\x82\xb9\x81I",   // 38
    "\x83]\x83\x93\x83r\x82\xf0\x82R\x82O\x91\xcc\x88\xc8\x8f\xe3\x93|\x82\xb9\x81I",   // 39
    "\x83]\x83\x93\x83r\x82\xf0\x82S\x82O\x91\xcc\x88\xc8\x8f\xe3\x93|\x82\xb9\x81I",   // 40
    "\x83\x81\x83X\x82\xf0\x82T\x89\xf1\x88\xc8\x8f\xe3\x97\x8e\x82\xc6\x82\xb9\x81I",  // 41
    "\x83\x8f\x81[\x83h\x83{\x83"
    "b\x83N\x83X\x82\xf0\x82R\x82O\x8c\xc2\x88\xc8\x8f\xe3\x89\xf3\x82\xb9",  // 42
    "\x90\xb3\x8am\x90\xab\x82W\x82O\x81\x93\x88\xc8\x8f\xe3\x82\xc5\x83N\x83\x8a\x83"
    "A\x82\xb9\x82\xe6\x81I",                                                   // 43
    "MC_TYPING_SPEED_OVER_70",                                                  // 44
    "MC_TYPING_SPEED_OVER_80",                                                  // 45
    "MC_TYPING_SPEED_OVER_90",                                                  // 46
    "\x82U\x82O\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 47
    "\x82S\x82T\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 48
    "\x82S\x82T\x82O\x91\xc5/\x95\xaa\x82\xf0\x82Q\x82O\x89\xf1\x8fo\x82\xb9",  // 49
    "\x82S\x82O\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 50
    "\x82R\x82T\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 51
    "\x82R\x82O\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 52
    "\x82Q\x82T\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 53
    "\x82Q\x82T\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82Q\x89\xf1\x8fo\x82\xb9",  // 54
    "\x82Q\x82O\x82O\x91\xc5/\x95\xaa\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 55
    "MC_GET_ITEM_2",                                                            // 56
    "MC_GET_ITEM_3",                                                            // 57
    "MC_GET_ITEM_5",                                                            // 58
    "\x83"
    "A\x83"
    "C\x83"
    "e\x83\x80\x82\xf0\x91S\x82\xc4\x8e\xe6\x93\xbe\x82\xb9\x82\xe6",  // 59
    "\x82P\x82O\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 60
    "\x82P\x82T\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 61
    "\x82Q\x82O\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 62
    "\x82R\x82O\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 63
    "\x82S\x82O\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 64
    "\x82T\x82O\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",  // 65
    "\x82U\x82O\x82"
    "b\x82n\x82l\x82"
    "a\x82n\x82\xf0\x92"
    "B\x90\xac\x82\xb9\x82\xe6",                                                          // 66
    "MC_SCORE_OVER_150000",                                                               // 67
    "MC_KILL_ZONBI_BIRD_ALL",                                                             // 68
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82R\x89\xf1\x8fo\x82\xb9",       // 69
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82P\x82O\x89\xf1\x8fo\x82\xb9",  // 70
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82P\x82Q\x89\xf1\x8fo\x82\xb9",  // 71
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82P\x82S\x89\xf1\x8fo\x82\xb9",  // 72
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82P\x82T\x89\xf1\x8fo\x82\xb9",  // 73
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82P\x82U\x89\xf1\x8fo\x82\xb9",  // 74
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82Q\x82O\x89\xf1\x8fo\x82\xb9",  // 75
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82Q\x82T\x89\xf1\x8fo\x82\xb9",  // 76
    "\x83\x89\x83\x93\x83N\x82`\x88\xc8\x8f\xe3\x82\xf0\x82R\x82O\x89\xf1\x8fo\x82\xb9",  // 77
    "\x83\x89\x83\x93\x83N\x82r\x88\xc8\x8f\xe3\x82\xf0\x82R\x89\xf1\x8fo\x82\xb9",       // 78
    "\x83\x89\x83\x93\x83N\x82r\x88\xc8\x8f\xe3\x82\xf0\x82Q\x82O\x89\xf1\x8fo\x82\xb9",  // 79
    "MC_KILL_ENEMY_ALL",                                                                  // 80
    "MC_RESCUE_2",                                                                        // 81
    "MC_RESCUE_10",                                                                       // 82
    "MC_RESCUE_ALL",                                                                      // 83
    "MC_DRILL_E3",                                                                        // 84
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82S\x91\xcc \x88\xc8\x8f\xe3",  // 85
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82P\x82O\x91\xcc \x88\xc8\x8f\xe3",  // 86
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82P\x82T\x91\xcc \x88\xc8\x8f\xe3",  // 87
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82R\x82O\x91\xcc \x88\xc8\x8f\xe3",  // 88
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82S\x82O\x91\xcc \x88\xc8\x8f\xe3",  // 89
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82U\x82O\x8c\xc2 \x88\xc8\x8f\xe3",  // 90
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@\x82P\x82O\x82O\x8c\xc2 \x88\xc8\x8f\xe3",  // 91
    "\x8d\x87\x8ai\x83\x89\x83"
    "C\x83\x93\x81@\x81@4000 \x88\xc8\x8f\xe3",  // 92
};

// A null text reads as this.
constexpr const char kDefaultText[] = "";

// The numbers the commands compare against: the number in each text, and
// those not shown in it (44-46, 56-58, 81, 82).
constexpr std::int32_t ThresholdOf(int command) {
  // The commands without a case (0, 1, 11 to 16, 59, 68, 80, 83 and 84) fall to the default and
  // give 0, as does a number outside the table. A result of 0 therefore means "no number here",
  // not a goal of zero.
  switch (command) {
    case 2:
      return 30;
    case 3:
      return 60;
    case 4:
      return 70;
    case 5:
      return 90;
    case 6:
      return 100;
    case 7:
      return 120;
    case 8:
      return 150;
    case 9:
      return 600;
    case 10:
      return 150;
    case 17:
      return 5;
    case 18:
      return 10;
    case 19:
      return 12;
    case 20:
      return 14;
    case 21:
      return 16;
    // Command numbers do not rise with their thresholds: 21 gives 16 while 22 gives 15. Pick a
    // harder or easier goal by its threshold, not by the next command number.
    case 22:
      return 15;
    case 23:
      return 20;
    case 24:
      return 25;
    case 25:
      return 30;
    case 26:
      return 35;
    case 27:
      return 40;
    case 28:
      return 10;
    case 29:
      return 12;
    case 30:
      return 14;
    case 31:
      return 15;
    case 32:
      return 16;
    case 33:
      return 20;
    case 34:
      return 30;
    case 35:
      return 40;
    case 36:
      return 4;
    case 37:
      return 10;
    case 38:
      return 15;
    case 39:
      return 30;
    case 40:
      return 40;
    case 41:
      return 5;
    case 42:
      return 30;
    case 43:
      return 80;
    case 44:
      return 20;
    case 45:
      return 30;
    case 46:
      return 30;
    case 47:
      return 10;
    case 48:
      return 10;
    case 49:
      return 20;
    // These four share the number 10 though their texts differ, so a threshold alone does not
    // identify a command; the caller has to keep the command number to know what is being
    // compared.
    case 50:
    case 51:
    case 52:
    case 53:
      return 10;
    case 54:
      return 12;
    case 55:
      return 10;
    case 56:
      return 2;
    case 57:
      return 3;
    case 58:
      return 5;
    case 60:
      return 10;
    case 61:
      return 15;
    case 62:
      return 20;
    case 63:
      return 30;
    case 64:
      return 40;
    case 65:
      return 50;
    case 66:
      return 60;
    case 67:
      // This value is why the threshold is a 32-bit number: it would not fit in 16 bits.
      return 150000;
    case 69:
      return 3;
    case 70:
      return 10;
    case 71:
      return 12;
    case 72:
      return 14;
    case 73:
      return 15;
    case 74:
      return 16;
    case 75:
      return 20;
    case 76:
      return 25;
    case 77:
      return 30;
    case 78:
      return 3;
    case 79:
      return 20;
    case 81:
      return 2;
    case 82:
      return 10;
    case 85:
      return 4;
    case 86:
      return 10;
    case 87:
      return 15;
    case 88:
      return 30;
    case 89:
      return 40;
    case 90:
      return 60;
    case 91:
      return 100;
    case 92:
      return 4000;
    default:
      return 0;
  }
}

// One stage's commands in order. Both fields are 8-bit, which holds command numbers up to 127; the
// highest one listed is 92.
struct CommandList {
  std::int8_t count;
  // Only the first `count` entries mean anything. The rest stay 0, and 0 is itself a real command
  // number, so a reader has to stop at `count` and cannot look for an end mark.
  std::int8_t commands[kMaxCommandsPerStage];
};

// Stages 0 to 62; stages 0 to 19 have none.
constexpr std::array<CommandList, kLastCommandListStage + 1> kLists = [] {
  // Value initialization gives each stage a count of 0, so a stage that gets no call below has an
  // empty list. The whole lambda runs at compile time, where a stage number beyond the array is a
  // compile error instead of a stray write.
  std::array<CommandList, kLastCommandListStage + 1> lists{};
  // The casts are needed because braces do not allow an int variable to narrow to 8 bits. Each
  // helper replaces the stage's whole entry, so a second call for the same stage would discard the
  // first list.
  auto one = [&](int stage, int command) { lists[stage] = {1, {static_cast<std::int8_t>(command)}}; };
  // The argument order is the list order, which callers see as the command's index; reordering the
  // arguments changes which command an index means.
  auto five = [&](int stage, int a, int b, int c, int d, int e) {
    lists[stage] = {5,
                    {static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(c),
                     static_cast<std::int8_t>(d), static_cast<std::int8_t>(e)}};
  };
  // Choosing this helper for a mission stage does more than set a length: `IsProgressiveMission`
  // recognizes such a mission by its count of exactly three.
  auto three = [&](int stage, int a, int b, int c) {
    lists[stage] = {3,
                    {static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(c)}};
  };
  // Stages 20 to 35 have a single command each. For stage 20, index 0 gives command 5, whose
  // threshold is 90; index 1 gives -1.
  one(20, 5);
  one(21, 86);
  one(22, 85);
  one(23, 39);
  one(24, 6);
  one(25, 87);
  one(26, 86);
  one(27, 91);
  one(28, 89);
  one(29, 88);
  one(30, 4);
  one(31, 89);
  one(32, 10);
  one(33, 90);
  one(34, 84);
  one(35, 92);
  // The mission stages start here. For stage 36, index 2 gives command 18, whose threshold is 10.
  five(36, 59, 28, 18, 55, 70);
  three(37, 28, 18, 60);
  five(38, 59, 29, 19, 54, 71);
  three(39, 29, 19, 69);
  five(40, 59, 30, 20, 52, 72);
  three(41, 30, 20, 60);
  five(42, 59, 32, 21, 51, 74);
  three(43, 32, 21, 60);
  five(44, 33, 23, 50, 78, 60);
  three(45, 33, 23, 78);
  // Stages 46 and 47 share mission index 10, so their lists are the same and a position means the
  // same command in both. Change the two lines together.
  five(46, 47, 34, 25, 62, 77);
  five(47, 47, 34, 25, 62, 77);
  // The four stages of mission index 11 get one list for the same reason. Its thresholds are 40
  // for command 35, 30 for command 25 and 20 for command 62.
  for (int stage = 48; stage <= 51; ++stage) three(stage, 35, 25, 62);
  five(52, 59, 77, 27, 63, 79);
  // The last stage here equals `kLastCommandListStage`. Adding stages after it means raising that
  // constant too, as it sets both the array size and the bound in `ListOf`.
  for (int stage = 53; stage <= 62; ++stage) one(stage, 3);
  return lists;
}();

// Entry 0 belongs to stage 36 and entry 16 to stage 52.
constexpr std::int8_t kStageItems[] = {3, 2, 3, 2, 4, 2, 2, 3, 0, 4, 2, 2, 0, 0, 0, 0, 4};
// The array takes its size from its initializer, so this check (17 entries, 52 - 36 + 1) is what
// keeps `MissionStageItemCount` from reading past the end. It proves the number of entries, not
// that each stands at the right stage.
static_assert(std::size(kStageItems) == kLastMissionStage - kFirstMissionStage + 1);

// Null means the stage is outside 0 to 62. Stages 0 to 19 give a valid pointer to an empty list
// instead, so callers handle both null and a count of 0. The negative test comes before the cast,
// which would turn -1 into a huge index. The pointer refers to static data and stays valid.
const CommandList* ListOf(int stage) {
  if (stage < 0 || stage > kLastCommandListStage) return nullptr;
  return &kLists[static_cast<std::size_t>(stage)];
}

}  // namespace

// The negative test has to come first: a number such as -1 would pass the upper bound and read
// before the table. The table has 93 entries, so 92 is the last number with its own text and 93
// already gives the default.
const char* MissionCommandTextOf(int command) {
  if (command < 0) return nullptr;
  if (command >= static_cast<int>(std::size(kCommandTexts))) return kDefaultText;
  return kCommandTexts[command];
}

// Gives 0 both for a command without a number and for an unknown command, so the result cannot be
// used to test whether a command exists.
std::int32_t MissionCommandThreshold(int command) { return ThresholdOf(command); }

// Goes through the command number, so stage 20 with index 0 gives the text of command 5, and index
// 1 gives null. The listed commands all lie within the text table, so the default text does not
// come up on this path.
const char* GetMissionCommandText(int stage, int index) {
  const int command = GetMissionCommand(stage, index);
  return command < 0 ? nullptr : MissionCommandTextOf(command);
}

// The index is checked against the list's own count, not the capacity of five. Stage 37 has three
// commands: index 2 gives 60 and index 3 gives -1, where the unused slot would have passed for
// command 0.
int GetMissionCommand(int stage, int index) {
  const CommandList* list = ListOf(stage);
  if (list == nullptr || index < 0 || index >= list->count) return -1;
  return list->commands[index];
}

// A count of 0 covers both an empty list and a stage outside the table, so a loop up to this count
// needs no check of the stage first.
int MissionCommandCount(int stage) {
  const CommandList* list = ListOf(stage);
  return list == nullptr ? 0 : list->count;
}

bool IsMissionStageNumber(int stage) { return stage >= kFirstMissionStage && stage <= kLastMissionStage; }

// Stages 46 and 48 are left out because they open the missions that the others carry on: 46 leads
// to 47, and 48 leads to 49, 50 and 51. `MissionIndexOf` gives a continuation the same index as
// the stage before it, and the two have to stay in step.
bool IsMissionContinuation(int stage) { return stage == 47 || stage == 49 || stage == 50 || stage == 51; }

// True for 37, 39, 41, 43, 45 and 48 to 51. It follows from the list length, so adding or removing
// a command in one of these lists also changes the kind of mission.
bool IsProgressiveMission(int stage) {
  return IsMissionStageNumber(stage) && MissionCommandCount(stage) == 3;
}

// Folds 17 stages into 13 indices: 36 to 45 map one to one onto 0 to 9, 46 and 47 share 10, 48 to
// 51 share 11, and 52 is 12. Each test relies on the ones above it having taken the lower stages,
// so their order matters.
int MissionIndexOf(int stage) {
  if (!IsMissionStageNumber(stage)) return -1;
  if (stage <= 45) return stage - kFirstMissionStage;
  if (stage <= 47) return 10;
  if (stage <= 51) return 11;
  return 12;
}

// Counts by stage, not by mission: 46 and 47 share an index but have an entry of 2 each. A 0 does
// not prove that the stage is outside the range, since 44 and 48 to 51 hold 0 as well.
int MissionStageItemCount(int stage) {
  if (!IsMissionStageNumber(stage)) return 0;
  return kStageItems[stage - kFirstMissionStage];
}

}  // namespace kwal
