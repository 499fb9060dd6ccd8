#pragma once

#include <QString>
#include <array>

namespace vx::printforms::barcode {

// Patterns as module counts ("1"–"4"), the first element a bar unless said otherwise.

// EAN and UPC digits: set A (odd parity) starts with a space; set C is set A with bars and
// spaces exchanged; set B (even parity) is set C reversed.
extern const std::array<const char*, 10> EanSetA;
// Parity of the EAN-13 digits 2–7 by the first digit, "A"/"B" per digit.
extern const std::array<const char*, 10> Ean13Parity;
// UPC-E parity of the six digits by the check digit, number system 0.
extern const std::array<const char*, 10> UpcEParity;
extern const std::array<const char*, 10> Ean5Parity;

// Code 128 values 0–105 (six elements) and the stop (seven).
extern const std::array<const char*, 106> Code128Patterns;
extern const char* const Code128Stop;

// Code 39: the 43 data characters in value order, their patterns as nine wide (1) / narrow (0)
// marks, and the start/stop character.
extern const QString Code39Characters;
extern const std::array<const char*, 43> Code39Patterns;
extern const char* const Code39StartStop;
// The full-ASCII sequence of every character below 128.
extern const std::array<const char*, 128> Code39FullAscii;

// Code 93: the 43 data characters and the four shifts ($) (%) (/) (+) as values 43–46.
extern const std::array<const char*, 47> Code93Patterns;
extern const char* const Code93StartStop;

// 2 of 5: five wide (1) / narrow (0) marks per digit.
extern const std::array<const char*, 10> TwoOfFivePatterns;

// Codabar: its characters and seven wide / narrow marks each.
extern const QString CodabarCharacters;
extern const std::array<const char*, 20> CodabarPatterns;

// POSTNET: five marks per digit, 1 a full bar, 0 a short one.
extern const std::array<const char*, 10> PostnetPatterns;

}  // namespace vx::printforms::barcode
