/*
 * Translates between the texts of the number edits and integer values, with negative codes for
 * empty and unreadable input, and maps each number to its stored counter.
 */
#include "shell/einstellungen/NaechsteNummern.h"

#include "core/records/NumberRanges.h"

namespace vx::shell {

int leseNummer(const QString& text) {
    // Empty text must be caught before toInt, which would fail on it and make it look invalid.
    if (text.isEmpty())
        return kNummerLeer;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : kNummerUngueltig;
}

QString nummerText(int nummer) {
    return nummer < 0 ? QString() : QString::number(nummer);
}

// The old value goes through nummerText and leseNummer so that both sides have the same form.
// Starting from 100, "100" and "0100" give nullopt and "120" gives 120. Unreadable text comes back
// as kNummerUngueltig, so pruefeOk has to refuse it beforehand.
std::optional<int> zuSpeichern(int vorher, const QString& text) {
    const int jetzt = leseNummer(text);
    // An emptied edit keeps the counter: stored as -1 it would make later numbers start at 0.
    if (jetzt == kNummerLeer || jetzt == leseNummer(nummerText(vorher)))
        return std::nullopt;
    return jetzt;
}

// Address, debtor and creditor numbers share one counter code and differ by index alone.
NummernZaehler zaehlerVon(NaechsteNummer nummer) {
    switch (nummer) {
        case NaechsteNummer::Benutzer:
            return {core::NummernMitarbeiter, 1};
        case NaechsteNummer::Adresse:
            return {core::NummernStamm, 1};
        case NaechsteNummer::Debitor:
            return {core::NummernStamm, 2};
        case NaechsteNummer::Kreditor:
            return {core::NummernStamm, 3};
    }
    return {core::NummernStamm, 1};
}

QString ungueltigText(NaechsteNummer nummer) {
    switch (nummer) {
        case NaechsteNummer::Benutzer:
            return QStringLiteral("Ungültiger Wert für nächste Benutzernummer!");
        case NaechsteNummer::Adresse:
            return QStringLiteral("Ungültiger Wert für nächste Adressnummer!");
        case NaechsteNummer::Debitor:
            return QStringLiteral("Ungültiger Wert für nächstes Debitorenkonto!");
        case NaechsteNummer::Kreditor:
            return QStringLiteral("Ungültiger Wert für nächstes Kreditorenkonto!");
    }
    return {};
}

}  // namespace vx::shell
