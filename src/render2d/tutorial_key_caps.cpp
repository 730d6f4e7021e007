/*
 * Maps keyboard scan codes to rows of the tutorial sheet. One table gives each key its Latin and
 * kana cap, and two smaller ones give the legends shown with shift. The tutorial sheet's drawing
 * code looks up plain caps through TutorialKeyCapRow and scans the shifted spans itself. The row
 * numbers are positions in that sheet's name list, so the two must change together.
 */
#include "render2d/tutorial_key_caps.h"

#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// Scanned in this order: the first entry of a scan code wins.
constexpr TutorialKeyCap kKeyCaps[] = {
    {dik::k0, 49, 151},         {dik::k1, 50, 130},           {dik::k2, 51, 135},
    {dik::k3, 52, 108},         {dik::k4, 53, 110},           {dik::k5, 54, 111},
    {dik::k6, 55, 112},         {dik::k7, 56, 143},           {dik::k8, 57, 144},
    {dik::k9, 58, 145},         {dik::kComma, 66, 131},       {dik::kMinus, 68, 137},
    {dik::kAt, 69, 164},        {dik::kLeftBracket, 70, 165}, {dik::kRightBracket, 71, 140},
    {dik::kBackslash, 73, 150}, {dik::kColon, 74, 116},       {dik::kPeriod, 75, 148},
    {dik::kSemicolon, 77, 149}, {dik::kSlash, 78, 141},       {dik::kCircumflex, 72, 136},
    {dik::kYen, 80, 163},       {dik::kA, 82, 124},           {dik::kB, 83, 117},
    {dik::kC, 84, 122},         {dik::kD, 85, 119},           {dik::kE, 86, 109},
    {dik::kF, 87, 133},         {dik::kG, 88, 114},           {dik::kH, 89, 115},
    {dik::kI, 90, 129},         {dik::kJ, 91, 138},           {dik::kK, 92, 132},
    {dik::kL, 93, 147},         {dik::kM, 94, 142},           {dik::kN, 95, 139},
    {dik::kO, 96, 146},         {dik::kP, 97, 121},           {dik::kQ, 98, 123},
    {dik::kR, 99, 120},         {dik::kS, 100, 127},          {dik::kT, 101, 113},
    {dik::kU, 102, 128},        {dik::kV, 103, 134},          {dik::kW, 104, 126},
    {dik::kX, 105, 118},        {dik::kY, 106, 153},          {dik::kZ, 107, 125},
};

// The small kana, wo, the Japanese stops and the corner brackets.
constexpr TutorialShiftedCap kShiftedKana[] = {
    {dik::kZ, 159},           {dik::k3, 154},
    {dik::kE, 155},           {dik::k4, 156},
    {dik::k5, 157},           {dik::k6, 158},
    {dik::k7, 160},           {dik::k8, 161},
    {dik::k9, 162},           {dik::k0, 152},
    {dik::kComma, 167},       {dik::kPeriod, 166},
    {dik::kLeftBracket, 168}, {dik::kRightBracket, 169},
};

// ! " # $ % & ( ) ? ' =
constexpr TutorialShiftedCap kShiftedSymbols[] = {
    {dik::k1, 59}, {dik::k2, 79}, {dik::k3, 60},     {dik::k4, 61}, {dik::k5, 62},     {dik::k6, 63},
    {dik::k8, 64}, {dik::k9, 65}, {dik::kSlash, 76}, {dik::k7, 67}, {dik::kMinus, 81},
};

}  // namespace

// The spans point at constant tables with static storage, so callers may keep them for as long as
// the program runs.
std::span<const TutorialKeyCap> TutorialKeyCaps() { return kKeyCaps; }
std::span<const TutorialShiftedCap> TutorialShiftedKanaCaps() { return kShiftedKana; }
std::span<const TutorialShiftedCap> TutorialShiftedSymbolCaps() { return kShiftedSymbols; }

// A linear search. Layout 0 takes the Latin row and every other value the kana row: the R key
// gives 99 in layout 0 and 120 otherwise. Callers must test for -1 before using the result as a
// row.
int TutorialKeyCapRow(uint8_t scan_code, uint8_t input_layout) {
  for (const TutorialKeyCap& cap : kKeyCaps) {
    if (cap.scan_code == scan_code) return input_layout == 0 ? cap.latin_row : cap.kana_row;
  }
  return -1;
}

}  // namespace kwal
