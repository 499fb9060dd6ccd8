#pragma once

namespace vx::addresses {

// The kinds of number the dial choice labels its rows with.
inline constexpr int kPhoneTelefon = 1;    // "Telefon"
inline constexpr int kPhoneMobil = 2;      // "Mobil"
inline constexpr int kPhoneZusatz = 3;     // "Zusatz"
inline constexpr int kPhonePrivat = 4;     // "Privat"
inline constexpr int kPhoneDurchwahl = 5;  // "Durchwahl"

}  // namespace vx::addresses
