#pragma once
// How laborious each key character is, for the typing cost of a word: letters
// are free, the space, digits and the keys beside the letter block weigh 5,
// the other symbols 8.

#include <array>

namespace kwal {

inline constexpr int kKeyWeightCount = 128;

// clang-format off
inline constexpr std::array<int, kKeyWeightCount> KeyWeights = {
    // 0x00 to 0x1F: control codes
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // space ! " # $ % & ' ( ) * + , - . /
    5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
    // 0 1 2 3 4 5 6 7 8 9 : ; < = > ?
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 8, 8, 8,
    // @ A to O
    5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // P to Z [ \ ] ^ _
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 8,
    // ` a to o
    5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // p to z { | } ~ DEL
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 0,
};
// clang-format on

// Bytes from 0x80 on (the kana-key bytes A6 and DB) lie outside the table
// and weigh nothing.
constexpr int KeyWeight(unsigned char key) { return key < kKeyWeightCount ? KeyWeights[key] : 0; }

}  // namespace kwal
