#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vx::shell {

// The four next numbers the settings window shows and changes, in the order they are checked.
enum class NaechsteNummer { Benutzer = 0, Adresse = 1, Debitor = 2, Kreditor = 3 };
inline constexpr std::array<NaechsteNummer, 4> kNaechsteNummern = {
    NaechsteNummer::Benutzer, NaechsteNummer::Adresse, NaechsteNummer::Debitor,
    NaechsteNummer::Kreditor};

// What an edit reads as: an empty edit, a text that is no whole number of the integer range.
inline constexpr int kNummerLeer = -1;
inline constexpr int kNummerUngueltig = -10;

// The number of an edit's text: kNummerLeer when empty, kNummerUngueltig when it is no whole
// number (or too large), else the number.
int leseNummer(const QString& text);
// The text an edit starts with: empty for a number below 0.
QString nummerText(int nummer);
// The value to store for an edit that started with `vorher`: nullopt when the user did not change
// it or emptied it (an empty edit leaves its counter as it is).
std::optional<int> zuSpeichern(int vorher, const QString& text);

// Counter code and index of the range in MandantNummern.
struct NummernZaehler {
    int code;
    int index;
};
NummernZaehler zaehlerVon(NaechsteNummer nummer);

// The error shown for an invalid value of the edit.
QString ungueltigText(NaechsteNummer nummer);

}  // namespace vx::shell
